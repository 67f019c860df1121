#!/usr/bin/env bash
# Screenshots of the windows: starts the demo news world, prepares a data folder pointed at it
# (every category ticked, today's articles harvested), then runs velmora_screenshots in Xvfb at
# 1280x800 and leaves the PNGs in build/screenshots/. Arguments name scenes (default: all).
# Needs a build (tools/build.sh) and the packages of tools/install-deps.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -x build/bin/velmora_screenshots ] && [ -x build/bin/velmoradown ] || bash tools/build.sh

data=build/screenshots-data
out=build/screenshots
source tools/newsworld/start.sh
start_news_world build/screenshots-newsworld.log --port 0

velmoradown() { build/bin/velmoradown --data-dir "$data" "$@"; }
rm -rf "$data" "$out"
velmoradown --offline init >/dev/null
velmoradown --offline definitions "$address" >/dev/null
velmoradown tree >/dev/null
mapfile -t sites < <(velmoradown --offline tree | awk -F'\t' '/^\[/ && $2 != "按日期查看" && $2 != "我的最爱" && $2 != "回收站" { print $2 }')
velmoradown --offline tick "${sites[@]}" >/dev/null
velmoradown --offline harvest >/dev/null 2>&1

mkdir -p "$out"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" \
  build/bin/velmora_screenshots --data-dir "$data" --out "$out" --world "$address" "$@"
# Last, an article with its pictures with the news world stopped.
if [ $# -eq 0 ] || [[ " $* " == *" z10_article_offline "* ]]; then
  kill "$server" 2>/dev/null || true
  wait "$server" 2>/dev/null || true
  QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" \
    build/bin/velmora_screenshots --data-dir "$data" --out "$out" --world "$address" z10_article_offline
fi
echo "screenshots in $out"
