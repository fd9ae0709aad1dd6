#!/usr/bin/env bash
# Runs the whole test suite with every log line echoed to the output and every file the tests write
# kept in one fresh folder, then looks for the tests' credentials in all of it: as typed, as
# "user:password" and Base64-encoded as the Authorization header carries them. Any hit fails.
# Usage: scripts/check-credentials.sh [build-folder]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tmp" "$work/home" "$work/data"
# Open like /tmp: some tests act as an ordinary user inside their folders.
chmod 755 "$work" "$work/home" "$work/data"
chmod 1777 "$work/tmp"

# The credentials the tests hand to the services (tests/services/analytics, tests/services/payments,
# tests/app/game_settings_test.cpp).
secrets=(
    "s3cr3t-Passw0rd"
    "dozeline-collector:s3cr3t-Passw0rd"
    "ZG96ZWxpbmUtY29sbGVjdG9yOnMzY3IzdC1QYXNzdzByZA=="
    "pa55-w0rd"
    "collector:pa55-w0rd"
    "Y29sbGVjdG9yOnBhNTUtdzByZA=="
    "hunter22-secret"
)

status=0
TMPDIR="$work/tmp" HOME="$work/home" XDG_DATA_HOME="$work/data" DOZELINE_TEST_LOG_TO_CONSOLE=1 \
    ctest --test-dir "$build" -j 4 --output-on-failure -V >"$work/output.txt" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
    grep -E "^[0-9]+% tests passed|FAILED" "$work/output.txt" | head -20
    echo "error: the test run failed; its output is not checked" >&2
    exit 1
fi

lines=$(wc -l <"$work/output.txt")
uploads=$(grep -c "Analytics Send Data" "$work/output.txt" || true)
files=$(find "$work" -type f | wc -l)
hits=0
for secret in "${secrets[@]}"; do
    if grep -rlaF -- "$secret" "$work" >"$work/hits" 2>/dev/null; then
        hits=1
        echo "credential found in:" >&2
        sed "s|$work/||" "$work/hits" >&2
    fi
done
if [ "$hits" -ne 0 ]; then
    exit 1
fi
echo "no credential in $lines lines of test output ($uploads analytics uploads logged) and $files files written by the run"
