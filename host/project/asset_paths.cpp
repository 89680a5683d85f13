/*
 * Turns a calendar's relative asset name into a full path by joining it to a base folder, for one
 * calendar or for a whole project.
 */
#include "host/project/asset_paths.h"

#include "host/library/calendar_object.h"
#include "host/project/project.h"

void ReadAssetFrom(const CalendarObject& calendar, const std::filesystem::path& base) {
    const std::string name = calendar->GetAssetFileName(0).ToUtf8();
    if (name.empty() || std::filesystem::path(name).is_absolute()) return;
    std::error_code ec;
    // With base /home/site and name "../img/a.png" this gives /home/img/a.png; the ".." is
    // resolved in the text alone, without following symbolic links.
    const std::filesystem::path full =
        (std::filesystem::absolute(base, ec) / name).lexically_normal();
    calendar->SetAssetFileName(0, CString::FromUtf8(full.string()).c_str());
}

void ReadAssetsBesideProject(Project& project, const std::filesystem::path& projectFile) {
    const std::filesystem::path folder = projectFile.parent_path();
    // A bare file name such as "my.swh" has an empty parent path, so the current folder stands in
    // for it.
    for (ProjectCalendar* item : project.Calendars())
        ReadAssetFrom(item->calendar, folder.empty() ? std::filesystem::path(".") : folder);
}
