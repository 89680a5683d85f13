#!/bin/sh
# Registers the mdbtools Access driver with unixODBC under the name the calendar's
# connection text uses. It goes into the odbcinst.ini that unixODBC reads: the
# system one, or $ODBCSYSINI/odbcinst.ini when ODBCSYSINI is set. Without write
# access there, it writes a private file and says how to select it.
set -eu

name='Microsoft Access Driver (*.mdb)'

driver=
for candidate in /usr/lib/*/odbc/libmdbodbcW.so /usr/lib/odbc/libmdbodbcW.so /usr/local/lib/odbc/libmdbodbcW.so; do
    if [ -f "$candidate" ]; then
        driver=$candidate
        break
    fi
done
if [ -z "$driver" ]; then
    echo "odbc-driver: the mdbtools ODBC driver (libmdbodbcW.so) is not installed;" \
         "install odbc-mdbtools and unixodbc" >&2
    exit 1
fi
if ! command -v odbcinst >/dev/null 2>&1; then
    echo "odbc-driver: odbcinst not found; install unixodbc" >&2
    exit 1
fi

template=$(mktemp)
trap 'rm -f "$template"' EXIT
cat >"$template" <<INI
[$name]
Description=Access files through mdbtools
Driver=$driver
FileUsage=1
INI

registered=$(odbcinst -q -d -n "$name" 2>/dev/null | sed -n 's/^Driver=//p' || true)
if [ "$registered" = "$driver" ]; then
    echo "odbc-driver: '$name' is registered ($driver)"
    exit 0
fi

# -r replaces an entry that names another file.
if odbcinst -i -d -r -f "$template" >/dev/null 2>&1; then
    echo "odbc-driver: registered '$name' -> $driver in $(odbcinst -j | sed -n 's/^DRIVERS\.*: //p')"
    exit 0
fi

private_dir="${XDG_CONFIG_HOME:-$HOME/.config}/dayloom/odbc"
mkdir -p "$private_dir"
cp "$template" "$private_dir/odbcinst.ini"
echo "odbc-driver: cannot write the system odbcinst.ini; wrote $private_dir/odbcinst.ini."
echo "odbc-driver: select it with: export ODBCSYSINI=$private_dir"
