/*
 * Decides whether a calendar's page needs the details script, counts its events by category, and
 * gathers the words and colours the script is set up with. The data source's row steers the first
 * two: a local iCalendar file is read for its occurrences, while records already known are split
 * and searched for details. That search runs once per KnownRecords and its answer stays in the
 * records, so passing the same ones to CalendarShowsDetails and CategoryCounts saves a second
 * pass. The set-up reads only the calendar's settings, not its events.
 */
#include "output/details_view.h"

#include <map>
#include <memory>
#include <string_view>

#include "calendar/calendar_event.h"
#include "calendar/category_colors.h"
#include "calendar/event_details.h"
#include "core/extension.h"
#include "output/calendar_file.h"
#include "output/js_string.h"
#include "output/local_sources.h"
#include "output/page_words.h"

namespace {

// Escapes text for the inside of a script string literal; the quotes around it are the caller's to
// add.
CString Content(std::u16string_view text) {
    CString content;
    AppendJsStringContent(content, text);
    return content;
}

// Stops at the first record with a detail that counts, so only records without any cost a full
// pass.
bool FindDetails(const KnownRecords& known) {
    const SplitRecords splits = SplitsOf(known);
    for (size_t i = 0; i < splits.size(); ++i) {
        const EventFields fields = splits(i);
        if (fields.details.empty()) continue;
        const EventDetailTexts details = ReadEventDetails(fields.details, fields.separator());
        for (size_t k = 0; k < kEventDetailCount; ++k) {
            // A status counts only when it means cancelled: a record whose sole detail is another
            // status does not bring in the script.
            if (static_cast<EventDetail>(k) == EventDetail::Status ? IsCancelledStatus(details[k])
                                                                   : !details[k].empty())
                return true;
        }
    }
    return false;
}

// Found once for the records, which the report, the page and its files all ask.
bool RecordsHaveDetails(const KnownRecords& known) {
    // A stored false is an answer too and is not searched for again. Nothing here resets it, so
    // the records must not change after the first call.
    if (!known.details) known.details = FindDetails(known);
    return *known.details;
}

}  // namespace

std::vector<std::pair<std::u16string, int>> CategoryCounts(const CSitewrightExtension& calendar,
                                                           const KnownRecords* given) {
    // The map's order gives the result its order by name; names are matched exactly, so "Home" and
    // "home" are two entries.
    std::map<std::u16string, int> counts;
    const DataSourceRow* source = FindDataSource(calendar.dataSource);
    if (source && source->events == EventsPart::CalendarFile) {
        const CalendarFileContent content =
            ReadCalendarFile(calendar.localFilePath, PageRange(calendar.initialDate));
        // Each occurrence adds one here, whereas a known record below adds one however often its
        // event repeats.
        for (const CalendarOccurrence& occurrence : content.occurrences)
            if (!occurrence.category.empty())
                ++counts[std::u16string(CString::FromUtf8(occurrence.category).view())];
    } else if (source && source->eventsKnown) {
        // Declared outside the condition so that records read here live as long as known points at
        // them.
        std::shared_ptr<const KnownRecords> read;
        if (!given) read = KnownRecordsOf(calendar);
        const KnownRecords* known = given ? given : read.get();
        // A category is one of the details, so records without any have none.
        if (!RecordsHaveDetails(*known)) return {};
        for (std::u16string_view record : known->records) {
            // A category is one of the details: most records have none.
            if (SplitEventRecord(record, known->separator).details.empty()) continue;
            const CalendarEvent event = EventOfRecord(record, known->separator);
            if (!event.category.empty()) ++counts[event.category];
        }
    }
    return {counts.begin(), counts.end()};
}

std::vector<std::u16string_view> DetailsWordsInEnglish(const CSitewrightExtension& calendar) {
    // These are the same seven words DetailsSetupOf fills in; a word added there belongs here too,
    // or its English fallback goes unreported.
    std::vector<std::u16string_view> english =
        WordsInEnglish(calendar.language, {PageWord::Cancelled, PageWord::AddToCalendar,
                                           PageWord::Close, PageWord::Location, PageWord::Category,
                                           PageWord::Categories, PageWord::MoreInformation});
    const DataSourceRow* source = FindDataSource(calendar.dataSource);
    // Only a source whose events are not known beforehand can fail to load while the page is
    // shown, so only then is one of the two messages checked.
    if (source && !source->eventsKnown)
        for (std::u16string_view word : WordsInEnglish(
                 calendar.language,
                 {ReadsOnServer(*source) ? PageWord::SomeEventsMissing : PageWord::EventsMissing}))
            english.push_back(word);
    return english;
}

bool CalendarShowsDetails(const CSitewrightExtension& calendar, const KnownRecords* known) {
    const DataSourceRow* source = FindDataSource(calendar.dataSource);
    if (!source) return false;
    switch (source->events) {
        case EventsPart::Feed:
        case EventsPart::ServerReader:
            return true;
        case EventsPart::CalendarFile: {
            const CalendarFileContent content =
                ReadCalendarFile(calendar.localFilePath, PageRange(calendar.initialDate));
            for (const CalendarOccurrence& occurrence : content.occurrences)
                if (!occurrence.description.empty() || !occurrence.location.empty() ||
                    !occurrence.category.empty() || occurrence.cancelled)
                    return true;
            return false;
        }
        // Both kinds leave the switch for the record search below, as would a new EventsPart
        // without a case of its own.
        case EventsPart::SettingsEvents:
        case EventsPart::LocalRecords:
            break;
    }
    if (known) return RecordsHaveDetails(*known);
    return RecordsHaveDetails(*KnownRecordsOf(calendar));
}

DetailsSetup DetailsSetupOf(const CSitewrightExtension& calendar) {
    const CString& language = calendar.language;
    auto word = [&](PageWord which) { return Content(PageWordIn(language, which)); };
    DetailsSetup setup;
    setup.language = Content(language.view());
    setup.cancelled = word(PageWord::Cancelled);
    setup.add = word(PageWord::AddToCalendar);
    setup.close = word(PageWord::Close);
    setup.location = word(PageWord::Location);
    setup.category = word(PageWord::Category);
    setup.categories = word(PageWord::Categories);
    setup.more = word(PageWord::MoreInformation);
    // Any value but the two named ones leaves the text empty.
    setup.legend = calendar.categoryLegend == LegendAbove   ? CString(u"above")
                   : calendar.categoryLegend == LegendBelow ? CString(u"below")
                                                            : CString();
    for (const CategoryColor& entry : ReadCategoryColors(calendar.categoryColors.view()).colors) {
        // Each item adds text, so an empty string means the first item, which takes no comma
        // before it.
        if (!setup.colors.IsEmpty()) setup.colors += u", ";
        // Only the name and colour are escaped; the brackets and quotes are script syntax and must
        // stay outside Content.
        setup.colors += u"['" + Content(entry.name) + u"', '" + Content(entry.color) + u"']";
    }
    return setup;
}
