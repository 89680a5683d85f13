/*
 * Times the sides of a benchmark in turns and prints how their medians compare. Sides files the
 * seconds of every run under the side's name in Kept; after all benchmarks have run, Main calls
 * the compare callback, whose CompareTimes and CompareValues calls turn figures into Rows, and
 * then prints those rows and the Notes. The three stores last for the whole process and have no
 * lock, so they are to be used from one thread.
 */
#include "side_by_side.h"

#include <malloc.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <map>
#include <vector>

namespace side_by_side {

namespace {

// Runs add up over every call of a benchmark function, so the shorter trial calls the library
// makes to settle the iteration count enter the median too.
std::map<std::string, std::vector<double>>& Kept() {
    static std::map<std::string, std::vector<double>> kept;
    return kept;
}

// The goal of a row that is shown for what it tells, with no goal of its own.
constexpr const char* kShown = "shown";

struct Row {
    std::string path, ours, baseline, ratio, goal;
    bool met;
};

const char* Status(const Row& row) {
    if (row.goal == kShown) return "";
    return row.ratio == "-" ? "not run" : row.met ? "met" : "MISSED";
}

std::vector<Row>& Rows() {
    static std::vector<Row> rows;
    return rows;
}

std::vector<std::string>& Notes() {
    static std::vector<std::string> notes;
    return notes;
}

std::string Format(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Milliseconds with three significant digits or so.
std::string Milliseconds(double seconds) {
    const double ms = seconds * 1e3;
    // The digits after the point shrink as the value grows: 0.0000052 s gives "5.20 us", 0.00005 s
    // gives "50.0 us" and 0.0123 s gives "12.3 ms".
    if (ms < 1) return Format(ms < 0.01 ? "%.2f us" : ms < 0.1 ? "%.1f us" : "%.0f us", ms * 1e3);
    return Format(ms < 10 ? "%.2f ms" : ms < 100 ? "%.1f ms" : "%.0f ms", ms);
}

// A ratio below 1 also gets its inverse: 0.25 becomes "0.25x (4.0x faster)".
std::string Ratio(double ratio) {
    std::string text = Format(ratio < 10 ? "%.2fx" : "%.1fx", ratio);
    if (ratio > 0 && ratio < 1) text += Format(" (%.1fx faster)", 1 / ratio);
    return text;
}

// A ratio of 0 means that a figure is missing; the row then shows "-" and cannot be met.
void AddRow(const std::string& path, const std::string& ours, const std::string& baseline,
            double ratio, double maxRatio) {
    const bool met = ratio > 0 && ratio <= maxRatio;
    std::string goal = "at most " + Format(maxRatio < 10 ? "%.2gx" : "%.0fx", maxRatio);
    if (maxRatio < 1) goal += Format(" (%.0fx faster)", 1 / maxRatio);
    if (maxRatio <= 0) goal = kShown;
    Rows().push_back({path, ours, baseline, ratio > 0 ? Ratio(ratio) : "-", goal, met});
}

}  // namespace

double Seconds(const std::function<void()>& body) {
    const auto start = std::chrono::steady_clock::now();
    body();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Keep(const std::string& name, double seconds) { Kept()[name].push_back(seconds); }

double Median(const std::string& name) {
    auto it = Kept().find(name);
    if (it == Kept().end() || it->second.empty()) return 0;
    // A copy, since nth_element reorders what it works on. For an even count the lower middle is
    // the largest value left of the upper one: 4, 1, 3, 2 gives an upper of 3, a lower of 2 and a
    // median of 2.5.
    std::vector<double> runs = it->second;
    const size_t middle = runs.size() / 2;
    std::nth_element(runs.begin(), runs.begin() + static_cast<long>(middle), runs.end());
    if (runs.size() % 2) return runs[middle];
    const double upper = runs[middle];
    return (*std::max_element(runs.begin(), runs.begin() + static_cast<long>(middle)) + upper) / 2;
}

// Needs at least one side, as the first one's time is reported for the iteration.
void Sides(benchmark::State& state, const std::vector<Side>& sides) {
    bool forward = true;
    std::vector<double> seconds(sides.size());
    for (auto _ : state) {
        for (size_t k = 0; k < sides.size(); ++k) {
            // Turning the order round shares out the effect of running first or last; with three
            // sides the second stays in the middle.
            const size_t i = forward ? k : sides.size() - 1 - k;
            seconds[i] = Seconds(sides[i].run);
        }
        forward = !forward;
        for (size_t i = 0; i < sides.size(); ++i) Keep(sides[i].name, seconds[i]);
        state.SetIterationTime(seconds[0]);
    }
}

void CompareTimes(const std::string& path, const std::string& ours, const std::string& baseline,
                  const std::string& baselineLabel, double maxRatio) {
    // A name without runs, as when a command-line filter skipped its benchmark, has a median of 0;
    // it prints as "-" and the row reads "not run".
    const double a = Median(ours), b = Median(baseline);
    AddRow(path, a > 0 ? Milliseconds(a) : "-",
           baselineLabel + ": " + (b > 0 ? Milliseconds(b) : "-"), a > 0 && b > 0 ? a / b : 0,
           maxRatio);
}

void CompareValues(const std::string& path, double ours, const std::string& baselineLabel,
                   double baseline, const std::string& unit, double maxRatio) {
    AddRow(path, Format("%.1f ", ours) + unit,
           baselineLabel + ": " + Format("%.1f ", baseline) + unit,
           ours > 0 && baseline > 0 ? ours / baseline : 0, maxRatio);
}

void Note(const std::string& text) { Notes().push_back(text); }

int Main(int argc, char** argv, const std::function<void()>& compare) {
    // Memory once obtained stays with the process, for ours and the baselines alike.
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, INT_MAX);
    // Initialize takes the flags it knows out of argv, so anything left over is an error and ends
    // the program before a benchmark runs.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Must follow the runs, because the medians are computed at the moment a row is added.
    compare();

    std::printf("\n%-44s %-12s %-46s %-22s %-26s %s\n", "path", "ours", "baseline (same run)",
                "ours / baseline", "goal", "");
    for (const Row& row : Rows())
        std::printf("%-44s %-12s %-46s %-22s %-26s %s\n", row.path.c_str(), row.ours.c_str(),
                    row.baseline.c_str(), row.ratio.c_str(), row.goal.c_str(), Status(row));
    for (const std::string& note : Notes()) std::printf("%s\n", note.c_str());
    for (const Row& row : Rows())
        std::printf("figure|%s|%s|%s|%s|%s|%s\n", row.path.c_str(), row.ours.c_str(),
                    row.baseline.c_str(), row.ratio.c_str(), row.goal.c_str(), Status(row));
    for (const std::string& note : Notes()) std::printf("note|%s\n", note.c_str());
    return 0;
}

}  // namespace side_by_side
