// `swhost publish` of a project whose calendar holds 1,000 and 100,000 events, run as a user
// runs it, beside the floor of the same work: a program started the same way that reads the
// project file and writes every file the publish wrote (the same bytes), each flushed to the
// disk and renamed into place. The same I/O done inside this process, which starts nothing, is
// shown under the table. Also the publish's peak memory (its maximum resident set) against the
// size of the page it wrote, and `swhost info` (start, load the library, print) beside a C++
// hello started the same way.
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

#include "support/flushed_write.h"
#include "support/side_by_side.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

// Runs the program with args, its output and its report thrown away; its exit status, or -1.
int Spawn(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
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
