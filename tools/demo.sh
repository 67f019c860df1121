#!/usr/bin/env bash
# The main job: installs and builds, starts the demo news world on its default port, sets up a
# fresh data folder pointed at it, ticks every category, harvests today's articles with visible
# progress and prints the category tree with its unread counts. The server stops on exit.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
bash tools/build.sh

data=build/demo-data
server_log=build/newsworld.log
python3 tools/newsworld/newsworld.py >"$server_log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true' EXIT
for _ in $(seq 100); do
  grep -q "listening on" "$server_log" && break
  kill -0 "$server" 2>/dev/null || { cat "$server_log" >&2; exit 1; }
  sleep 0.1
done
address=$(sed -n 's/^listening on \(http[^ ]*\).*/\1/p' "$server_log")
[ -n "$address" ] || { echo "demo: the news world did not start" >&2; exit 1; }
echo "== demo news world at $address"

velmoradown() { build/bin/velmoradown --data-dir "$data" "$@"; }
rm -rf "$data"
velmoradown --offline init
velmoradown --offline definitions "$address"
# This start takes the definitions from the news world; its sites are the tree's other roots.
mapfile -t sites < <(velmoradown tree | awk -F'\t' '/^\[/ && $2 != "按日期查看" && $2 != "我的最爱" && $2 != "回收站" { print $2 }')
echo "== ticking ${sites[*]}"
velmoradown --offline tick "${sites[@]}" >/dev/null
echo "== harvesting"
velmoradown --offline harvest
echo "== the tree with its unread counts (data in $data)"
velmoradown --offline tree
