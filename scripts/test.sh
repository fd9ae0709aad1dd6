#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest.
#
#     bash scripts/test.sh              the normal build, in build/
#     bash scripts/test.sh --sanitize   everything built with the address and undefined-behaviour
#                                       sanitizers, in build-sanitize/; any finding fails its test
set -euo pipefail
cd "$(dirname "$0")/.."

case "${1:-}" in
    "") ;;
    --sanitize)
        export BUILD_DIR=build-sanitize
        export CMAKE_ARGS="-DDOZELINE_SANITIZE=ON -DDOZELINE_BUILD_BENCH=OFF"
        # The suppressions name only the GL driver's libraries, so that any leak of ours still fails;
        # the sanitized build loads the driver ahead of every test (tests/CMakeLists.txt says why).
        export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1"
        export LSAN_OPTIONS="suppressions=$PWD/scripts/sanitize/leaks.supp:print_suppressions=0"
        export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
        ;;
    *)
        echo "usage: bash scripts/test.sh [--sanitize]" >&2
        exit 2
        ;;
esac
build_dir="${BUILD_DIR:-build}"

bash scripts/install-deps.sh
bash scripts/build.sh
# At most 4 tests at a time unless CTEST_JOBS says otherwise: the machines this runs on are shared, and
# a sanitized test takes several times the memory of a normal one.
jobs="${CTEST_JOBS:-$(( $(nproc) < 4 ? $(nproc) : 4 ))}"
ctest --test-dir "$build_dir" --output-on-failure -j "$jobs"
# The first set-up command of the README, as a newcomer runs it: a few headless frames on a fresh data
# folder must start and stop the game cleanly.
smoke_dir="$(mktemp -d)"
trap 'rm -rf "$smoke_dir"' EXIT
if ! bash scripts/play.sh --headless --frames 5 --data-dir "$smoke_dir/data" \
    >"$smoke_dir/play.log" 2>&1; then
    cat "$smoke_dir/play.log"
    echo "error: scripts/play.sh did not start and stop the game" >&2
    exit 1
fi
echo "scripts/play.sh: the game started and stopped cleanly"
