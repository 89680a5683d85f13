/*
 * Offers the calendar's functions under plain C names, turning references, spans and optionals
 * into pointers, counts and 0 or 1. Without a calendar, the functions that take one return 0 or
 * null or do nothing. Strings and arrays still cross as CString and CStringArray, so the caller
 * must be built with the same class layouts. Results go into the caller's objects or through a
 * visit callback, and the work itself is done by the core and output code.
 */
#include "core/exports.h"

#include <algorithm>
#include <unordered_set>
#include <vector>
#include <string>
#include <string_view>

#include "core/extension.h"
#include "core/sample_day.h"
#include "module/window_operations.h"
#include "output/calendar_export.h"
#include "output/calendar_file.h"
#include "output/contrast_report.h"
#include "output/details_view.h"
#include "output/event_periods.h"
#include "output/header_script.h"
#include "output/local_sources.h"
#include "output/script_link.h"
#include "output/stylesheet.h"
#include "output/subscribe_words.h"
#include "output/table_list.h"
#include "platform/resources.h"

// Returns the text's length, held to maximum, so a result equal to maximum tells that the text was
// cut. With maximum 8, a text of 10 characters has 7 copied plus the terminator and returns 8,
// while one of 7 fits and returns 7. A null buffer copies nothing but still gives the length held
// to maximum.
int CopyTextToBuffer(const char16_t* text, char16_t* buffer, int maximum) {
    unsigned length = static_cast<unsigned>(std::char_traits<char16_t>::length(text));
    if (buffer && maximum > 0) {
        unsigned room = static_cast<unsigned>(maximum) - 1;
        unsigned n = length < room ? length : room;
        std::char_traits<char16_t>::copy(buffer, text, n);
        buffer[n] = 0;
    }
    return length <= static_cast<unsigned>(maximum) ? static_cast<int>(length) : maximum;
}

extern "C" {

CSitewrightExtension* CreateExtensionObject() { return new CSitewrightExtension; }

// Objects from CreateExtensionObject come back here, so that the module that allocated them also
// frees them. Null does nothing.
void DeleteExtensionObject(CSitewrightExtension* object) { delete object; }

int GetDescription(char16_t* buffer, int maximum) {
    return CopyTextToBuffer(kDescription, buffer, maximum);
}

int GetToolbarText(char16_t* buffer, int maximum) {
    return CopyTextToBuffer(kDisplayName, buffer, maximum);
}

HBITMAP GetToolbarBitmap() {
    return LoadBitmapFromBmp(FindResourceData(RT_BITMAP, MakeIntResource(kToolbarBitmapId)));
}

const Setting* GetSettingsTable(int* count) {
    std::span<const Setting> table = SettingsTable();
    if (count) *count = static_cast<int>(table.size());
    // Hands out the table itself, not a copy: the caller needs count to know where it ends and
    // must not free it.
    return table.data();
}

CXmlDocument* GetSiteStructure(CSitewrightExtension* calendar) {
    // The calendar keeps ownership; the pointer must not be deleted or used after the calendar is
    // gone.
    return calendar ? calendar->siteStructure.get() : nullptr;
}

int ListTables(const char16_t* databasePath, CStringArray* names, CString* message) {
    CStringArray found;
    CString reason;
    int listed = ListAccessTables(CString(databasePath), found, reason);
    // Replaces what the caller's array held, unlike the functions below that add to theirs.
    if (names) *names = found;
    if (message) *message = reason;
    return listed;
}

int ReadKnownEvents(CSitewrightExtension* calendar,
                    bool (*visit)(void* context, int place, const std::string_view* fields),
                    void* context, int* events) {
    size_t count = 0;
    // Without a calendar or a callback nothing is read, and events is still set, to 0.
    const int read = calendar && visit ? ForEachKnownEvent(*calendar, visit, context, &count) : 0;
    if (events) *events = static_cast<int>(count);
    return read;
}

int DescribeRangeLoading(CSitewrightExtension* calendar, int* events, int* files, int* held,
                         CString* folder) {
    if (!calendar) return 0;
    // Held until the function returns, as plan below is a reference obtained from these records.
    // If the calendar is not loaded by range, the result is 0 and the caller's variables stay as
    // they were.
    const std::shared_ptr<const KnownRecords> known = KnownRecordsOf(*calendar);
    if (!RangeLoaded(*known)) return 0;
    const EventPeriods& plan = PeriodsOf(*known);
    if (events) *events = static_cast<int>(known->records.size());
    if (files) *files = static_cast<int>(plan.periods.size());
    if (held) *held = static_cast<int>(plan.always.size());
    if (folder) *folder = PeriodFolderName(*calendar) + u"/";
    return 1;
}

void CheckContrast(CSitewrightExtension* calendar, const CStringArray* eventColors,
                   const CStringArray* eventNames,
                   void (*visit)(void* context, int level, const CString* subject,
                                 const CString* text),
                   void* context) {
    if (!calendar || !visit) return;
    std::vector<ContrastPair> pairs = CalendarContrastPairs(*calendar);
    if (eventColors && eventNames) {
        std::unordered_set<unsigned> named;
        // The two arrays run in parallel, colour i with name i; entries beyond the shorter one are
        // ignored.
        const int count = std::min(eventColors->GetSize(), eventNames->GetSize());
        for (int i = 0; i < count; ++i) {
            auto pair = EventContrastPair(*calendar, (*eventColors)[i].view(), (*eventNames)[i]);
            // Events that share a background get one finding, under the name of the first. The
            // calendar's own pairs are not in the set, so an event can still repeat one of their
            // colours.
            if (pair && named.insert(pair->background).second) pairs.push_back(*pair);
        }
    }
    for (const ContrastPair& pair : pairs) {
        const ContrastFinding finding = CheckContrast(pair);
        if (finding.level == ContrastLevel::Fine) continue;
        // Passes 2 for a warning and 1 for a note. Both strings belong to this loop, so the
        // callback must copy what it wants to keep.
        visit(context, finding.level == ContrastLevel::Warning ? 2 : 1, &pair.subject,
              &finding.text);
    }
}

void RateEventColors(CSitewrightExtension* calendar, const CStringArray* eventColors,
                     int* levels) {
    if (!calendar || !eventColors || !levels) return;
    // One bit for each of the 2^24 RGB values: the colours of a large calendar are many.
    std::vector<bool> rated(size_t{1} << 24);
    // levels needs room for one int per entry of eventColors. Only the first use of a colour is
    // rated: two events in the same poor colour give 2 and then 0, so a 0 can also mean a repeat
    // or a colour that could not be read.
    for (int i = 0; i < eventColors->GetSize(); ++i) {
        const std::optional<unsigned> rgb = EventColorRgb(*calendar, (*eventColors)[i].view());
        levels[i] = 0;
        if (!rgb || rated[*rgb & 0xFFFFFF]) continue;
        rated[*rgb & 0xFFFFFF] = true;
        const ContrastLevel level = ContrastLevelOf(calendar->eventTextColor, *rgb);
        levels[i] = level == ContrastLevel::Warning ? 2 : level == ContrastLevel::Note ? 1 : 0;
    }
}

int DescribeCalendarFile(CSitewrightExtension* calendar, CalendarFileCounts* counts,
                         CStringArray* problems, CStringArray* notes, CString* message,
                         CString* lastDate) {
    if (!calendar) return 0;
    const CalendarFileContent content =
        ReadCalendarFile(calendar->localFilePath, PageRange(calendar->initialDate));
    // On failure only message is set; counts, problems, notes and lastDate keep what they held.
    if (!content.read) {
        if (message) *message = CString::FromUtf8(content.error);
        return 0;
    }
    if (counts) *counts = {content.events, content.series, content.objects, content.outside};
    if (problems)
        for (const std::string& problem : content.problems) problems->Add(CString::FromUtf8(problem));
    if (notes)
        for (const std::string& note : content.notes) notes->Add(CString::FromUtf8(note));
    if (lastDate) {
        std::string last;
        // The first ten characters are compared as text, which matches date order for YYYY-MM-DD:
        // "2024-10-01" is above "2024-09-30". Without occurrences the result is empty.
        for (const CalendarOccurrence& occurrence : content.occurrences)
            last = std::max(last, occurrence.start.substr(0, 10));
        *lastDate = CString::FromUtf8(last);
    }
    return 1;
}

void DescribeNumberEffect(const char* setting, int value, CString* effect) {
    if (!setting || !effect) return;
    const std::string_view name = setting;
    if (name == "weekStart") {
        *effect = WeekStartEffect(value);
    } else if (name == "titleFontStyle") {
        *effect = TitleStyleEffect(value);
    } else {
        *effect = u"the page takes it as it is";
    }
}

int IsScriptUrl(const char16_t* url) {
    return url && IsScriptLink(std::u16string_view(url)) ? 1 : 0;
}

int DescribeSettingPlace(const char* setting, CString* page, CString* label) {
    return DescribeSettingWords(setting, page, label);
}

void EditCalendarChecked(CSitewrightExtension* calendar, CWnd* parent, SheetCheck check,
                         void* context) {
    if (calendar) EditCalendar(*calendar, parent, check, context);
}

int GetCalendarFileName(CSitewrightExtension* calendar, CString* name, int* asked) {
    if (!calendar) return 0;
    // The name is given even if the calendar writes no file; the return value tells whether it
    // does. asked is 1 when the calendar has a file name asked for, 0 when that is empty.
    if (name) *name = CalendarFileName(*calendar);
    if (asked) *asked = AskedCalendarFileName(*calendar).IsEmpty() ? 0 : 1;
    return WritesCalendarFile(*calendar) ? 1 : 0;
}

int GetSubscribeCaptions(CSitewrightExtension* calendar, CStringArray* captions) {
    if (!calendar) return 0;
    const SubscribeWords words = SubscribeCaptions(*calendar);
    // The captions carry no labels, so the caller has to read them in this order: button,
    // subscribe, address, download.
    if (captions)
        for (const CString* caption :
             {&words.button, &words.subscribe, &words.address, &words.download})
            captions->Add(*caption);
    return words.inLanguage ? 1 : 0;
}

int DescribeEventDetails(CSitewrightExtension* calendar, CStringArray* categories,
                         CStringArray* counts, CStringArray* english) {
    if (!calendar) return 0;
    // Read once for the categories and whether there are details.
    const std::shared_ptr<const KnownRecords> known = KnownRecordsOf(*calendar);
    // Entry i of counts belongs to entry i of categories, with the number as decimal text because
    // the array holds strings.
    for (const auto& [name, count] : CategoryCounts(*calendar, known.get())) {
        if (categories) categories->Add(CString(name));
        if (counts) counts->Add(CString::FromUtf8(std::to_string(count)));
    }
    if (english)
        for (std::u16string_view word : DetailsWordsInEnglish(*calendar))
            english->Add(CString(word));
    return CalendarShowsDetails(*calendar, known.get()) ? 1 : 0;
}

int OpensOnSampleDay(CSitewrightExtension* calendar) {
    // The dereferenced argument selects the overload that takes a reference; passing the pointer
    // on would make this function call itself.
    return calendar && OpensOnSampleDay(*calendar) ? 1 : 0;
}

int LeaveSampleDay(CSitewrightExtension* calendar, int openedOnSampleDay) {
    return calendar && LeaveSampleDay(*calendar, openedOnSampleDay != 0) ? 1 : 0;
}

int ShowControlsDemo(void* parent, int closeAfterMs) {
    return ShowControlsWindow(parent, closeAfterMs);
}
}
