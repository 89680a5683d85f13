#include "core/extension.h"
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
    for (const Setting& setting : SettingsTable()) setting.Visit(*this, Transfer{archive});
}
