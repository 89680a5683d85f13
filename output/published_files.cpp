#include "output/published_files.h"

#include "core/extension.h"
#include "output/calendar_export.h"
#include "output/details_view.h"
#include "output/event_repeat.h"
#include "output/subscribe_button.h"
#include "platform/file_write.h"
#include "platform/resources.h"

int CreateFolderPath(const char16_t* path) {
    CString full(path);
    // Prefixes that exist already, or cannot be made, only mean the next step fails.
    for (int slash = full.Find(u'/', 1); slash >= 0; slash = full.Find(u'/', slash + 1))
        CreateFolder(full.Left(slash));
    return CreateFolder(full) ? 1 : 0;
}

int WriteResourceFile(const char16_t* name, const char16_t* type, const char16_t* folder) {
    bool found = false;
    std::span<const unsigned char> data = FindResourceData(type, name, &found);
    if (!found) return 1;

    CString path(folder);
    const bool hadFolder = !path.IsEmpty();
    path.TrimRight(u'/');
    if (hadFolder) path += u'/';
    CString fileName(name);
    path += fileName.MakeLower();
    return WriteFileAtomically(path, data) ? 1 : 0;
}

CString PrepareSubFolder(CSitewrightExtension& calendar, const char16_t* siteFolder,
                         const char16_t* fileName) {
    CString sub = calendar.GetPublishSubFolder(fileName);
    CreateFolderPath(CString(siteFolder) + sub);
    if (!sub.IsEmpty()) sub += u'/';
    return sub;
}

int CopyCalendarFiles(CSitewrightExtension& calendar, const char16_t* siteFolder) {
    CString destination =
        CString(siteFolder) + PrepareSubFolder(calendar, siteFolder, kScriptFileName);
    int written = WriteResourceFile(u"fullcalendar.min.js", u"JS", destination);
    if (calendar.language != u"en")
        written &= WriteResourceFile(u"fullcalendar-locales.min.js", u"JS", destination);
    if (CalendarRepeats(calendar)) {
        written &= WriteResourceFile(u"rrule.min.js", u"JS", destination);
        written &= WriteResourceFile(u"fullcalendar-rrule.min.js", u"JS", destination);
    }
    const DataSourceRow* source = FindDataSource(calendar.dataSource);
    if (source && source->events == EventsPart::Feed)
        written &= WriteResourceFile(u"ical.min.js", u"JS", destination);
    if (ShowsSubscribeButton(calendar))
        written &= WriteResourceFile(kSubscribeScriptName, u"JS", destination);
    if (CalendarShowsDetails(calendar))
        written &= WriteResourceFile(kDetailsScriptName, u"JS", destination);
    // The calendar's own file goes where the host puts the page's iCalendar files; a page that
    // lacks its scripts is not published, so neither is its file.
    if (written && WritesCalendarFile(calendar)) {
        const std::string text = CalendarFileText(calendar);
        const CString folder =
            CString(siteFolder) + PrepareSubFolder(calendar, siteFolder, u"x.ics");
        WriteFileAtomically(folder + CalendarFileName(calendar),
                            std::span(reinterpret_cast<const unsigned char*>(text.data()), text.size()));
    }
    return 1;  // the host is never told of a failed copy
}

void IncludeCalendarFont(const CSitewrightExtension& calendar, CStringArray& fonts) {
    for (const CString& font : fonts)
        if (font == calendar.fontFamily) return;
    fonts.Add(calendar.fontFamily);
}
