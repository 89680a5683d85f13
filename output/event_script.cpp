#include "output/event_script.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "calendar/calendar_event.h"
#include "calendar/event_record.h"
#include "output/event_repeat.h"
#include "output/js_string.h"
#include "output/script_link.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The object's fixed text: every line of it, the optional ones included, and the two "T"s.
constexpr size_t kObjectFrame = 121;

// An end time without an end date ends on the start's day: its date part, of at most this
// many units, is written twice.
constexpr size_t kMostCopiedDate = 10;

// The most units the object of a record of size units takes.
constexpr size_t ObjectRoom(size_t size) {
    return kObjectFrame + JsStringRoom(size + kMostCopiedDate);
}

// The most it takes when no unit needs an escape: what the estimate of a list counts on.
constexpr size_t PlainObjectRoom(size_t size) { return kObjectFrame + size + kMostCopiedDate; }

// The date part of a start ("2024-03-12" of "2024-03-12T10:30" or "2024-03-12 10:30"); empty
// when it is longer than a date.
std::u16string_view StartDay(std::u16string_view start) {
    const std::u16string_view day = start.substr(0, start.find_first_of(u"T "));
    return day.size() <= kMostCopiedDate ? day : std::u16string_view();
}

template <size_t N>
char16_t* Put(char16_t* out, const char16_t (&text)[N]) {
    std::memcpy(out, text, (N - 1) * sizeof(char16_t));
    return out + N - 1;
}

#if defined(__SSE2__)
__m128i Load(const char16_t* units) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(units));
}
#endif

// A field of the record [begin, end) as string content. Most fields are short and plain: the
// one to three groups of eight units read from the record at the field show it and copy it; up
// to fifteen units more than the field are written behind it, into room the object has anyway
// (ObjectRoom leaves five units a unit of the record over, and only records of at least eight
// units a group take this way).
char16_t* PutField(char16_t* out, std::u16string_view field, const char16_t* begin,
                   const char16_t* end) {
    if (field.empty()) return out;  // a missing field is no part of the record
#if defined(__SSE2__)
    const size_t size = field.size();
    const char16_t* at = field.data();
    if (size > 16 && size <= 24 && end - at >= 24) {
        const __m128i low = Load(at), middle = Load(at + 8), high = Load(at + 16);
        const uint64_t lanes = JsStringSuspectLanes(low) |
                               uint64_t{JsStringSuspectLanes(middle)} << 16 |
                               uint64_t{JsStringSuspectLanes(high)} << 32;
        if ((lanes & ((uint64_t{1} << (2 * size)) - 1)) == 0) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), low);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), middle);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16), high);
            return out + size;
        }
    } else if (size <= 16 && end - at >= 16) {
        const __m128i low = Load(at), high = Load(at + 8);
        const uint64_t lanes = JsStringSuspectLanes(low) | uint64_t{JsStringSuspectLanes(high)}
                                                               << 16;
        if ((lanes & ((uint64_t{1} << (2 * size)) - 1)) == 0) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), low);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), high);
            return out + size;
        }
    } else if (size <= 8 && end - at >= 8) {
        const __m128i units = Load(at);
        if ((JsStringSuspectLanes(units) & ((1u << (2 * size)) - 1)) == 0) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), units);
            return out + size;
        }
    } else if (size < 8 && at + size == end && end - begin >= 8) {
        // At the record's end: the eight units that end it show the field in their last lanes.
        if ((JsStringSuspectLanes(Load(end - 8)) >> (2 * (8 - size))) == 0) {
            for (size_t i = 0; i < size; ++i) out[i] = at[i];
            return out + size;
        }
    }
#else
    (void)begin;
    (void)end;
#endif
    return WriteJsStringContent(out, field);
}

// Date, then "T" and the time when there is one.
char16_t* PutDateTime(char16_t* out, std::u16string_view date, std::u16string_view time,
                      const char16_t* begin, const char16_t* end) {
    out = PutField(out, date, begin, end);
    if (time.empty()) return out;
    *out++ = u'T';
    return PutField(out, time, begin, end);
}

// The details' lines, each after the line before it.
constexpr std::u16string_view kDescriptionLine = u"',\r\n         description: '";
constexpr std::u16string_view kLocationLine = u"',\r\n         location: '";
constexpr std::u16string_view kCategoryLine = u"',\r\n         category: '";
constexpr std::u16string_view kCancelledLine = u"',\r\n         status: 'cancelled";
constexpr size_t kDetailsFrame =
    kDescriptionLine.size() + kLocationLine.size() + kCategoryLine.size() + kCancelledLine.size();

char16_t* Put(char16_t* out, std::u16string_view text) {
    std::memcpy(out, text.data(), text.size() * sizeof(char16_t));
    return out + text.size();
}

// The details the visitor reads in the page's details view, as FullCalendar keeps them (its
// extendedProps). Their texts are unescaped, so never longer than in the record.
char16_t* PutDetails(char16_t* out, const CalendarEvent& event) {
    const std::pair<std::u16string_view, const std::u16string*> texts[] = {
        {kDescriptionLine, &event.description},
        {kLocationLine, &event.location},
        {kCategoryLine, &event.category}};
    for (const auto& [line, text] : texts) {
        if (text->empty()) continue;
        out = Put(out, line);
        out = WriteJsStringContent(out, *text);
    }
    return event.cancelled ? Put(out, kCancelledLine) : out;
}

// A record's fields and, for a repeating event, the properties its rule adds.
struct Split {
    CalendarEvent event;
    std::u16string repeat;
};

Split SplitObject(std::u16string_view record, std::u16string_view separator,
                  const CalendarRange& range) {
    Split split{EventOfFields(separator.size() == 1 ? SplitEventRecordAtUnit(record, separator[0])
                                                    : SplitEventRecord(record, separator)),
                {}};
    if (!split.event.rule.empty()) split.repeat = RepeatProperties(split.event, range);
    return split;
}

// The most units the object of record takes with its split.
size_t ObjectRoom(std::u16string_view record, const Split& split) {
    return ObjectRoom(record.size()) + split.repeat.size() +
           (split.event.HasDetails() ? kDetailsFrame : 0);
}

// The object of one record; out has room for ObjectRoom(record, split) units.
char16_t* PutObject(char16_t* out, std::u16string_view record, const Split& split, bool last) {
    const CalendarEvent& event = split.event;
    const std::u16string_view url = event.url;
    const char16_t* const begin = record.data();
    const char16_t* const end = begin + record.size();

    out = Put(out, u"      {\r\n         title: '");
    out = PutField(out, event.title, begin, end);
    out = Put(out, u"',\r\n");
    if (!event.color.empty()) {
        out = Put(out, u"         color: '");
        out = PutField(out, event.color, begin, end);
        out = Put(out, u"',\r\n");
    }
    out = Put(out, u"         start: '");
    out = PutDateTime(out, event.startDate, event.startTime, begin, end);
    if (!event.endDate.empty() || !event.endTime.empty()) {
        out = Put(out, u"',\r\n         end: '");
        const std::u16string_view endDate = event.endDate.empty()
                                                ? StartDay(event.startDate)
                                                : event.endDate;
        out = PutDateTime(out, endDate, event.endTime, begin, end);
    }
    if (!url.empty() && !IsScriptLink(url)) {
        out = Put(out, u"',\r\n         url: '");
        out = PutField(out, url, begin, end);
    }
    if (event.HasDetails()) out = PutDetails(out, event);
    if (!split.repeat.empty()) {
        std::memcpy(out, split.repeat.data(), split.repeat.size() * sizeof(char16_t));
        out += split.repeat.size();
    }
    return last ? Put(out, u"'\r\n      }\r\n") : Put(out, u"'\r\n      },\r\n");
}

struct Objects {
    std::span<const std::u16string_view> records;
    std::u16string_view separator;
    const CalendarRange& range;
    size_t next = 0;  // the first record not yet written
    bool repeats = false;  // an object with a rule was written

    bool Last() const { return next + 1 == records.size(); }
};

// Writes the objects of the next records while room surely holds the next one.
size_t PutFitting(void* context, char16_t* room, size_t most) {
    Objects& objects = *static_cast<Objects*>(context);
    char16_t* out = room;
    char16_t* const end = room + most;
    for (; objects.next < objects.records.size(); ++objects.next) {
        const std::u16string_view record = objects.records[objects.next];
        // Most records fit without a look at their fields; the split is made once either way.
        if (static_cast<size_t>(end - out) < ObjectRoom(record.size())) break;
        const Split split = SplitObject(record, objects.separator, objects.range);
        if (static_cast<size_t>(end - out) < ObjectRoom(record, split)) break;
        objects.repeats = objects.repeats || !split.repeat.empty();
        out = PutObject(out, record, split, objects.Last());
    }
    return static_cast<size_t>(out - room);
}

}  // namespace

void AppendEventObject(CString& script, const CString& record, std::u16string_view separator,
                       const CalendarRange& range, bool last) {
    struct Single {
        std::u16string_view record, separator;
        bool last;
        Split split;
    } single{record.view(), separator, last, SplitObject(record.view(), separator, range)};
    script.AppendWritten(
        ObjectRoom(single.record, single.split),
        [](void* context, char16_t* room, size_t) {
            const Single& one = *static_cast<const Single*>(context);
            return static_cast<size_t>(PutObject(room, one.record, one.split, one.last) - room);
        },
        &single);
}

bool AppendEventObjects(CString& script, std::span<const std::u16string_view> records,
                        std::u16string_view separator, const CalendarRange& range,
                        size_t roomAfter) {
    // Room for them all, unless their fields hold escapes: then the text grows as it must.
    size_t estimate = roomAfter;
    for (std::u16string_view record : records) estimate += PlainObjectRoom(record.size());
    script.Preallocate(static_cast<int>(script.GetLength() + estimate));

    Objects objects{records, separator, range, 0};
    std::u16string alone;
    while (objects.next < records.size()) {
        script.AppendWritten(static_cast<size_t>(script.GetAllocLength() - script.GetLength()),
                             PutFitting, &objects);
        if (objects.next == records.size()) break;
        // The room left may be too little for the next object at its largest: it is written
        // aside, and the script takes more room only if it needs it.
        const std::u16string_view record = records[objects.next];
        const Split split = SplitObject(record, separator, range);
        objects.repeats = objects.repeats || !split.repeat.empty();
        alone.resize(ObjectRoom(record, split));
        alone.resize(static_cast<size_t>(
            PutObject(alone.data(), record, split, objects.Last()) - alone.data()));
        script += std::u16string_view(alone);
        ++objects.next;
    }
    return objects.repeats;
}


