#include "output/event_script.h"

#include <algorithm>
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

// The object's fixed text is ASCII: in UTF-8 each unit is its byte, narrowed eight at a time.
template <size_t N>
char* Put(char* out, const char16_t (&text)[N]) {
    size_t i = 0;
#if defined(__SSE2__)
    for (; i + 8 < N; i += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(units, units));
    }
#endif
    for (; i + 1 < N; ++i) out[i] = static_cast<char>(text[i]);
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

#if defined(__SSE2__)
// Two mask bits for each of eight units from 0x80 on: what UTF-8 writes as more than a byte.
unsigned BeyondAsciiLanes(__m128i units) {
    const __m128i high = _mm_and_si128(units, _mm_set1_epi16(static_cast<short>(0xFF80)));
    return ~static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(high, _mm_setzero_si128()))) &
           0xFFFF;
}
unsigned PlainAsciiLanes(__m128i units) {
    return JsStringSuspectLanes(units) | BeyondAsciiLanes(units);
}
#endif

// The same field in UTF-8. Plain ASCII, as most fields are, is narrowed from the groups read
// at once, as above (up to fifteen bytes more written behind it, into the object's room);
// anything else is escaped as UTF-16 aside and then encoded, so both forms say the same.
char* PutField(char* out, std::u16string_view field, const char16_t* begin, const char16_t* end) {
    if (field.empty()) return out;
#if defined(__SSE2__)
    const size_t size = field.size();
    const char16_t* at = field.data();
    if (size > 16 && size <= 24 && end - at >= 24) {
        const __m128i low = Load(at), middle = Load(at + 8), high = Load(at + 16);
        const uint64_t lanes = PlainAsciiLanes(low) | uint64_t{PlainAsciiLanes(middle)} << 16 |
                               uint64_t{PlainAsciiLanes(high)} << 32;
        if ((lanes & ((uint64_t{1} << (2 * size)) - 1)) == 0) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(low, middle));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out + 16), _mm_packus_epi16(high, high));
            return out + size;
        }
    } else if (size <= 16 && end - at >= 16) {
        const __m128i low = Load(at), high = Load(at + 8);
        const uint64_t lanes = PlainAsciiLanes(low) | uint64_t{PlainAsciiLanes(high)} << 16;
        if ((lanes & ((uint64_t{1} << (2 * size)) - 1)) == 0) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(low, high));
            return out + size;
        }
    } else if (size <= 8 && end - at >= 8) {
        const __m128i units = Load(at);
        if ((PlainAsciiLanes(units) & ((1u << (2 * size)) - 1)) == 0) {
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(units, units));
            return out + size;
        }
    } else if (size < 8 && at + size == end && end - begin >= 8) {
        if ((PlainAsciiLanes(Load(end - 8)) >> (2 * (8 - size))) == 0) {
            for (size_t i = 0; i < size; ++i) out[i] = static_cast<char>(at[i]);
            return out + size;
        }
    }
#else
    (void)begin;
    (void)end;
#endif
    // Short fields, nearly all of them, are escaped on the stack.
    constexpr size_t kShort = 32;
    char16_t onStack[JsStringRoom(kShort)];
    std::u16string aside;
    char16_t* escaped = onStack;
    if (field.size() > kShort) {
        aside.resize(JsStringRoom(field.size()));
        escaped = aside.data();
    }
    const char16_t* const stop = WriteJsStringContent(escaped, field);
    return WriteUtf8(out, std::u16string_view(escaped, static_cast<size_t>(stop - escaped)));
}

// Date, then "T" and the time when there is one.
template <typename Unit>
Unit* PutDateTime(Unit* out, std::u16string_view date, std::u16string_view time,
                  const char16_t* begin, const char16_t* end) {
    out = PutField(out, date, begin, end);
    if (time.empty()) return out;
    *out++ = u'T';
    return PutField(out, time, begin, end);
}

// A rule's properties, already script text.
char16_t* PutText(char16_t* out, std::u16string_view text) {
    std::memcpy(out, text.data(), text.size() * sizeof(char16_t));
    return out + text.size();
}
char* PutText(char* out, std::u16string_view text) { return WriteUtf8(out, text); }

// The details' lines, each after the line before it.
constexpr std::u16string_view kDescriptionLine = u"',\r\n         description: '";
constexpr std::u16string_view kLocationLine = u"',\r\n         location: '";
constexpr std::u16string_view kCategoryLine = u"',\r\n         category: '";
constexpr std::u16string_view kCancelledLine = u"',\r\n         status: 'cancelled";
constexpr size_t kDetailsFrame =
    kDescriptionLine.size() + kLocationLine.size() + kCategoryLine.size() + kCancelledLine.size();

// A text as string content, escaped; in UTF-8 escaped aside and then encoded.
char16_t* PutEscaped(char16_t* out, std::u16string_view text) {
    return WriteJsStringContent(out, text);
}
char* PutEscaped(char* out, std::u16string_view text) {
    std::u16string escaped(JsStringRoom(text.size()), u'\0');
    const char16_t* const stop = WriteJsStringContent(escaped.data(), text);
    return WriteUtf8(out, std::u16string_view(escaped.data(), static_cast<size_t>(stop - escaped.data())));
}

// The details the visitor reads in the page's details view, as FullCalendar keeps them (its
// extendedProps). Their texts are unescaped, so never longer than in the record.
template <typename Unit>
Unit* PutDetails(Unit* out, const CalendarEvent& event) {
    const std::pair<std::u16string_view, const std::u16string*> texts[] = {
        {kDescriptionLine, &event.description},
        {kLocationLine, &event.location},
        {kCategoryLine, &event.category}};
    for (const auto& [line, text] : texts) {
        if (text->empty()) continue;
        out = PutText(out, line);
        out = PutEscaped(out, *text);
    }
    return event.cancelled ? PutText(out, kCancelledLine) : out;
}

// A record's fields and, for a repeating event, the properties its rule adds.
struct Split {
    CalendarEvent event;
    std::u16string repeat;
};

Split SplitObject(const EventFields& fields, const CalendarRange& range) {
    Split split{EventOfFields(fields), {}};
    if (!split.event.rule.empty()) split.repeat = RepeatProperties(split.event, range);
    return split;
}

Split SplitObject(std::u16string_view record, std::u16string_view separator,
                  const CalendarRange& range) {
    return SplitObject(separator.size() == 1 ? SplitEventRecordAtUnit(record, separator[0])
                                             : SplitEventRecord(record, separator),
                       range);
}

// The most units the object of record takes with its split.
size_t ObjectRoom(std::u16string_view record, const Split& split) {
    return ObjectRoom(record.size()) + split.repeat.size() +
           (split.event.HasDetails() ? kDetailsFrame : 0);
}

// The most bytes its UTF-8 takes: a unit escaped is at most six bytes, as in UTF-16 it is at
// most six units, and one that is not at most three.
size_t Utf8ObjectRoom(std::u16string_view record, const Split& split) {
    return ObjectRoom(record.size()) + kUtf8Room * split.repeat.size() +
           (split.event.HasDetails() ? kDetailsFrame : 0);
}

// The object of one record; out has room for ObjectRoom(record, split) units (UTF-16), or
// Utf8ObjectRoom(record, split) bytes (UTF-8).
template <typename Unit>
Unit* PutObject(Unit* out, std::u16string_view record, const Split& split, bool last) {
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
    out = PutText(out, split.repeat);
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

bool AppendEventObjectsUtf8(std::string& script, std::span<const std::u16string_view> records,
                            std::u16string_view separator, const CalendarRange& range) {
    size_t used = script.size();
    const bool repeats = WriteEventObjectsUtf8(script, used, records, separator, range);
    script.resize(used);
    return repeats;
}

bool WriteEventObjectsUtf8(std::string& buffer, size_t& used,
                           std::span<const std::u16string_view> records,
                           std::u16string_view separator, const CalendarRange& range) {
    return WriteEventObjectsUtf8(buffer, used, SplitRecords{records, separator, {}}, range);
}

bool WriteEventObjectsUtf8(std::string& buffer, size_t& used, const SplitRecords& records,
                           const CalendarRange& range) {
    std::string& script = buffer;
    bool repeats = false;
    for (size_t i = 0; i < records.size(); ++i) {
        const std::u16string_view record = records.records[i];
        const Split split = SplitObject(records(i), range);
        repeats = repeats || !split.repeat.empty();
        const size_t room = Utf8ObjectRoom(record, split);
        if (script.size() < used + room) script.resize(std::max(used + room, 2 * script.size()));
        char* const at = script.data() + used;
        used += static_cast<size_t>(PutObject(at, record, split, i + 1 == records.size()) - at);
    }
    return repeats;
}
