/*
 * Ties groups of dialog controls to the setting bits a data source reads, and answers from that
 * one table which groups a source shows and which sources show a control. SourcesShowing gets its
 * answer through SourceShows, so the two directions cannot disagree.
 */
#include "ui/source_controls.h"

#include "calendar/data_source.h"
#include "resources/dialog_list.h"

namespace {

// An id belongs in one row: SourcesShowing stops at the first row that holds it.
const SourceControls kSourceControls[] = {
    {{IDC_GENERAL_FILE_LABEL}, kLocalFile | kOnlineFile},
    {{IDC_GENERAL_FILE, IDC_GENERAL_BROWSE}, kLocalFile},
    {{IDC_GENERAL_URL}, kOnlineFile},
    {{IDC_GENERAL_SEPARATOR_LABEL, IDC_GENERAL_SEPARATOR}, kCsvSeparator},
    {{IDC_GENERAL_MYSQL_HOST_LABEL, IDC_GENERAL_MYSQL_HOST, IDC_GENERAL_MYSQL_DATABASE_LABEL,
      IDC_GENERAL_MYSQL_DATABASE, IDC_GENERAL_MYSQL_USER_LABEL, IDC_GENERAL_MYSQL_USER,
      IDC_GENERAL_MYSQL_PASSWORD_LABEL, IDC_GENERAL_MYSQL_PASSWORD, IDC_GENERAL_MYSQL_TABLE_LABEL,
      IDC_GENERAL_MYSQL_TABLE, IDC_GENERAL_MYSQL_FILTER_LABEL, IDC_GENERAL_MYSQL_FILTER},
     kMySql},
    {{IDC_GENERAL_TABLE_LABEL, IDC_GENERAL_TABLE}, kAccessTable},
    {{IDC_GENERAL_EVENTS, IDC_GENERAL_ADD, IDC_GENERAL_EDIT, IDC_GENERAL_DELETE,
      IDC_GENERAL_MOVE_UP, IDC_GENERAL_MOVE_DOWN},
     kEventList},
};

}  // namespace

std::span<const SourceControls> SourceControlsTable() { return kSourceControls; }

unsigned SettingsOf(int dataSource) {
    const DataSourceRow* source = FindDataSource(dataSource);
    return source ? source->settings : 0;
}

bool SourceShows(int dataSource, const SourceControls& group) {
    // One shared bit is enough: the file label's row carries two and shows for a source with
    // either. An unknown source has no bits and shows no group.
    return (group.settings & SettingsOf(dataSource)) != 0;
}

std::optional<unsigned> SourcesShowing(int templateId) {
    for (const SourceControls& group : kSourceControls)
        for (int id : group.ids)
            if (id == templateId) {
                // Sources 1 and 3 would give 2 | 8 = 10, so row numbers must stay below the bit
                // width of unsigned.
                unsigned sources = 0;
                for (const DataSourceRow& row : DataSources())
                    if (SourceShows(row.number, group)) sources |= 1u << row.number;
                return sources;
            }
    return std::nullopt;
}
