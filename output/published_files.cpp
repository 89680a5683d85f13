#include "output/published_files.h"

#include <memory>
#include <string>

#include "core/extension.h"
#include "output/calendar_export.h"
#include "output/calendar_zone.h"
#include "output/details_view.h"
#include "output/event_periods.h"
#include "output/event_repeat.h"
#include "output/local_sources.h"
#include "output/server_events.h"
#include "output/subscribe_button.h"
#include "platform/file_write.h"
#include "platform/held_folder.h"
#include "platform/resources.h"

// For "C:/site/js" the loop tries "C:" and "C:/site", and the last call makes the whole path. The
// search starts at 1, so a leading "/" gives no empty prefix.
int CreateFolderPath(const char16_t* path) {
    CString full(path);
    // Prefixes that exist already, or cannot be made, only mean the next step fails.
    for (int slash = full.Find(u'/', 1); slash >= 0; slash = full.Find(u'/', slash + 1))
        CreateFolder(full.Left(slash));
    return CreateFolder(full) ? 1 : 0;
}

namespace {

// The resource (type, name) as the file name, lower-cased, in folder.
int WriteResourceIn(const HeldFolder& folder, const char16_t* name, const char16_t* type) {
    bool found = false;
    std::span<const unsigned char> data = FindResourceData(type, name, &found);
    if (!found) return 1;
    CString fileName(name);
    return WriteFileAtomically(folder, fileName.MakeLower().ToUtf8(), data) ? 1 : 0;
}

// The sub-folder of the site for files like fileName, made where missing; a sub-folder that
// is no plain path inside the site, or that leads through a link, is not held.
HeldFolder SubFolder(CSitewrightExtension& calendar, const HeldFolder& site,
                     const char16_t* fileName) {
    return site.Inside(calendar.GetPublishSubFolder(fileName).ToUtf8(), HeldFolder::Missing::Create);
}

// The site folder, made where it is missing (its path is the host's, reached as named).
HeldFolder SiteFolder(const char16_t* siteFolder) {
    CreateFolderPath(siteFolder);
    return HeldFolder(CString(siteFolder));
}

// The months' files of a range-loaded calendar, in its folder inside the one of iCalendar
// files, each written as UTF-8 as it is made.
void WritePeriodFiles(CSitewrightExtension& calendar, const HeldFolder& site,
                      const KnownRecords& known) {
    const HeldFolder folder = SubFolder(calendar, site, u"x.ics")
                                  .Inside(PeriodFolderName(calendar).ToUtf8(),
                                          HeldFolder::Missing::Create);
    for (const auto& [month, events] : PeriodsOf(known).periods) {
        AtomicFile file(folder, (PeriodName(month) + u".js").ToUtf8());
        WritePeriodText(
            SplitsOf(known), known.range, events,
            [](void* context, std::string_view utf8) {
                static_cast<AtomicFile*>(context)->Write(std::span(
                    reinterpret_cast<const unsigned char*>(utf8.data()), utf8.size()));
            },
            &file);
        file.Commit();
    }
}

}  // namespace

int WriteResourceFile(const char16_t* name, const char16_t* type, const char16_t* folder) {
    CString path(folder);
    if (path.IsEmpty()) {
        path = u".";
    } else {
        path.TrimRight(u'/');
        if (path.IsEmpty()) path = u"/";
    }
    return WriteResourceIn(HeldFolder(path), name, type);
}

CString PrepareSubFolder(CSitewrightExtension& calendar, const char16_t* siteFolder,
                         const char16_t* fileName) {
    CString sub = calendar.GetPublishSubFolder(fileName);
    SubFolder(calendar, SiteFolder(siteFolder), fileName);
    if (!sub.IsEmpty()) sub += u'/';
    return sub;
}

int CopyCalendarFiles(CSitewrightExtension& calendar, const char16_t* siteFolder) {
    // Everything is written by name inside the site folder, none of it through a link.
    const HeldFolder site = SiteFolder(siteFolder);
    const HeldFolder scripts = SubFolder(calendar, site, kScriptFileName);
    int written = WriteResourceIn(scripts, u"fullcalendar.min.js", u"JS");
    if (calendar.language != u"en")
        written &= WriteResourceIn(scripts, u"fullcalendar-locales.min.js", u"JS");
    if (!PageTimeZone(calendar).IsEmpty()) {
        written &= WriteResourceIn(scripts, u"luxon.min.js", u"JS");
        written &= WriteResourceIn(scripts, u"fullcalendar-luxon.min.js", u"JS");
    }
    // Read once for the plugins and the months.
    const std::shared_ptr<const KnownRecords> known = KnownRecordsOf(calendar);
    const DataSourceRow* source = FindDataSource(calendar.dataSource);
    if ((source && ReadsOnServer(*source)) || RepeatsOf(*known)) {
        written &= WriteResourceIn(scripts, u"rrule.min.js", u"JS");
        written &= WriteResourceIn(scripts, u"fullcalendar-rrule.min.js", u"JS");
    }
    if (source && source->events == EventsPart::Feed) {
        written &= WriteResourceIn(scripts, u"ical.min.js", u"JS");
        written &= WriteResourceIn(scripts, u"rrule.min.js", u"JS");
    }
    if (ShowsSubscribeButton(calendar))
        written &= WriteResourceIn(scripts, kSubscribeScriptName, u"JS");
    if (CalendarShowsDetails(calendar, known.get()))
        written &= WriteResourceIn(scripts, kDetailsScriptName, u"JS");
    // A range-loaded calendar's months go into a folder where its own file goes, and so does
    // the answer file of a calendar read on the web server.
    if (written && RangeLoaded(*known)) WritePeriodFiles(calendar, site, *known);
    if (const std::string answer = ServerAnswerText(calendar); written && !answer.empty())
        WriteFileAtomically(
            SubFolder(calendar, site, u"x.ics")
                .Inside(PeriodFolderName(calendar).ToUtf8(), HeldFolder::Missing::Create),
            CString(kServerAnswerName).ToUtf8(),
            std::span(reinterpret_cast<const unsigned char*>(answer.data()), answer.size()));
    // The calendar's own file goes where the host puts the page's iCalendar files; a page that
    // lacks its scripts is not published, so neither is its file.
    if (written && WritesCalendarFile(calendar)) {
        const std::string text = CalendarFileText(calendar);
        WriteFileAtomically(SubFolder(calendar, site, u"x.ics"),
                            CalendarFileName(calendar).ToUtf8(),
                            std::span(reinterpret_cast<const unsigned char*>(text.data()), text.size()));
    }
    return 1;  // the host is never told of a failed copy
}

void IncludeCalendarFont(const CSitewrightExtension& calendar, CStringArray& fonts) {
    for (const CString& font : fonts)
        if (font == calendar.fontFamily) return;
    fonts.Add(calendar.fontFamily);
}
