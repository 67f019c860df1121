#!/usr/bin/env bash
# Self-check of the demo news world: starts it on a free port, fetches the definition chain, the
# probe, the manifest, one list page of each site and one article twice, restarts it on the same
# port and fetches them again. Every answer must be byte-identical across the three fetches, the
# chain must name the server's own address, and each site must declare its charset as documented.
# Exit status 0 when all holds; the first failure is printed and ends the check with status 1.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
pid=""
base=""

stop() {
  if [ -n "$pid" ]; then
    kill -TERM "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    pid=""
  fi
}
trap 'stop; rm -rf "$work"' EXIT

fail() { echo "newsworld check: $*" >&2; exit 1; }

# start PORT: runs the server (fixed date and seed) and waits up to 10 s for its address line.
start() {
  : > "$work/out"
  python3 "$here/newsworld.py" --port "$1" --date 2024-03-15 --seed 3 > "$work/out" &
  pid=$!
  for _ in $(seq 100); do
    base=$(sed -n 's#^listening on \(http://.*/\)$#\1#p' "$work/out")
    [ -n "$base" ] && return 0
    kill -0 "$pid" 2>/dev/null || fail "the server did not start"
    sleep 0.1
  done
  fail "no address line within 10 s"
}

paths=("" def/catalogue.txt def/navigation.txt def/adverts.txt probe.htm manifest.json
       site/yunduan/nba/index.html "site/huaxia/others/list.asp?page=1" site/nanfang/cba/)

# fetch DIR: every path and the first article of the manifest, bodies and content types.
fetch() {
  mkdir -p "$1"
  local i=0 article
  article=$(awk -F'"' '/"url":/ { print $4; exit }' "$work/manifest")
  for p in "${paths[@]}" "${article#"$base"}"; do
    curl -sSf -o "$1/$i" -w '%{content_type}\n' "$base$p" >> "$1/types" || fail "GET /$p failed"
    i=$((i + 1))
  done
}

start 0
curl -sSf -o "$work/manifest" "${base}manifest.json" || fail "no manifest"
fetch "$work/a"
fetch "$work/b"
port=${base##*:}
port=${port%/}
stop
start "$port"
fetch "$work/c"
stop

diff -r "$work/a" "$work/b" > /dev/null || fail "two fetches from one server differ"
diff -r "$work/a" "$work/c" > /dev/null || fail "a restarted server answers differently"

grep -qx "<VerSelfUrl>${base}</VerSelfUrl>" "$work/a/0" || fail "the pointer text does not name $base"
grep -q "<NavUrl>${base}def/navigation.txt</NavUrl>" "$work/a/1" || fail "the catalogue does not name the navigation"
[ "$(grep -c '<U>' "$work/a/2")" -ge 8 ] || fail "fewer than eight categories"
grep -q '<DateFormat>yyyymmdd</DateFormat>' "$work/a/2" || fail "no yyyymmdd pattern"
sed -n 7,9p "$work/a/types" | tr '\n' '|' | grep -qx 'text/html; charset=utf-8|text/html; charset=GBK|text/html|' \
  || fail "list page content types are not utf-8, GBK, undeclared: $(sed -n 7,9p "$work/a/types" | tr '\n' '|')"
grep -q 'charset=gb2312' "$work/a/8" || fail "the nanfang list page lacks its <meta> charset"
iconv -f GBK -t UTF-8 "$work/a/7" > /dev/null || fail "the huaxia list page is not GBK"
links=$(grep -o -i '<[ ]*a[ >]' "$work/a/6" | wc -l)
[ "$links" -ge 30 ] && [ "$links" -le 60 ] || fail "the NBA list page has $links anchors"
echo "newsworld check: ok ($base, ${#paths[@]} texts and one article identical over three fetches)"
