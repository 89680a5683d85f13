// A 50 MB CSV file of events read while the page is generated (the events array of the local
// CSV source), beside a plain C++ pipeline that makes the same text (read, decode, split, trim,
// escape into one reserved buffer), and beside the PHP the server-side CSV source publishes
// (fgetcsv and json_encode) run by php-cli on the same file, timed on the wall clock.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

std::string ReadAll(const char* path) {
    std::string bytes;
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return bytes;
    bytes.resize(static_cast<size_t>(lseek(fd, 0, SEEK_END)));
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t got = pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (got <= 0) break;
        done += static_cast<size_t>(got);
    }
    bytes.resize(done);
    close(fd);
    return bytes;
}

std::u16string DecodeUtf8(std::string_view bytes) {
    std::u16string text;
    text.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size();) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        char32_t code = c;
        size_t length = 1;
        if (c >= 0xF0) {
            code = c & 0x07;
            length = 4;
        } else if (c >= 0xE0) {
            code = c & 0x0F;
            length = 3;
        } else if (c >= 0xC0) {
            code = c & 0x1F;
            length = 2;
        }
        for (size_t k = 1; k < length && i + k < bytes.size(); ++k)
            code = code << 6 | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
        i += length;
        if (code < 0x10000) {
            text += static_cast<char16_t>(code);
        } else {
            text += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
            text += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        }
    }
    return text;
}

bool Blank(char16_t ch) { return ch == u' ' || (ch >= 0x09 && ch <= 0x0D); }

void Escaped(std::u16string& out, std::u16string_view value) {
    size_t plain = 0;
    for (size_t i = 0; i < value.size(); ++i) {
        const char16_t ch = value[i];
        const char16_t* escape = ch == u'\\'   ? u"\\\\"
                                 : ch == u'\'' ? u"\\'"
                                 : ch == u'"'  ? u"\\\""
                                 : ch == u'\r' ? u"\\r"
                                 : ch == u'\n' ? u"\\n"
                                 : ch == u'<'  ? u"\\x3C"
                                               : nullptr;
        if (!escape) continue;
        out.append(value.substr(plain, i - plain));
        out += escape;
        plain = i + 1;
    }
    out.append(value.substr(plain));
}

void Event(std::u16string& out, std::u16string_view line, bool last) {
    std::u16string_view field[7];
    for (std::u16string_view& f : field) {
        const size_t end = line.find(u';');
        f = line.substr(0, end);
        if (end == std::u16string_view::npos) break;
        line.remove_prefix(end + 1);
    }
    out += u"      {\r\n         title: '";
    Escaped(out, field[0]);
    out += u"',\r\n";
    if (!field[5].empty()) {
        out += u"         color: '";
        Escaped(out, field[5]);
        out += u"',\r\n";
    }
    out += u"         start: '";
    Escaped(out, field[1]);
    if (!field[2].empty()) out += u'T', Escaped(out, field[2]);
    if (!field[3].empty() || !field[4].empty()) {
        out += u"',\r\n         end: '";
        Escaped(out, field[3]);
        if (!field[4].empty()) out += u'T', Escaped(out, field[4]);
    }
    if (!field[6].empty() && field[6].substr(0, 11) != u"javascript:") {
        out += u"',\r\n         url: '";
        Escaped(out, field[6]);
    }
    out += last ? u"'\r\n      }\r\n" : u"'\r\n      },\r\n";
}

std::u16string PlainPipeline(const char* path) {
    const std::u16string text = DecodeUtf8(ReadAll(path));
    std::u16string out;
    out.reserve(text.size() * 3);
    out += u"   var events = [\r\n";
    std::u16string_view rest = text, pending;
    for (;;) {
        const size_t end = rest.find(u'\n');
        std::u16string_view line = rest.substr(0, end);
        while (!line.empty() && Blank(line.front())) line.remove_prefix(1);
        while (!line.empty() && Blank(line.back())) line.remove_suffix(1);
        if (!line.empty()) {
            if (!pending.empty()) Event(out, pending, false);
            pending = line;
        }
        if (end == std::u16string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    if (!pending.empty()) Event(out, pending, true);
    out += u"      ];\r\n";
    return out;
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
    if (ours.str() != PlainPipeline(path.c_str())) {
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
                                     std::u16string script = PlainPipeline(path.c_str());
                                     benchmark::DoNotOptimize(script.size());
                                 }}});
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * File().bytes));
}

// The page the server-side CSV source publishes, run by php-cli on the same file.
void BM_PhpFgetcsvJsonEncode(benchmark::State& state) {
    if (std::system("php -v > /dev/null 2>&1") != 0) {
        state.SkipWithError("php is not installed");
        return;
    }
    CSitewrightExtension calendar;
    calendar.dataSource = CsvOnline;
    calendar.onlineFilePath = Path(File().csv);
    calendar.csvSeparator = CString(u";");
    const std::filesystem::path page = File().dir / "index.php";
    std::ofstream(page, std::ios::binary) << calendar.GetHeaderHtml().ToUtf8();
    const std::string command = "php -d memory_limit=-1 " + page.string() + " > /dev/null";
    bool failed = false;
    side_by_side::Sides(state,
                        {{"php", [&] { failed = failed || std::system(command.c_str()) != 0; }}});
    if (failed) state.SkipWithError("php failed on the generated page");
}

BENCHMARK(BM_LocalCsv)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(6);
BENCHMARK(BM_PhpFgetcsvJsonEncode)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    RegisterResourceTable(DayloomResources());
    return side_by_side::Main(argc, argv, [] {
        side_by_side::CompareTimes("local CSV, 50 MB, to the events array", "ours", "plain",
                                   "plain C++, same text", 1.3);
        side_by_side::CompareTimes("local CSV, 50 MB, to the events array", "ours", "php",
                                   "PHP fgetcsv + json_encode", 0.1);
    });
}
