#!/usr/bin/env bash
# The main job: builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
bash tools/build.sh
build/bin/velmoradown "$@"
