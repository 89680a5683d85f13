#!/bin/sh
# run_tool.sh TOOL ARGUMENT... : runs TOOL with the arguments. A missing TOOL skips the test
# (exit 77), and fails it under CI=true.
if ! command -v "$1" >/dev/null 2>&1; then
    echo "$1 is missing" >&2
    [ "$CI" = true ] && exit 1
    exit 77
fi
exec "$@"
