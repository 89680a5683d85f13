// A 50 MB CSV file of events read while the page is generated, beside the same file
// read by the PHP the server-side CSV source generates (fgetcsv and json_encode).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/extension.h"
#include "output/local_sources.h"
#include "output/text_lines.h"
#include "resources/resource_table.h"

namespace {

constexpr size_t kFileBytes = 50u << 20;

struct CsvFile {
    std::filesystem::path dir;
    std::filesystem::path csv;
    std::filesystem::path php;
    size_t bytes = 0;

    CsvFile() {
        char pattern[] = "/tmp/dayloom-bench-XXXXXX";
        dir = mkdtemp(pattern);
        csv = dir / "events.csv";
        std::ofstream out(csv, std::ios::binary);
        std::string line;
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

// Seconds per iteration of each case, for the ratio printed at the end.
double readSeconds = 0, appendSeconds = 0, phpSeconds = 0;

template <typename Body>
void Timed(benchmark::State& state, double& seconds, Body body) {
    double total = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        body();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    seconds = total / static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * File().bytes));
}

void BM_ReadTextLines(benchmark::State& state) {
    const CString path = Path(File().csv);
    Timed(state, readSeconds, [&] {
        CStringArray lines;
        benchmark::DoNotOptimize(ReadTextLines(path, lines));
        benchmark::DoNotOptimize(lines.GetSize());
    });
}

void BM_AppendLocalEvents(benchmark::State& state) {
    CSitewrightExtension calendar;
    calendar.dataSource = CsvLocal;
    calendar.localFilePath = Path(File().csv);
    Timed(state, appendSeconds, [&] {
        CString script;
        AppendLocalEvents(calendar, script);
        benchmark::DoNotOptimize(script.GetLength());
    });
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
    std::string command = "php -d memory_limit=-1 ";
    command += page.string();
    command += " > /dev/null";
    bool failed = false;
    Timed(state, phpSeconds, [&] { failed = failed || std::system(command.c_str()) != 0; });
    if (failed) state.SkipWithError("php failed on the generated page");
}

BENCHMARK(BM_ReadTextLines)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_AppendLocalEvents)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_PhpFgetcsvJsonEncode)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    RegisterResourceTable(DayloomResources());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const double mb = static_cast<double>(File().bytes) / (1 << 20);
    if (readSeconds > 0) std::printf("ReadTextLines:        %8.1f MB/s\n", mb / readSeconds);
    if (appendSeconds > 0) std::printf("AppendLocalEvents:    %8.1f MB/s\n", mb / appendSeconds);
    if (phpSeconds > 0) std::printf("php fgetcsv+json:     %8.1f MB/s\n", mb / phpSeconds);
    if (appendSeconds > 0 && phpSeconds > 0)
        std::printf("AppendLocalEvents is %.2f x the speed of the PHP reader\n",
                    phpSeconds / appendSeconds);
    return 0;
}
