# Sourced by the scripts that use the demo news world (run from the repository's root):
#   start_news_world LOG [OPTION ...]
# starts it with the options, waits until it listens, sets $address to its address and stops it
# when the script exits.
start_news_world() {
  local log=$1
  shift
  python3 tools/newsworld/newsworld.py "$@" >"$log" 2>&1 &
  newsworld_pid=$!
  trap 'kill "$newsworld_pid" 2>/dev/null || true; wait "$newsworld_pid" 2>/dev/null || true' EXIT
  for _ in $(seq 100); do
    grep -q "listening on" "$log" && break
    kill -0 "$newsworld_pid" 2>/dev/null || { cat "$log" >&2; return 1; }
    sleep 0.1
  done
  address=$(sed -n 's/^listening on \(http[^ ]*\).*/\1/p' "$log")
  [ -n "$address" ] || { echo "the news world did not start" >&2; return 1; }
}
