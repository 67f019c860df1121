#!/usr/bin/env bash
# The core's tests under AddressSanitizer and UndefinedBehaviorSanitizer: every test program of
# tests/ except those that drive the program's windows or the whole program (cli, ui), built in
# build-sanitize/ and run; any finding ends the run with a failure.
set -euo pipefail
cd "$(dirname "$0")/.."
programs=()
for dir in tests/*/; do
  area=$(basename "$dir")
  case "$area" in support | cli | ui* | gui*) continue ;; esac
  ls "$dir"*.cpp >/dev/null 2>&1 && programs+=("test_$area")
done
bash tools/build-sanitize.sh "${programs[@]}"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
failed=()
for program in "${programs[@]}"; do
  echo "== $program (ASan+UBSan)"
  build-sanitize/bin/"$program" --gtest_brief=1 || failed+=("$program")
done
if ((${#failed[@]})); then
  echo "sanitizer tests failed: ${failed[*]}" >&2
  exit 1
fi
