#include "core/extension.h"
#include "core/mapped_settings.h"
#include "core/settings_table.h"
#include "platform/archive.h"

namespace {

constexpr int32_t kFormatMarker = 100;

// One item of the record, in the direction the archive goes; the list and the map by
// their own serialization (loading a map merges: entries the record does not name stay).
struct Transfer {
    CArchive& archive;

    template <typename T>
    void operator()(T& member) const {
        if (archive.IsStoring())
            archive << member;
        else
            archive >> member;
    }
    void operator()(CStringArray& list) const { list.Serialize(archive); }
    void operator()(CMapStringToString& map) const { map.Serialize(archive); }
};

}  // namespace

void CSitewrightExtension::Serialize(CArchive& archive) {
    if (archive.IsStoring()) {
        archive << kFormatMarker;
    } else {
        // Every marker value is read the same way: there has only ever been one layout.
        int32_t marker;
        archive >> marker;
    }
    const std::span<const Setting> table = SettingsTable();
    for (const Setting& setting : table) {
        if (setting.storage != SettingStorage::Record) continue;
        if (setting.kind == SettingKind::Map && archive.IsStoring()) {
            MapWithMappedSettings(table, *this).Serialize(archive);
            continue;
        }
        setting.Visit(*this, Transfer{archive});
    }
    if (!archive.IsStoring()) TakeMappedSettings(table, *this);
}
