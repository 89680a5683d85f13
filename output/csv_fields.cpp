#include "output/csv_fields.h"

#include <optional>
#include <string>
#include <vector>

#include "calendar/event_record.h"
#include "platform/file_read.h"
#include "platform/unit_search.h"

namespace {

// The unit the fields of a file with quoted fields are joined at: no field keeps one.
constexpr char16_t kJoined = u'\x1f';

// What fgetcsv skips before a field's opening quote (C's isspace, the line ends aside).
bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\v' || c == u'\f'; }

// Whether a field of the line starts with a double quote after blanks.
bool OpensQuotedField(std::u16string_view line, char16_t separator) {
    const char16_t* const end = line.data() + line.size();
    if (FindUnit(line.data(), end, u'"') == end) return false;
    for (size_t at = 0;;) {
        while (at < line.size() && line[at] != separator && IsBlank(line[at])) ++at;
        if (at < line.size() && line[at] == u'"') return true;
        at = line.find(separator, at);
        if (at == std::u16string_view::npos) return false;
        ++at;
    }
}

// Reads one record of text (carriage returns taken out) from at, the first unit of its line
// that is no white space; at ends on the line feed that ends it, or at the text's end. The
// record's last field loses the white space after it, as every line of the file does.
std::vector<std::u16string> ReadRecord(std::u16string_view text, size_t& at, char16_t separator) {
    std::vector<std::u16string> fields;
    const size_t end = text.size();
    for (;;) {
        size_t look = at;
        while (look < end && text[look] != separator && IsBlank(text[look])) ++look;
        std::u16string field;
        size_t kept = 0;  // units of the field no trimming may take
        if (look < end && text[look] == u'"') {
            at = look + 1;
            bool closed = false;
            while (at < end) {
                const char16_t c = text[at];
                if (c == u'\\') {
                    field += c;
                    if (at + 1 < end) field += text[at + 1];
                    at += 2;
                } else if (c == u'"' && at + 1 < end && text[at + 1] == u'"') {
                    field += c;
                    at += 2;
                } else if (c == u'"') {
                    ++at;
                    closed = true;
                    break;
                } else {
                    field += c;
                    ++at;
                }
            }
            if (!closed) {
                fields.push_back(std::move(field));
                return fields;
            }
            kept = field.size();
        }
        while (at < end && text[at] != separator && text[at] != u'\n') field += text[at++];
        const bool last = at >= end || text[at] == u'\n';
        if (last)
            while (field.size() > kept && IsWhiteSpace(field.back())) field.pop_back();
        fields.push_back(std::move(field));
        if (last) return fields;
        ++at;  // past the separator
    }
}

// The details after the ninth field escape a separator with a backslash ("Gate\; 3"), as a
// file without quoted fields keeps them: a field split there is one again, and its escaped
// separators become plain ones, since the joined record is split at kJoined.
void MendDetails(std::vector<std::u16string>& fields, char16_t split) {
    for (size_t i = kEventRecordFieldCount; i < fields.size(); ++i) {
        std::u16string& field = fields[i];
        for (;;) {
            size_t slashes = 0;
            while (slashes < field.size() && field[field.size() - 1 - slashes] == u'\\') ++slashes;
            if (slashes % 2 == 0 || i + 1 >= fields.size()) break;
            field += split;
            field += fields[i + 1];
            fields.erase(fields.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        }
        std::u16string mended;
        for (size_t at = 0; at < field.size(); ++at) {
            if (field[at] == u'\\' && at + 1 < field.size() &&
                (field[at + 1] == u'\\' || field[at + 1] == split)) {
                if (field[at + 1] == u'\\') mended += u'\\';
                mended += field[++at];
            } else {
                mended += field[at];
            }
        }
        field = std::move(mended);
    }
}

}  // namespace

int ReadCsvRecords(const char16_t* path, std::u16string_view separator, FileLines& lines,
                   bool withNumbers) {
    std::optional<std::string> bytes = ReadWholeFile(CString(path));
    if (!bytes) {
        lines.lines.clear();
        lines.numbers.clear();
        lines.mended.clear();
        lines.separator = separator;
        return 0;
    }
    SplitCsvRecords(std::move(*bytes), separator, lines, withNumbers);
    return 1;
}

void SplitCsvRecords(std::string bytes, std::u16string_view separator, FileLines& lines,
                     bool withNumbers) {
    SplitFileLines(std::move(bytes), lines, withNumbers);
    lines.separator = separator;
    if (separator.size() != 1 || separator[0] >= 0x80 || separator[0] == u'"') return;
    const char16_t split = separator[0];
    bool quoted = false;
    for (std::u16string_view line : lines.lines)
        if ((quoted = OpensQuotedField(line, split))) break;
    if (!quoted) return;

    // Read again from the text: a quoted field may go on over line feeds and blank lines.
    std::u16string text(lines.text.view());
    std::erase(text, u'\r');
    lines.lines.clear();
    lines.numbers.clear();
    lines.mended.clear();
    lines.separator = std::u16string_view(&kJoined, 1);
    int number = 1;
    for (size_t at = 0; at < text.size();) {
        size_t feed = text.find(u'\n', at);
        if (feed == std::u16string::npos) feed = text.size();
        size_t first = at;
        while (first < feed && IsWhiteSpace(text[first])) ++first;
        if (first == feed) {  // a blank line is no record
            at = feed + 1;
            ++number;
            continue;
        }
        const int start = number;
        std::u16string_view plain(text.data() + first, feed - first);
        std::vector<std::u16string> fields;
        size_t next = first;
        if (OpensQuotedField(plain, split)) {
            fields = ReadRecord(text, next, split);
        } else {
            next = feed;
            while (!plain.empty() && IsWhiteSpace(plain.back())) plain.remove_suffix(1);
            for (size_t from = 0;;) {
                const size_t to = plain.find(split, from);
                fields.emplace_back(plain.substr(from, to - from));
                if (to == std::u16string_view::npos) break;
                from = to + 1;
            }
        }
        MendDetails(fields, split);
        std::u16string& record = lines.mended.emplace_back();
        for (size_t i = 0; i < fields.size(); ++i) {
            if (i) record += kJoined;
            std::erase(fields[i], kJoined);
            record += fields[i];
        }
        lines.lines.push_back(record);
        if (withNumbers) lines.numbers.push_back(start);
        for (size_t k = at; k < next && k < text.size(); ++k) number += text[k] == u'\n';
        at = next + 1;
        ++number;
    }
}
