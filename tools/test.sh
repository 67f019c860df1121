#!/usr/bin/env bash
# The test command: builds, then runs the whole suite with CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/build.sh
ctest --test-dir build --output-on-failure "$@"
