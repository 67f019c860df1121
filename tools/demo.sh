#!/usr/bin/env bash
# The main job: installs and builds, starts the demo news world on its default port, sets up a
# fresh data folder pointed at it, ticks every category, harvests today's articles with visible
# progress and prints the category tree with its unread counts. The server stops on exit.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
bash tools/build.sh

data=build/demo-data
source tools/newsworld/start.sh
start_news_world build/newsworld.log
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
