#!/usr/bin/env bash
# Builds everything and publishes the demo site: one new calendar with its twelve sample
# events in the current month. Usage: scripts/demo.sh [SITE_DIR] (default demo-site/).
set -euo pipefail
cd "$(dirname "$0")/.."
site=${1:-demo-site}

bash scripts/setup.sh
cmake -S . -B build -G Ninja >/dev/null
ninja -C build
echo
build/swhost publish "$site"
echo
if build/swhost serve --help >/dev/null 2>&1; then
    echo "or serve it: build/swhost serve $site"
fi
