// `swhost publish` of a project whose calendar holds 1,000 and 100,000 events, run as a user
// runs it, beside the floor of the same work: a program started the same way that reads the
// project file and writes every file the publish wrote (the same bytes), each flushed to the
// disk and renamed into place. The same I/O done inside this process, which starts nothing, is
// shown under the table. Also the publish's peak memory (its maximum resident set) against the
// size of the page it wrote, and `swhost info` (start, load the library, print) beside a C++
// hello started the same way. And the publish of a 50 MB local CSV file whose events nearly all
// wear colours of their own, report included, beside PHP making the events array of the same
// file (bench/support/csv_events.php, the same bytes as the library's) and beside the floor of
// that publish: a program that reads the file and writes what the publish wrote.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/extension.h"
#include "output/local_sources.h"
#include "support/flushed_write.h"
#include "support/side_by_side.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

// Runs the program with args, its output into output (thrown away when empty) and its report
// thrown away; its exit status, or -1.
int Spawn(std::vector<std::string> args, const fs::path& output = {}) {
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string out = output.empty() ? "/dev/null" : output.string();
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int status = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int waited = 0;
        if (waitpid(pid, &waited, 0) == pid && WIFEXITED(waited)) status = WEXITSTATUS(waited);
    }
    posix_spawn_file_actions_destroy(&actions);
    return status;
}

int Swhost(std::vector<std::string> args) {
    args.insert(args.begin(), DAYLOOM_SWHOST);
    return Spawn(std::move(args));
}

// swhost's peak resident set in bytes, measured by the small starter; 0 when it failed.
double SwhostPeakBytes(const fs::path& scratch, std::vector<std::string> args) {
    const fs::path file = scratch / "peak-kb";
    args.insert(args.begin(), {DAYLOOM_PEAK_MEMORY, file.string(), DAYLOOM_SWHOST});
    if (Spawn(std::move(args)) != 0) return 0;
    std::ifstream in(file);
    double kilobytes = 0;
    in >> kilobytes;
    return kilobytes * 1024;
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct Project {
    fs::path dir, project, site;
    std::vector<std::pair<fs::path, std::string>> written;  // what a publish wrote
    std::vector<std::string> floorArgs;  // io_floor's: the project, then each copy and its target
    double pageBytes = 0;
    bool ready = false;

    explicit Project(int events) {
        char pattern[] = "/tmp/dayloom-publish-bench-XXXXXX";
        dir = mkdtemp(pattern);
        project = dir / "project.swp";
        site = dir / "site";
        const char* shapes[] = {
            "Meeting %d|2024-03-12|10:30:00|2024-03-12|12:30:00|#3788d8",
            "All Day Event %d|2024-03-01||||#3788d8",
            "Click %d|2024-03-28||||#3788d8|https://www.example.org/",
            "Mom's party %d </script>|2024-03-09|16:00:00|||",
        };
        std::ofstream list(dir / "events.txt", std::ios::binary);
        for (int i = 0; i < events; ++i) {
            char line[128];
            list.write(line, std::snprintf(line, sizeof line, shapes[i % 4], i));
            list << '\n';
        }
        list.close();
        ready =
            Swhost({"new", project.string()}) == 0 &&
            Swhost({"set", project.string(), "events=@" + (dir / "events.txt").string()}) == 0 &&
            Swhost({"publish", project.string(), site.string()}) == 0;
        if (!ready) return;
        for (const auto& entry : fs::recursive_directory_iterator(site))
            if (entry.is_regular_file())
                written.emplace_back(entry.path(), ReadBytes(entry.path()));
        floorArgs = {DAYLOOM_IO_FLOOR, project.string()};
        for (const auto& [path, bytes] : written) {
            const fs::path copy = dir / ("written-" + std::to_string(floorArgs.size()));
            std::ofstream(copy, std::ios::binary) << bytes;
            floorArgs.insert(floorArgs.end(), {copy.string(), path.string()});
        }
        // A calendar of many events is range-loaded: its events are in the month files.
        pageBytes = static_cast<double>(fs::file_size(site / "index.html"));
        std::error_code none;
        for (const auto& entry : fs::directory_iterator(site / "dayloom1-events", none))
            pageBytes += static_cast<double>(entry.file_size());
    }
    ~Project() {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
};

// A local CSV file of 50 MB, its events spread over March 2024, each in a colour of its own
// (as many as the file has lines, nearly all distinct), every tenth title with an accent.
struct CsvProject {
    fs::path dir, csv, project, site;
    std::vector<std::string> floorArgs;  // io_floor's: the file, then each copy and its target
    bool ready = false;
    std::string problem;  // why it is not

    CsvProject() {
        char pattern[] = "/tmp/dayloom-csv-publish-bench-XXXXXX";
        dir = mkdtemp(pattern);
        csv = dir / "events.csv";
        project = dir / "project.swp";
        site = dir / "site";
        {
            std::ofstream out(csv, std::ios::binary);
            size_t bytes = 0;
            for (size_t i = 0; bytes < (50u << 20); ++i) {
                const unsigned color = static_cast<unsigned>((i * 2654435761u) & 0xFFFFFF);
                char line[256];
                const int n = std::snprintf(
                    line, sizeof line,
                    "%s %zu;2024-03-%02zu;%02zu:30:00;2024-03-%02zu;%02zu:45:00;#%06x;"
                    "https://example.org/events/%zu\r\n",
                    i % 10 ? "Meeting" : "Caf\xC3\xA9 M\xC3\xBCller", i, i % 28 + 1, i % 24,
                    i % 28 + 1, i % 24, color, i);
                out.write(line, n);
                bytes += static_cast<size_t>(n);
            }
        }
        if (Swhost({"new", project.string()}) != 0 ||
            Swhost({"set", project.string(), "dataSource=0", "localFilePath=" + csv.string(),
                    "csvSeparator=;"}) != 0 ||
            Swhost({"publish", project.string(), site.string()}) != 0) {
            problem = "swhost could not make and publish the project";
            return;
        }
        floorArgs = {DAYLOOM_IO_FLOOR, csv.string()};
        for (const auto& entry : fs::recursive_directory_iterator(site)) {
            if (!entry.is_regular_file()) continue;
            const fs::path copy = dir / ("written-" + std::to_string(floorArgs.size()));
            fs::copy_file(entry.path(), copy);
            floorArgs.insert(floorArgs.end(), {copy.string(), entry.path().string()});
        }
        // The PHP must make what the library makes of the file: the page's events array.
        CSitewrightExtension calendar;
        calendar.dataSource = CsvLocal;
        calendar.csvSeparator = CString(u";");
        calendar.localFilePath = CString::FromUtf8(csv.string());
        CString ours;
        AppendLocalEvents(calendar, ours);
        const fs::path made = dir / "php-events.js";
        if (Spawn(PhpArgs(), made) != 0 || ReadBytes(made) != ours.ToUtf8()) {
            problem = "the PHP does not make the same bytes";
            return;
        }
        fs::remove(made);
        ready = true;
    }
    ~CsvProject() {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
    std::vector<std::string> PhpArgs() const {
        return {DAYLOOM_PHP, "-d", "memory_limit=-1", DAYLOOM_CSV_EVENTS_PHP, csv.string(), ";"};
    }
};

void BM_CsvPublish(benchmark::State& state) {
    static CsvProject project;
    if (!project.ready) {
        state.SkipWithError(project.problem.c_str());
        return;
    }
    bool failed = false;
    side_by_side::Sides(
        state,
        {{"csv publish",
          [&] {
              failed = failed ||
                       Swhost({"publish", project.project.string(), project.site.string()}) != 0;
          }},
         {"csv php", [&] { failed = failed || Spawn(project.PhpArgs()) != 0; }},
         {"csv floor", [&] { failed = failed || Spawn(project.floorArgs) != 0; }}});
    if (failed) state.SkipWithError("swhost publish, the PHP or the floor failed");
}
BENCHMARK(BM_CsvPublish)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

Project& TheProject(int events) {
    static std::map<int, std::unique_ptr<Project>> projects;
    auto& project = projects[events];
    if (!project) project = std::make_unique<Project>(events);
    return *project;
}

// Reading the project and writing the files as a save does, without anything in between and
// without starting a program.
void IoInProcess(const Project& project) {
    benchmark::DoNotOptimize(ReadBytes(project.project).size());
    for (const auto& [path, bytes] : project.written)
        if (!WriteFlushed(path.string(), bytes)) std::abort();
}

void BM_Publish(benchmark::State& state) {
    const int events = static_cast<int>(state.range(0));
    Project& project = TheProject(events);
    if (!project.ready) {
        state.SkipWithError("swhost could not make and publish the project");
        return;
    }
    const std::string name = std::to_string(events);
    bool failed = false;
    side_by_side::Sides(state, {{"publish " + name,
                                 [&] {
                                     failed = failed || Swhost({"publish", project.project.string(),
                                                                project.site.string()}) != 0;
                                 }},
                                {"floor " + name,
                                 [&] { failed = failed || Spawn(project.floorArgs) != 0; }},
                                {"in process " + name, [&] { IoInProcess(project); }}});
    if (failed) state.SkipWithError("swhost publish or the floor failed");
}
BENCHMARK(BM_Publish)
    ->Arg(1000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(15);

// A program that only starts: what starting any C++ program costs here.
void BM_Info(benchmark::State& state) {
    bool failed = false;
    side_by_side::Sides(state,
                        {{"info", [&] { failed = failed || Swhost({"info"}) != 0; }},
                         {"hello", [&] { failed = failed || Spawn({DAYLOOM_HELLO}) != 0; }}});
    if (failed) state.SkipWithError("swhost info or the hello failed");
}
BENCHMARK(BM_Info)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(41);

}  // namespace

int main(int argc, char** argv) {
    return side_by_side::Main(argc, argv, [] {
        side_by_side::CompareTimes("swhost info", "info", "hello", "a C++ hello", 3.0);
        for (const char* events : {"1000", "100000"}) {
            side_by_side::CompareTimes(std::string("swhost publish, ") + events + " events",
                                       std::string("publish ") + events,
                                       std::string("floor ") + events,
                                       "started, read project + write, fsync, rename",
                                       std::string(events) == "1000" ? 2.0 : 1.5);
            const double inProcess = side_by_side::Median(std::string("in process ") + events);
            if (inProcess == 0) continue;  // not run (a filter left it out)
            char note[160];
            std::snprintf(note, sizeof note,
                          "The floor's I/O for %s events, in this process (no start): %.2f ms.",
                          events, inProcess * 1e3);
            side_by_side::Note(note);
        }
        side_by_side::CompareTimes("swhost publish, 50 MB local CSV, report included",
                                   "csv publish", "csv php",
                                   "lean PHP read, same file to the events array", 0.2);
        side_by_side::CompareTimes("swhost publish, 50 MB local CSV, report included",
                                   "csv publish", "csv floor",
                                   "started, read the file + write, fsync, rename", 0);
        side_by_side::CompareTimes("the floor of that publish", "csv floor", "csv php",
                                   "lean PHP read, same file to the events array", 0.2);
        Project& project = TheProject(100000);
        if (!project.ready) return;
        double peak = 0;
        for (int run = 0; run < 3; ++run) {
            const double bytes = SwhostPeakBytes(
                project.dir, {"publish", project.project.string(), project.site.string()});
            if (peak == 0 || (bytes > 0 && bytes < peak)) peak = bytes;
        }
        constexpr double kMB = 1 << 20;
        side_by_side::CompareValues("swhost publish, 100000 events: peak memory", peak / kMB,
                                    "the page and its month files", project.pageBytes / kMB, "MB",
                                    2.0);
        char note[160];
        std::snprintf(note, sizeof note,
                      "A swhost that only loads the library ('swhost info') peaks at %.1f MB.",
                      SwhostPeakBytes(project.dir, {"info"}) / kMB);
        side_by_side::Note(note);
    });
}
