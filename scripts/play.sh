#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game (headless when there is no display).
# Extra arguments go to the game, e.g. `bash scripts/play.sh --headless --status-every 60`.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
exec "./${BUILD_DIR:-build}/src/dozeline" "$@"
