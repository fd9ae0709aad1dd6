#!/usr/bin/env bash
# Builds one libFuzzer target with clang (address and undefined-behaviour sanitizers) and runs it:
#
#     bash scripts/fuzz.sh TARGET SECONDS [LIBFUZZER OPTIONS...]
#
# TARGET is one of fuzz_csv_reader, fuzz_table_parser, fuzz_saved_game, fuzz_store_open. The seeds in
# fuzz/corpus/TARGET are copied into build-fuzz/corpus/TARGET, which keeps what the run finds between
# runs; a finding stops the run with exit 1 and leaves its input in build-fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."

targets="fuzz_csv_reader fuzz_table_parser fuzz_saved_game fuzz_store_open"
target="${1:-}"
seconds="${2:-}"
if ! [[ " $targets " == *" $target "* ]] || ! [[ "$seconds" =~ ^[0-9]+$ ]]; then
    echo "usage: bash scripts/fuzz.sh TARGET SECONDS [LIBFUZZER OPTIONS...]   (TARGET: ${targets// /, })" >&2
    exit 2
fi
shift 2

bash scripts/install-deps.sh
build_dir=build-fuzz
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
    -DDOZELINE_FUZZ=ON -DDOZELINE_BUILD_TESTS=OFF -DDOZELINE_BUILD_BENCH=OFF >/dev/null
cmake --build "$build_dir" --target "$target"

corpus="$build_dir/corpus/$target"
findings="$build_dir/findings"
mkdir -p "$corpus" "$findings"
cp -n fuzz/corpus/"$target"/* "$corpus"/
export DOZELINE_RESOURCES="$PWD/resources"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
exec "$build_dir/fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$findings/$target-" "$@" "$corpus"
