// Figures of one run, side by side: each path and its baseline run in turns in the same
// process, every side's figure is the median of its iterations (so one slow or one lucky run
// moves neither side), and the run ends with a table of each path
// against its baseline, the ratio and the goal. Every row of that table is also printed as a
// line "figure|path|ours|baseline|ratio|goal|met or MISSED", which scripts/bench.sh collects
// from all benchmarks.
//
// The whole process runs with glibc keeping the memory it has (no trimming, no mmap), so
// neither side pays for memory that the allocator gave back after the other side's run.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace side_by_side {

// Seconds of one run of body on the wall clock.
double Seconds(const std::function<void()>& body);

// Records the seconds of one run under name.
void Keep(const std::string& name, double seconds);
// The median of the seconds recorded under name; 0 when none was.
double Median(const std::string& name);

struct Side {
    std::string name;
    std::function<void()> run;
};

// Each iteration runs every side, the first (ours) first in one iteration and last in the
// next, records each run under its side's name and reports the first side's time as the
// iteration's (manual) time. Give an odd number of iterations, enough that the medians of two
// runs of the benchmark agree on met or missed.
void Sides(benchmark::State& state, const std::vector<Side>& sides);

// A row of the table: the medians recorded under ours and baseline, ratio ours / baseline, met when
// the ratio is at most maxRatio; a maxRatio of 0 shows the row with no goal. Labels name what
// each side does.
void CompareTimes(const std::string& path, const std::string& ours, const std::string& baseline,
                  const std::string& baselineLabel, double maxRatio);

// A row of plain values (bytes, or anything with a unit) given by the benchmark itself.
void CompareValues(const std::string& path, double ours, const std::string& baselineLabel,
                   double baseline, const std::string& unit, double maxRatio);

// A line printed under the table (and as "note|text" for scripts/bench.sh).
void Note(const std::string& text);

// Sets the allocator up, runs the registered benchmarks, lets compare add the rows and prints
// the table. Returns the exit status (0 also when a goal is missed: the table says so).
int Main(int argc, char** argv, const std::function<void()>& compare);

}  // namespace side_by_side
