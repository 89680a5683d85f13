// A 50 MB CSV file of events read while the page is generated (the events array of the local
// CSV source), beside a plain C++ pipeline that makes the same text (read, split, trim, decode
// and escape into one buffer allocated once), and beside PHP making the same bytes from the same
// file (bench/support/csv_events.php, run by php-cli), timed on the wall clock.
#include <fcntl.h>
#include <unistd.h>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "core/extension.h"
#include "output/local_sources.h"
#include "resources/resource_table.h"
#include "support/side_by_side.h"

namespace {

constexpr size_t kFileBytes = 50u << 20;

struct CsvFile {
    std::filesystem::path dir;
    std::filesystem::path csv;
    size_t bytes = 0;

    CsvFile() {
        char pattern[] = "/tmp/dayloom-bench-XXXXXX";
        dir = mkdtemp(pattern);
        csv = dir / "events.csv";
        std::ofstream out(csv, std::ios::binary);
        for (size_t i = 0; bytes < kFileBytes; ++i) {
            const int day = static_cast<int>(i % 28) + 1;
            char buffer[256];
            // Every tenth title has an accent, so the UTF-8 path is taken as in real files.
            int n = std::snprintf(
                buffer, sizeof buffer,
                "%s %zu;2024-03-%02d;%02zu:30:00;2024-03-%02d;%02zu:45:00;#3788d8;"
                "https://example.org/events/%zu\r\n",
                i % 10 ? "Meeting" : "Caf\xC3\xA9 M\xC3\xBCller", i, day, i % 24, day, i % 24, i);
            out.write(buffer, n);
            bytes += static_cast<size_t>(n);
        }
    }
    ~CsvFile() {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
};

const CsvFile& File() {
    static const CsvFile file;
    return file;
}

CString Path(const std::filesystem::path& path) { return CString::FromUtf8(path.string()); }

// ---- the plain pipeline ----

// The file's bytes; padding more bytes of the string's memory stay readable behind them.
std::string ReadAll(const char* path, size_t padding = 0) {
    std::string bytes;
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return bytes;
    bytes.resize(static_cast<size_t>(lseek(fd, 0, SEEK_END)) + padding);
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t got = pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (got <= 0) break;
        done += static_cast<size_t>(got);
    }
    bytes.resize(done);  // a shrink keeps the padding's memory, zero-filled by the resize
    close(fd);
    return bytes;
}

// UTF-8 to UTF-16 into a buffer sized once, runs of ASCII eight bytes at a time.
bool Blank(char ch) { return ch == ' ' || (ch >= 0x09 && ch <= 0x0D); }

// The escape of each byte below 0x80 that has one.
constexpr std::array<const char16_t*, 128> kEscapes = [] {
    std::array<const char16_t*, 128> escapes{};
    escapes['\\'] = u"\\\\";
    escapes['\''] = u"\\'";
    escapes['"'] = u"\\\"";
    escapes['\r'] = u"\\r";
    escapes['\n'] = u"\\n";
    escapes['<'] = u"\\x3C";
    return escapes;
}();

// The script text, written through a pointer into a buffer that holds the most any file of
// that many bytes and lines can make. The buffer is kept from one run to the next, so the
// pipeline touches no fresh memory.
struct Script {
    char16_t* units = nullptr;
    size_t size = 0;
    std::u16string_view view() const { return {units, size}; }
};

char16_t* KeptBuffer(size_t units) {
    static std::unique_ptr<char16_t[]> buffer;
    static size_t capacity = 0;
    if (units > capacity) buffer.reset(new char16_t[capacity = units]);
    return buffer.get();
}

class Writer {
public:
    explicit Writer(char16_t* out) : out_(out) {}
    char16_t* end() const { return out_; }

    template <size_t N>
    void Text(const char16_t (&text)[N]) {
        std::memcpy(out_, text, (N - 1) * sizeof(char16_t));
        out_ += N - 1;
    }
    // A field's UTF-8 bytes as UTF-16, escaped for a single-quoted string.
    void Field(std::string_view bytes) {
        const unsigned char* in = reinterpret_cast<const unsigned char*>(bytes.data());
        const unsigned char* const end = in + bytes.size();
        while (in < end) {
#ifdef __SSE2__
            // Sixteen bytes at a time (the file is padded, so reading past the field is
            // safe): the plain ones before the first to escape or decode are widened at once.
            {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
                __m128i special = _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\\')),
                                               _mm_cmpeq_epi8(v, _mm_set1_epi8('\'')));
                special = _mm_or_si128(special, _mm_cmpeq_epi8(v, _mm_set1_epi8('"')));
                special = _mm_or_si128(special, _mm_cmpeq_epi8(v, _mm_set1_epi8('\r')));
                special = _mm_or_si128(special, _mm_cmpeq_epi8(v, _mm_set1_epi8('\n')));
                special = _mm_or_si128(special, _mm_cmpeq_epi8(v, _mm_set1_epi8('<')));
                const size_t left = static_cast<size_t>(end - in);
                const unsigned mask =
                    static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(special, v))) |
                    (left < 16 ? ~0u << left : 0u);
                const size_t plain = mask ? static_cast<size_t>(__builtin_ctz(mask)) : 16;
                const __m128i zero = _mm_setzero_si128();
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out_), _mm_unpacklo_epi8(v, zero));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out_ + 8), _mm_unpackhi_epi8(v, zero));
                in += plain;
                out_ += plain;
                if (in >= end) break;
                if (plain == 16) continue;
            }
#endif
            const unsigned char c = *in;
            if (c < 0x80) {
                if (const char16_t* escape = kEscapes[c])
                    while (*escape) *out_++ = *escape++;
                else
                    *out_++ = c;
                ++in;
                continue;
            }
            char32_t code = c & 0x1F;
            size_t length = 2;
            if (c >= 0xF0) {
                code = c & 0x07;
                length = 4;
            } else if (c >= 0xE0) {
                code = c & 0x0F;
                length = 3;
            }
            for (size_t k = 1; k < length && in + k < end; ++k) code = code << 6 | (in[k] & 0x3F);
            in += length;
            if (code < 0x10000) {
                *out_++ = static_cast<char16_t>(code);
            } else {
                *out_++ = static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
                *out_++ = static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
            }
        }
    }

private:
    char16_t* out_;
};

void Event(Writer& out, std::string_view line, bool last) {
    // One pass over the line for its separators: the fields are short.
    std::string_view field[7];
    size_t count = 0, start = 0;
    for (size_t i = 0; i < line.size() && count < 6; ++i)
        if (line[i] == ';') field[count++] = line.substr(start, i - start), start = i + 1;
    if (count < 7) {
        const size_t stop = count == 6 ? line.find(';', start) : std::string_view::npos;
        field[count] = line.substr(start, stop == std::string_view::npos ? stop : stop - start);
    }
    out.Text(u"      {\r\n         title: '");
    out.Field(field[0]);
    out.Text(u"',\r\n");
    if (!field[5].empty()) {
        out.Text(u"         color: '");
        out.Field(field[5]);
        out.Text(u"',\r\n");
    }
    out.Text(u"         start: '");
    out.Field(field[1]);
    if (!field[2].empty()) out.Text(u"T"), out.Field(field[2]);
    if (!field[3].empty() || !field[4].empty()) {
        out.Text(u"',\r\n         end: '");
        out.Field(field[3]);
        if (!field[4].empty()) out.Text(u"T"), out.Field(field[4]);
    }
    if (!field[6].empty() && field[6].substr(0, 11) != "javascript:") {
        out.Text(u"',\r\n         url: '");
        out.Field(field[6]);
    }
    if (last)
        out.Text(u"'\r\n      }\r\n");
    else
        out.Text(u"'\r\n      },\r\n");
}

// Splits the file's bytes into lines (memchr) and fields and writes each field decoded and
// escaped at once, into the kept buffer.
Script PlainPipeline(const char* path) {
    const std::string bytes = ReadAll(path, 16);
    const size_t lines = static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
    // Each byte gives at most four units ("\x3C"), each line at most the fixed text around
    // its seven fields.
    Script script{KeptBuffer(32 + bytes.size() * 4 + lines * 160)};
    Writer out(script.units);
    out.Text(u"   var events = [\r\n");
    std::string_view rest = bytes, pending;
    for (;;) {
        const void* at = std::memchr(rest.data(), '\n', rest.size());
        const size_t end =
            at ? static_cast<size_t>(static_cast<const char*>(at) - rest.data()) : rest.size();
        std::string_view line = rest.substr(0, end);
        while (!line.empty() && Blank(line.front())) line.remove_prefix(1);
        while (!line.empty() && Blank(line.back())) line.remove_suffix(1);
        if (!line.empty()) {
            if (!pending.empty()) Event(out, pending, false);
            pending = line;
        }
        if (!at) break;
        rest.remove_prefix(end + 1);
    }
    if (!pending.empty()) Event(out, pending, true);
    out.Text(u"      ];\r\n");
    script.size = static_cast<size_t>(out.end() - script.units);
    return script;
}

// ---- the benchmarks ----

CSitewrightExtension& LocalCalendar() {
    static CSitewrightExtension calendar;
    calendar.dataSource = CsvLocal;
    calendar.csvSeparator = CString(u";");
    calendar.localFilePath = Path(File().csv);
    return calendar;
}

void BM_LocalCsv(benchmark::State& state) {
    CSitewrightExtension& calendar = LocalCalendar();
    const std::string path = File().csv.string();
    CString ours;
    AppendLocalEvents(calendar, ours);
    if (ours.view() != PlainPipeline(path.c_str()).view()) {
        state.SkipWithError("the plain pipeline does not make the same text");
        return;
    }
    side_by_side::Sides(state, {{"ours",
                                 [&] {
                                     CString script;
                                     AppendLocalEvents(calendar, script);
                                     benchmark::DoNotOptimize(script.GetLength());
                                 }},
                                {"plain", [&] {
                                     Script script = PlainPipeline(path.c_str());
                                     benchmark::DoNotOptimize(script.size);
                                 }}});
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * File().bytes));
}

// The same events array made by PHP (bench/support/csv_events.php) from the same file, run by
// php-cli as a publish step would run it; its bytes are checked against ours first. Ours runs
// in turns with it here too, so that both sides of the row see the machine as it was.
void BM_PhpSameBytes(benchmark::State& state) {
    if (std::system("php -v > /dev/null 2>&1") != 0) {
        state.SkipWithError("php is not installed");
        return;
    }
    const std::filesystem::path made = File().dir / "php-events.js";
    const std::string command =
        "php -d memory_limit=-1 '" DAYLOOM_CSV_EVENTS_PHP "' '" + File().csv.string() + "' ';' > ";
    CString ours;
    AppendLocalEvents(LocalCalendar(), ours);
    if (std::system((command + "'" + made.string() + "'").c_str()) != 0 ||
        ReadAll(made.c_str()) != ours.ToUtf8()) {
        state.SkipWithError("the PHP does not make the same bytes");
        return;
    }
    bool failed = false;
    side_by_side::Sides(
        state,
        {{"ours beside php",
          [&] {
              CString script;
              AppendLocalEvents(LocalCalendar(), script);
              benchmark::DoNotOptimize(script.GetLength());
          }},
         {"php", [&] { failed = failed || std::system((command + "/dev/null").c_str()) != 0; }}});
    if (failed) state.SkipWithError("php failed");
}

BENCHMARK(BM_LocalCsv)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);
BENCHMARK(BM_PhpSameBytes)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(21);

}  // namespace

int main(int argc, char** argv) {
    RegisterResourceTable(DayloomResources());
    return side_by_side::Main(argc, argv, [] {
        side_by_side::CompareTimes("local CSV, 50 MB, to the events array", "ours", "plain",
                                   "plain C++, same text", 1.3);
        side_by_side::CompareTimes("local CSV, 50 MB, to the events array", "ours beside php", "php",
                                   "PHP, same file to the same bytes", 0.1);
    });
}
