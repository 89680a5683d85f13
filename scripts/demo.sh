#!/usr/bin/env bash
# Builds what the demo needs (the library, swhost and the help document: the target
# dayloom_demo; scripts/test.sh builds the rest) and publishes the demo site: one new
# calendar with its twelve sample events in the current month.
# Usage: scripts/demo.sh [SITE_DIR] (default demo-site/). DAYLOOM_JOBS limits the parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
site=${1:-demo-site}
jobs=${DAYLOOM_JOBS:-$(nproc)}

bash scripts/setup.sh
cmake -S . -B build -G Ninja >/dev/null
ninja -C build -j "$jobs" dayloom_demo
echo
build/swhost publish "$site"
echo
if build/swhost serve --help >/dev/null 2>&1; then
    echo "or serve it: build/swhost serve $site"
fi
