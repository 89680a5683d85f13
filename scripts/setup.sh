#!/usr/bin/env bash
# Installs what building, testing and the demo need on Debian 12: the packages of
# scripts/debian-packages.txt (through sudo when not root; installed ones are skipped),
# node and npm when missing, then every hook in scripts/setup.d/*.sh. Safe to run again.
set -euo pipefail
cd "$(dirname "$0")/.."

as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo >/dev/null; then
        sudo "$@"
    else
        echo "setup: need root to run '$*' (no sudo found)" >&2
        exit 1
    fi
}

missing=()
while read -r package; do
    package=${package%%#*}
    package=${package//[[:space:]]/}
    [ -n "$package" ] || continue
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done < scripts/debian-packages.txt
# node may come from elsewhere than Debian; only a machine without it gets Debian's.
command -v node >/dev/null || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)

if [ ${#missing[@]} -gt 0 ]; then
    echo "setup: installing ${missing[*]}"
    as_root apt-get update -q
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
else
    echo "setup: Debian packages present"
fi

# The pinned npm packages go into the build tree: ctest's browser.npm_ci step runs npm ci there.

for hook in scripts/setup.d/*.sh; do
    [ -e "$hook" ] || continue
    echo "setup: $hook"
    bash "$hook"
done
