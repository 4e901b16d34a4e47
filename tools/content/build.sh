#!/bin/sh
# Rebuilds assets/databases/main.db and assets/search/simple_text.tsv from the pinned npm
# packages.
# Needs node (20+), npm and the sqlite3 command-line shell.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out="$root/assets/databases/main.db"
simple="$root/assets/search/simple_text.tsv"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

command -v sqlite3 >/dev/null 2>&1 || { echo "sqlite3 not found (apt-get install -y sqlite3)" >&2; exit 1; }

cd "$here"
npm ci --ignore-scripts --no-audit --no-fund --loglevel=error
node build-sql.mjs > "$work/main.sql"
node build-simple-text.mjs > "$work/simple_text.tsv"
sqlite3 -bail "$work/main.db" < "$work/main.sql"
check=$(sqlite3 -bail "$work/main.db" "PRAGMA integrity_check;")
[ "$check" = "ok" ] || { echo "integrity check failed: $check" >&2; exit 1; }
sqlite3 -bail "$work/main.db" "VACUUM;"
mkdir -p "$(dirname "$out")"
mv "$work/main.db" "$out"
mkdir -p "$(dirname "$simple")"
mv "$work/simple_text.tsv" "$simple"
echo "wrote $out and $simple"
