#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
ctest --test-dir build --output-on-failure -j "$(nproc)"
# The first set-up command of the README, as a newcomer runs it: a few headless frames on a fresh data
# folder must start and stop the game cleanly.
smoke_dir="$(mktemp -d)"
trap 'rm -rf "$smoke_dir"' EXIT
if ! bash scripts/play.sh --headless --frames 5 --data-dir "$smoke_dir/data" >"$smoke_dir/play.log" 2>&1; then
    cat "$smoke_dir/play.log"
    echo "error: scripts/play.sh did not start and stop the game" >&2
    exit 1
fi
echo "scripts/play.sh: the game started and stopped cleanly"
