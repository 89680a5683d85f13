#!/usr/bin/env bash
# Builds and runs every test: set-up; a build with warnings as errors and all tests
# (browser tests included); a build with AddressSanitizer and UndefinedBehaviorSanitizer
# and its tests; with clang, every fuzz target for a bounded time on its corpus.
# Exits non-zero when anything fails; the full test run comes last.
set -uo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=${DAYLOOM_JOBS:-$(nproc)}
fuzz_seconds=${DAYLOOM_FUZZ_SECONDS:-60}  # for each target

bash scripts/setup.sh || exit 1

with_display() {
    if command -v xvfb-run >/dev/null; then
        xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
    else
        "$@"
    fi
}

stage() { echo; echo "=== $*"; }

stage "build (warnings as errors): build-test"
cmake -S . -B build-test -G Ninja -DDAYLOOM_WERROR=ON >/dev/null &&
    ninja -C build-test -j "$jobs" || { echo "test: the build failed" >&2; exit 1; }

results=()

stage "sanitizers (ASan + UBSan): build-asan"
sanitize=FAILED
if cmake -S . -B build-asan -G Ninja -DDAYLOOM_WERROR=ON -DDAYLOOM_SANITIZE=ON \
        -DDAYLOOM_BENCH=OFF -DDAYLOOM_BROWSER_TESTS=OFF >/dev/null &&
    ninja -C build-asan -j "$jobs"; then
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    # System libraries keep caches to the end of the process: leak checks are for our code
    # (tests/lsan.supp); tests labelled gui run without them, as GTK keeps far more.
    export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:print_suppressions=0
    # The leak checker misreads the thread storage of libraries loaded later (the ODBC driver)
    # on this glibc, depending on where it lies, and crashes; that storage is not scanned.
    if ASAN_OPTIONS=detect_leaks=1:intercept_tls_get_addr=0:detect_stack_use_after_return=1:strict_string_checks=1:check_initialization_order=1 \
            with_display ctest --test-dir build-asan -LE gui --output-on-failure -j "$jobs" &&
        ASAN_OPTIONS=detect_leaks=0 \
            with_display ctest --test-dir build-asan -L gui --output-on-failure --no-tests=ignore; then
        sanitize=ok
    fi
fi
results+=("sanitizers: $sanitize")

stage "fuzz targets: build-fuzz"
fuzz=skipped
if command -v clang++ >/dev/null; then
    fuzz=FAILED
    if CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DDAYLOOM_FUZZ=ON -DDAYLOOM_SANITIZE=ON \
            -DDAYLOOM_BENCH=OFF -DDAYLOOM_BROWSER_TESTS=OFF >/dev/null; then
        targets=$(ninja -C build-fuzz -t targets all | sed -n 's/^\(fuzz_[A-Za-z0-9_]*\): phony$/\1/p' | sort -u)
        if [ -z "$targets" ]; then
            echo "no fuzz targets"
            fuzz=ok
        elif ninja -C build-fuzz -j "$jobs" $targets; then
            fuzz=ok
            seconds=$fuzz_seconds
            mkdir -p build-fuzz/artifacts
            for target in $targets; do
                name=${target#fuzz_}
                work=$(mktemp -d)
                corpus=()
                [ -d "tests/fuzz/corpus/$name" ] && corpus=("tests/fuzz/corpus/$name")
                echo "--- $target: $seconds s"
                # New inputs go to a scratch folder; the corpus in the tree is only read.
                log=build-fuzz/artifacts/$name.log
                if build-fuzz/fuzz/"$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
                        -artifact_prefix="$root/build-fuzz/artifacts/$name-" "$work" "${corpus[@]}" >"$log" 2>&1; then
                    tail -n 2 "$log"
                else
                    cat "$log"
                    echo "$target FAILED; the input is in build-fuzz/artifacts/" >&2
                    fuzz=FAILED
                fi
                rm -rf "$work"
            done
        fi
    fi
fi
results+=("fuzzing: $fuzz")

stage "all tests: build-test"
printf '%s\n' "${results[@]}"
with_display ctest --test-dir build-test --output-on-failure -j "$jobs"
status=$?
for result in "${results[@]}"; do
    case $result in *FAILED*) status=1 ;; esac
done
exit $status
