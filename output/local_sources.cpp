#include "output/local_sources.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/calendar_event.h"
#include "calendar/event_record.h"
#include "core/extension.h"
#include "output/access_rows.h"
#include "output/csv_fields.h"
#include "output/event_periods.h"
#include "output/event_repeat.h"
#include "output/event_script.h"
#include "platform/file_read.h"

using namespace std::string_view_literals;

namespace {

// How the calendar's page gets its events; Feed for a number that is no source (none are read).
EventsPart PartOf(const CSitewrightExtension& calendar) {
    const DataSourceRow* source = FindDataSource(calendar.dataSource);
    return source ? source->events : EventsPart::Feed;
}

// Mixes value into key (the 64-bit step of boost's hash_combine).
void Mix(size_t& key, size_t value) {
    key ^= value + 0x9E3779B97F4A7C15ull + (key << 12) + (key >> 4);
}

// One step of the key: a multiply and a rotation a word (the step of a word-wise FNV), not a
// general hash, as the events of a calendar are keyed on every call.
uint64_t KeyStep(uint64_t lane, uint64_t word) {
    return std::rotl((lane ^ word) * 0x100000001B3ull, 29);
}

uint64_t WordAt(const unsigned char* bytes) {
    uint64_t word;
    std::memcpy(&word, bytes, 8);
    return word;
}

// A key of many texts, eight bytes at a time: four words go to four lanes side by side, whose
// multiplies do not wait for each other, and the lanes run on from text to text, so a short
// text costs no more than its words.
class StreamKey {
public:
    explicit StreamKey(uint64_t seed) : lanes_{seed, seed ^ 1, seed ^ 2, seed ^ 3} {}

    void Add(const void* data, size_t size) {
        const unsigned char* bytes = static_cast<const unsigned char*>(data);
        // The size keeps texts that run together apart.
        lanes_[0] = KeyStep(lanes_[0], size);
        size_t at = 0;
        for (; at + 32 <= size; at += 32)
            for (size_t lane = 0; lane < 4; ++lane)
                lanes_[lane] = KeyStep(lanes_[lane], WordAt(bytes + at + 8 * lane));
        size_t lane = 1;
        for (; at + 8 <= size; at += 8, ++lane)
            lanes_[lane & 3] = KeyStep(lanes_[lane & 3], WordAt(bytes + at));
        if (at == size) return;
        // The last word ends where the text ends; with the size keyed, its bytes read twice
        // are still each the text's own.
        uint64_t tail = 0;
        if (size >= 8)
            tail = WordAt(bytes + size - 8);
        else
            for (size_t k = at; k < size; ++k) tail = tail << 8 | bytes[k];
        lanes_[lane & 3] = KeyStep(lanes_[lane & 3], tail);
    }
    void Add(std::u16string_view text) { Add(text.data(), text.size() * sizeof(char16_t)); }

    size_t Value() const {
        uint64_t key = 0xCBF29CE484222325ull;
        for (const uint64_t lane : lanes_) key = KeyStep(key, lane);
        return static_cast<size_t>(key);
    }

private:
    uint64_t lanes_[4];
};

size_t BytesKey(const void* data, size_t size) {
    StreamKey key(0xCBF29CE484222325ull);
    key.Add(data, size);
    return key.Value();
}

size_t TextKey(std::u16string_view text) {
    return BytesKey(text.data(), text.size() * sizeof(char16_t));
}

// What the calendar's settings that choose the records give the key.
size_t SettingsKey(const CSitewrightExtension& calendar) {
    size_t key = static_cast<size_t>(calendar.dataSource);
    Mix(key, TextKey(calendar.localFilePath.view()));
    Mix(key, TextKey(calendar.accessTable.view()));
    Mix(key, TextKey(calendar.csvSeparator.view()));
    return key;
}

std::shared_ptr<KnownRecords> ReadLocalRecords(const CSitewrightExtension& calendar,
                                               std::optional<std::string> bytes) {
    auto known = std::make_shared<KnownRecords>();
    if (calendar.dataSource == AccessLocal) {
        known->separatorText = u";";
        known->separator = known->separatorText;
        known->read = ReadAccessRows(calendar.localFilePath, calendar.accessTable, known->rows);
        known->records.reserve(static_cast<size_t>(known->rows.GetSize()));
        for (int i = 0; i < known->rows.GetSize(); ++i) {
            known->records.push_back(known->rows[i].view());
            known->places.push_back(i + 1);
        }
        return known;
    }
    known->separatorText = CsvSeparator(calendar.csvSeparator.view(), CsvReader::Local);
    known->separator = known->separatorText;
    if (!bytes) return known;
    SplitCsvRecords(std::move(*bytes), known->separatorText, known->file, true);
    // The fields of a file with quoted fields are joined anew at a separator of their own.
    std::u16string joined(known->file.separator);
    known->separatorText = std::move(joined);
    known->separator = known->separatorText;
    known->read = 1;
    known->records = known->file.lines;
    known->places = known->file.numbers;
    return known;
}

}  // namespace

std::shared_ptr<const KnownRecords> KnownRecordsOf(const CSitewrightExtension& calendar) {
    std::shared_ptr<const void>& kept = calendar.eventsRead;
    auto last = std::static_pointer_cast<const KnownRecords>(kept);
    const EventsPart part = PartOf(calendar);
    size_t key = SettingsKey(calendar);
    // The page's range, where the events of a rule the page is given the dates of lie.
    const CalendarRange range = PageRange(calendar.initialDate);
    Mix(key, TextKey(CString::FromUtf8(range.first + range.last).view()));
    if (part == EventsPart::SettingsEvents) {
        StreamKey events(key);
        for (const CString& event : calendar.events) events.Add(event.view());
        key = events.Value();
        if (last && last->key == key) return last;
        auto known = std::make_shared<KnownRecords>();
        known->key = key;
        known->range = range;
        known->separator = u"|";
        known->read = 1;
        known->records.reserve(static_cast<size_t>(calendar.events.GetSize()));
        for (int i = 0; i < calendar.events.GetSize(); ++i) {
            known->records.push_back(calendar.events[i].view());
            known->places.push_back(i + 1);
        }
        kept = known;
        return known;
    }
    kept.reset();
    if (part != EventsPart::LocalRecords) return std::make_shared<KnownRecords>();
    // The bytes tell whether the records made last are still the file's (the database's).
    std::optional<std::string> bytes = ReadWholeFile(calendar.localFilePath);
    if (bytes) {
        Mix(key, bytes->size());
        Mix(key, BytesKey(bytes->data(), bytes->size()));
        if (last && last->key == key) {
            kept = last;
            return last;
        }
    }
    std::shared_ptr<KnownRecords> known =
        ReadLocalRecords(calendar, calendar.dataSource == AccessLocal ? std::nullopt : std::move(bytes));
    known->key = key;
    known->range = range;
    // A source that failed is read again, so its failure is told again.
    if (known->read) kept = known;
    return known;
}

SplitRecords SplitsOf(const KnownRecords& known) {
    if (!known.marks) known.marks = MarkEventRecords(known.records, known.separator);
    return {known.records, known.separator, *known.marks};
}

const EventPeriods& PeriodsOf(const KnownRecords& known) {
    if (!known.periods) {
        known.periods = PlanEventPeriods(SplitsOf(known), known.range);
        known.repeats = known.periods->repeats;
    }
    return *known.periods;
}

bool RepeatsOf(const KnownRecords& known) {
    if (known.repeats) return *known.repeats;
    bool repeats = false;
    for (size_t i = 0; i < known.records.size() && !repeats; ++i) {
        const CalendarEvent event = EventOfRecord(known.records[i], known.separator);
        repeats = !event.rule.empty() && !RepeatProperties(event, known.range).empty();
    }
    known.repeats = repeats;
    return repeats;
}

bool AppendLocalEvents(const KnownRecords& known, CString& script, size_t roomAfter) {
    script += u"   var events = [\r\n"sv;
    // The closing line is part of what follows the objects.
    const bool repeats =
        AppendEventObjects(script, known.records, known.separator, known.range, roomAfter + 16);
    script += u"      ];\r\n"sv;
    return repeats;
}

bool AppendLocalEvents(const CSitewrightExtension& calendar, CString& script, size_t roomAfter) {
    return AppendLocalEvents(*KnownRecordsOf(calendar), script, roomAfter);
}

bool RangeLoaded(const KnownRecords& known) { return known.records.size() >= kRangeLoadedEvents; }

int ForEachKnownEvent(const CSitewrightExtension& calendar, EventVisitor visit, void* context,
                      size_t* count) {
    if (count) *count = 0;
    const EventsPart part = PartOf(calendar);
    if (part != EventsPart::SettingsEvents && part != EventsPart::LocalRecords) return 0;
    const std::shared_ptr<const KnownRecords> known = KnownRecordsOf(calendar);
    if (count) *count = known->records.size();
    // Each record's texts are written as UTF-8 one after the other into storage kept from
    // record to record, once and without measuring them first.
    std::string utf8;
    std::string_view fields[kVisitedEventTexts];
    const SplitRecords splits = SplitsOf(*known);
    for (size_t i = 0; i < known->records.size(); ++i) {
        const std::u16string_view record = known->records[i];
        const EventFields split = splits(i);
        EventDetailTexts details = ReadEventDetails(split.details, split.separator());
        std::u16string& status = details[static_cast<size_t>(EventDetail::Status)];
        if (IsCancelledStatus(status))
            status = kCancelledStatus;
        else
            status.clear();
        size_t units = record.size();
        for (const std::u16string& detail : details) units += detail.size();
        if (utf8.size() < kUtf8Room * units) utf8.resize(kUtf8Room * units);
        char* at = utf8.data();
        auto put = [&](std::string_view& text, std::u16string_view units16) {
            char* const end = WriteUtf8(at, units16);
            text = std::string_view(at, static_cast<size_t>(end - at));
            at = end;
        };
        // A record of ASCII alone is one byte a unit, so its fields are written in one piece
        // and found in it where they stand in the record.
        char* const whole = at;
        at = WriteUtf8(at, record);
        if (static_cast<size_t>(at - whole) == record.size()) {
            for (size_t f = 0; f < kEventRecordFieldCount; ++f)
                fields[f] = std::string_view(
                    whole + (split.fields[f].data() - record.data()), split.fields[f].size());
        } else {
            at = whole;
            for (size_t f = 0; f < kEventRecordFieldCount; ++f) put(fields[f], split.fields[f]);
        }
        for (size_t k = 0; k < kEventDetailCount; ++k) {
            if (details[k].empty())
                fields[kEventRecordFieldCount + k] = {};
            else
                put(fields[kEventRecordFieldCount + k], details[k]);
        }
        if (!visit(context, known->places[i], fields)) break;
    }
    return known->read;
}

int ReadKnownRecords(const CSitewrightExtension& calendar, CStringArray& records,
                     std::u16string_view& separator) {
    const EventsPart part = PartOf(calendar);
    if (part != EventsPart::SettingsEvents && part != EventsPart::LocalRecords) return 0;
    const std::shared_ptr<const KnownRecords> known = KnownRecordsOf(calendar);
    // The separator outlives the list: it is one of the fixed texts or the setting's own.
    separator = calendar.dataSource == AccessLocal ? u";"
                : part == EventsPart::SettingsEvents
                    ? u"|"
                    : CsvSeparator(calendar.csvSeparator.view(), CsvReader::Local);
    records.Reserve(records.GetSize() + static_cast<int>(known->records.size()));
    for (std::u16string_view record : known->records) records.Add(CString(record));
    return known->read;
}

int PathExists(const char16_t* path, int wantFolder) {
    const PathKind kind = GetPathKind(CString(path));
    if (kind == PathKind::Missing) return 0;
    // Compares two yes-or-no answers: a file asked for as a folder gives false == true, so 0.
    // Whatever exists and is no folder counts as a file.
    return (kind == PathKind::Folder) == (wantFolder != 0) ? 1 : 0;
}
