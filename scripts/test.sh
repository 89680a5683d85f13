#!/usr/bin/env bash
# Builds and runs every test: set-up; a build with warnings as errors (build-test/) and its
# whole suite, browser and window tests included, first; while that suite runs, a build with
# AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/); then its tests beside every
# fuzz target run for a bounded time on its corpus (scripts/fuzz.sh, with clang). Window tests run side by side, each on an X server of its own. The stages
# behind the first suite write into build-logs/ and are shown after it; then each stage's
# time. Exits non-zero when anything fails. DAYLOOM_JOBS sets the parallel jobs of each stage
# (default: all cores; two stages run at once).
set -uo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=${DAYLOOM_JOBS:-$(nproc)}
logs=$root/build-logs
rm -rf "$logs"
mkdir -p "$logs"
start=$SECONDS

clock() {
    local s=$(($1 - start))
    printf '%d:%02d' $((s / 60)) $((s % 60))
}

# stage NAME COMMAND...: runs COMMAND with its output on the terminal; quiet_stage sends it to
# build-logs/NAME.log. Both note the outcome and times in build-logs/stages.
note() { echo "$1 $2 $3 $4" >>"$logs/stages"; }
stage() {
    local name=$1 from=$SECONDS status=ok
    shift
    echo
    echo "=== $(clock $from) $name"
    "$@" || status=FAILED
    note "$name" $status $from $SECONDS
    echo "=== $(clock $SECONDS) $name: $status in $((SECONDS - from)) s"
    [ $status = ok ]
}
quiet_stage() {
    local name=$1 from=$SECONDS status=ok
    shift
    "$@" >"$logs/$name.log" 2>&1 || status=FAILED
    note "$name" $status $from $SECONDS
    [ $status = ok ]
}

build_plain() {
    cmake -S . -B build-test -G Ninja -DDAYLOOM_WERROR=ON >/dev/null &&
        ninja -C build-test -j "$jobs"
}

build_sanitizers() {
    cmake -S . -B build-asan -G Ninja -DDAYLOOM_WERROR=ON -DDAYLOOM_SANITIZE=ON \
        -DDAYLOOM_BENCH=OFF -DDAYLOOM_BROWSER_TESTS=OFF >/dev/null &&
        ninja -C build-asan -j "$jobs"
}

sanitizer_tests() {
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    # System libraries keep caches to the end of the process: leak checks are for our code
    # (tests/lsan.supp); tests labelled gui run without them, as GTK keeps far more.
    export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:print_suppressions=0
    local status=0
    # The leak checker misreads the thread storage of libraries loaded later (the ODBC driver)
    # on this glibc, depending on where it lies, and crashes; that storage is not scanned.
    ASAN_OPTIONS=detect_leaks=1:intercept_tls_get_addr=0:detect_stack_use_after_return=1:strict_string_checks=1:check_initialization_order=1 \
        ctest --test-dir build-asan -LE gui --output-on-failure -j "$jobs" || status=1
    ASAN_OPTIONS=detect_leaks=0 \
        ctest --test-dir build-asan -L gui --output-on-failure --no-tests=ignore -j "$jobs" || status=1
    return $status
}

fuzzing() {
    if command -v clang++ >/dev/null; then
        quiet_stage fuzzing bash scripts/fuzz.sh
    elif [ "${CI:-}" = true ]; then
        echo "clang++ is missing (the package clang), and CI=true" >"$logs/fuzzing.log"
        note fuzzing FAILED $SECONDS $SECONDS
    else
        echo "clang++ is missing (the package clang): no fuzzing" >"$logs/fuzzing.log"
        note fuzzing skipped $SECONDS $SECONDS
    fi
}

stage setup bash scripts/setup.sh || exit 1
stage build build_plain || { echo "test: the build failed" >&2; exit 1; }

# Behind the first suite the sanitizer build; after both, the sanitizer tests beside the
# fuzzing, whose inputs each have a time limit that a machine busy compiling could break.
quiet_stage sanitizer-build build_sanitizers &
sanitizer_build=$!
stage tests ctest --test-dir build-test --output-on-failure -j "$jobs" 2>&1 | tee "$logs/tests.log"
echo
echo "=== $(clock $SECONDS) waiting for the sanitizer build, then its tests and the fuzzing"
behind=()
if wait $sanitizer_build; then
    quiet_stage sanitizer-tests sanitizer_tests &
    behind+=($!)
fi
fuzzing &
behind+=($!)
wait "${behind[@]}"

# A stage that went well shows its last lines, one that failed all it printed.
for name in sanitizer-build sanitizer-tests fuzzing; do
    [ -e "$logs/$name.log" ] || continue
    read -r _ status from to < <(grep "^$name " "$logs/stages")
    echo
    echo "=== $(clock $from) $name: $status in $((to - from)) s (build-logs/$name.log)"
    case $name:$status in
    *:FAILED) cat "$logs/$name.log" ;;
    sanitizer-build:*) tail -n 1 "$logs/$name.log" ;;
    sanitizer-tests:*) grep -E 'tests passed|Total Test time' "$logs/$name.log" ;;
    *) cat "$logs/$name.log" ;;
    esac
done

echo
echo "=== stages (minutes:seconds from the start)"
status=0
grep -q '^sanitizer-build ' "$logs/stages" || note sanitizer-build not-run $SECONDS $SECONDS
grep -q '^sanitizer-tests ' "$logs/stages" || note sanitizer-tests not-run $SECONDS $SECONDS
while read -r name result from to; do
    printf '%-16s %-8s %5d s   %s to %s\n' "$name" "$result" $((to - from)) "$(clock $from)" "$(clock $to)"
    [ "$result" = ok ] || [ "$result" = skipped ] || status=1
done < <(sort -s -n -k3,3 "$logs/stages")
printf '%-16s %-8s %5d s\n' "all" "$([ $status = 0 ] && echo ok || echo FAILED)" $((SECONDS - start))

# One line for the whole run: the tests of both suites.
passed=0 failed=0
for log in "$logs/tests.log" "$logs/sanitizer-tests.log"; do
    [ -e "$log" ] || continue
    while read -r fail total; do
        passed=$((passed + total - fail))
        failed=$((failed + fail))
    done < <(sed -n 's/.*tests passed, \([0-9]*\) tests* failed out of \([0-9]*\).*/\1 \2/p' "$log")
done
echo "tests: $passed passed, $failed failed"
exit $status
