#!/usr/bin/env bash
# Builds every fuzz target with clang into build-fuzz/ (libFuzzer with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for DAYLOOM_FUZZ_SECONDS (default 60) on its corpus
# tests/fuzz/corpus/NAME/, as many at once as DAYLOOM_JOBS allows (default: all cores). New
# inputs go to scratch folders, the corpus in the tree is only read; an input that fails a
# target is kept in build-fuzz/artifacts/. Exits non-zero when the build or a target fails.
set -uo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=${DAYLOOM_JOBS:-$(nproc)}
seconds=${DAYLOOM_FUZZ_SECONDS:-60}

command -v clang++ >/dev/null || { echo "fuzz: clang++ is missing (the package clang)" >&2; exit 1; }
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DDAYLOOM_FUZZ=ON -DDAYLOOM_SANITIZE=ON \
    -DDAYLOOM_BENCH=OFF -DDAYLOOM_BROWSER_TESTS=OFF >/dev/null || exit 1
targets=$(ninja -C build-fuzz -t targets all | sed -n 's/^\(fuzz_[A-Za-z0-9_]*\): phony$/\1/p' | sort -u)
[ -n "$targets" ] || { echo "fuzz: no fuzz targets"; exit 0; }
# The build's lines only when it fails: what counts here is each target's run.
ninja -C build-fuzz -j "$jobs" $targets >build-fuzz/build.log 2>&1 || { cat build-fuzz/build.log; exit 1; }

artifacts=$root/build-fuzz/artifacts
rm -f "$artifacts"/*.failed
mkdir -p "$artifacts"

# Runs one target; its log is artifacts/NAME.log, and artifacts/NAME.failed marks a failure.
fuzz() {
    local target=$1 name=${1#fuzz_}
    local work corpus=()
    work=$(mktemp -d)
    [ -d "tests/fuzz/corpus/$name" ] && corpus=("tests/fuzz/corpus/$name")
    build-fuzz/fuzz/"$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$artifacts/$name-" "$work" "${corpus[@]}" >"$artifacts/$name.log" 2>&1 ||
        touch "$artifacts/$name.failed"
    rm -rf "$work"
}

echo "fuzz: $(echo $targets | wc -w) targets, $seconds s each, up to $jobs at once"
for target in $targets; do
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n; done
    fuzz "$target" &
done
wait

status=0
for target in $targets; do
    name=${target#fuzz_}
    echo "--- $target"
    if [ -e "$artifacts/$name.failed" ]; then
        cat "$artifacts/$name.log"
        echo "$target FAILED; the input is in build-fuzz/artifacts/" >&2
        status=1
    else
        tail -n 2 "$artifacts/$name.log"
    fi
done
exit $status
