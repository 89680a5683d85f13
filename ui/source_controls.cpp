#include "ui/source_controls.h"

#include "core/settings_table.h"
#include "resources/dialog_list.h"

namespace {

constexpr unsigned SourceBit(int source) { return 1u << source; }

const SourceControls kSourceControls[] = {
    {{IDC_GENERAL_FILE_LABEL},
     SourceBit(CsvLocal) | SourceBit(CsvOnline) | SourceBit(AccessLocal) | SourceBit(JsonOnline) |
         SourceBit(IcsLocal) | SourceBit(IcsOnline)},
    {{IDC_GENERAL_FILE, IDC_GENERAL_BROWSE},
     SourceBit(CsvLocal) | SourceBit(AccessLocal) | SourceBit(IcsLocal)},
    {{IDC_GENERAL_URL}, SourceBit(CsvOnline) | SourceBit(JsonOnline) | SourceBit(IcsOnline)},
    {{IDC_GENERAL_SEPARATOR_LABEL, IDC_GENERAL_SEPARATOR},
     SourceBit(CsvLocal) | SourceBit(CsvOnline)},
    {{IDC_GENERAL_MYSQL_HOST_LABEL, IDC_GENERAL_MYSQL_HOST, IDC_GENERAL_MYSQL_DATABASE_LABEL,
      IDC_GENERAL_MYSQL_DATABASE, IDC_GENERAL_MYSQL_USER_LABEL, IDC_GENERAL_MYSQL_USER,
      IDC_GENERAL_MYSQL_PASSWORD_LABEL, IDC_GENERAL_MYSQL_PASSWORD, IDC_GENERAL_MYSQL_TABLE_LABEL,
      IDC_GENERAL_MYSQL_TABLE, IDC_GENERAL_MYSQL_FILTER_LABEL, IDC_GENERAL_MYSQL_FILTER},
     SourceBit(MySqlOnline)},
    {{IDC_GENERAL_TABLE_LABEL, IDC_GENERAL_TABLE}, SourceBit(AccessLocal)},
    {{IDC_GENERAL_EVENTS, IDC_GENERAL_ADD, IDC_GENERAL_EDIT, IDC_GENERAL_DELETE,
      IDC_GENERAL_MOVE_UP, IDC_GENERAL_MOVE_DOWN},
     SourceBit(NoSource)},
};

}  // namespace

std::span<const SourceControls> SourceControlsTable() { return kSourceControls; }

std::optional<unsigned> SourcesShowing(int templateId) {
    for (const SourceControls& group : kSourceControls)
        for (int id : group.ids)
            if (id == templateId) return group.sources;
    return std::nullopt;
}
