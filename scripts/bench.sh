#!/usr/bin/env bash
# Builds Release into build-bench/ and runs every benchmark, then prints one table of the
# paths, their figures and baselines measured side by side in the same run, the ratios and
# the goals, with the machine it ran on. Each benchmark's own output is kept in
# build-bench/bench-logs/. Extra arguments go to every benchmark (e.g.
# --benchmark_min_time=2). Exits non-zero when a benchmark fails to run, not when a goal is
# missed: the table says that.
set -uo pipefail
cd "$(dirname "$0")/.."
jobs=${DAYLOOM_JOBS:-$(nproc)}

bash scripts/setup.sh >/dev/null || exit 1
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DDAYLOOM_BENCH=ON >/dev/null &&
    ninja -C build-bench -j "$jobs" >/dev/null || { echo "bench: the build failed" >&2; exit 1; }

logs=build-bench/bench-logs
mkdir -p "$logs"
status=0
figures=()
notes=()
for program in build-bench/bench/*_bench; do
    name=$(basename "$program")
    echo "running $name ..." >&2
    if ! "$program" "$@" >"$logs/$name.log" 2>&1; then
        echo "bench: $name failed; see $logs/$name.log" >&2
        status=1
    fi
    while IFS= read -r line; do figures+=("${line#figure|}"); done < <(grep '^figure|' "$logs/$name.log")
    while IFS= read -r line; do notes+=("${line#note|}"); done < <(grep '^note|' "$logs/$name.log")
done

cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)
memory=$(awk '/^MemTotal/ { printf "%.0f GB", $2 / 1048576 }' /proc/meminfo)
echo
echo "Measured $(date -u +%Y-%m-%d) on $cpu, $(nproc) cores, $memory, $(uname -sr);" \
     "load average $(cut -d' ' -f1-3 /proc/loadavg)."
echo
echo "| Path | Ours | Baseline in the same run | Ours / baseline | Goal | |"
echo "|---|---|---|---|---|---|"
for figure in "${figures[@]}"; do
    echo "| ${figure//|/ | } |"
done
echo
echo "Each figure is the median of its side's runs, the sides run in turns; glibc keeps the"
echo "memory it has in every benchmark (no trimming, no mmap), for ours and the baselines alike."
for note in "${notes[@]}"; do echo "$note"; done
exit $status
