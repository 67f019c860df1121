#!/usr/bin/env bash
# Runs every libFuzzer target of fuzz/ for SECONDS seconds each (default 60), built with clang and
# the sanitizers in build-sanitize/, starting from the seed corpus in fuzz/corpus/<target>/.
# What a run finds new is kept in build-sanitize/fuzz-corpus/; a crash leaves its input in
# build-sanitize/fuzz-findings/ and ends the script with a failure.
#   tools/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
targets=()
for src in fuzz/fuzz_*.cpp; do targets+=("$(basename "$src" .cpp)"); done
bash tools/build-sanitize.sh "${targets[@]}"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
mkdir -p build-sanitize/fuzz-findings
failed=()
for target in "${targets[@]}"; do
  found=build-sanitize/fuzz-corpus/$target
  mkdir -p "$found"
  echo "== $target for ${seconds}s"
  if ! build-sanitize/bin/"$target" -max_total_time="$seconds" -max_len=8192 -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix=build-sanitize/fuzz-findings/"$target"- \
      "$found" fuzz/corpus/"$target" 2>build-sanitize/fuzz-"$target".log; then
    tail -n 60 build-sanitize/fuzz-"$target".log >&2
    failed+=("$target")
  else
    grep -E "^stat::number_of_executed_units|^Done" build-sanitize/fuzz-"$target".log || true
  fi
done
if ((${#failed[@]})); then
  echo "fuzz targets failed: ${failed[*]}" >&2
  exit 1
fi
