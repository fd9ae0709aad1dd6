#!/usr/bin/env bash
# Kills the game at random moments and checks that nothing is damaged or lost:
#
#     bash scripts/crash-test.sh N [SEED]
#
# Each of the N cycles starts the headless game on one data folder, lets it play (it saves every 60
# seconds of play, which --frame-dt 1 makes every 60 frames) and sends it SIGKILL at a random moment,
# start-up and saving included. Then it checks the store as the next start would find it: SQLite's
# integrity check passes, no file was moved aside, both documents read, and nothing the player had at
# the end of the last clean run is lost (level, stock, distance and the simulated time never go back).
# A clean run follows (start, a few frames, a normal stop) whose log must hold no error; its save is the
# next cycle's reference. A train that broke down is repaired in the store between cycles, as a player
# would, so that every cycle has something to lose.
set -euo pipefail
cd "$(dirname "$0")/.."

cycles="${1:-100}"
seed="${2:-$RANDOM}"
if ! [[ "$cycles" =~ ^[0-9]+$ ]] || [ "$cycles" -lt 1 ]; then
    echo "usage: bash scripts/crash-test.sh N [SEED]   (N cycles of start, play, SIGKILL, check)" >&2
    exit 2
fi

bash scripts/build.sh >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# A copy of the program and its resources: a build during a long test must not change what it runs.
cp build/src/dozeline "$work/dozeline"
cp -r resources "$work/resources"
export DOZELINE_RESOURCES="$work/resources"

python3 - "$cycles" "$seed" "$work/dozeline" "$work" <<'PYTHON'
import json, os, random, signal, sqlite3, subprocess, sys, time
from datetime import datetime, timedelta, timezone

cycles, seed, game, work = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3], sys.argv[4]
data = os.path.join(work, "data")
store = os.path.join(data, "prefs.sqlite")
rng = random.Random(seed)
EPOCH = datetime(1, 1, 1, tzinfo=timezone.utc)
MATERIALS = 6
# Long enough to reach the first autosaves: start-up takes some tenths of a second.
KILL_WITHIN_SECONDS = 1.5


def fail(cycle, message):
    print(f"crash test FAILED in cycle {cycle} (seed {seed}): {message}", file=sys.stderr)
    sys.exit(1)


def iso(ticks):
    return (EPOCH + timedelta(microseconds=ticks // 10)).strftime("%Y-%m-%dT%H:%M:%SZ")


def run_args(ticks, *extra):
    return [game, "--headless", "--data-dir", data, "--clock", iso(ticks), "--frame-dt", "1", *extra]


def read_store(cycle):
    """The two documents, after the checks the next start relies on."""
    moved = [name for name in os.listdir(data) if ".broken" in name]
    if moved:
        fail(cycle, f"the store was moved aside: {moved}")
    with sqlite3.connect(f"file:{store}?mode=ro", uri=True) as db:
        check = db.execute("PRAGMA integrity_check").fetchone()[0]
        if check != "ok":
            fail(cycle, f"integrity check: {check}")
        rows = dict(db.execute("SELECT key, value FROM prefs WHERE kind = 'string'").fetchall())
    broken = [key for key in rows if ".broken." in key]
    if broken:
        fail(cycle, f"a document was found unreadable: {broken}")
    try:
        return json.loads(rows["TRAIN_MODEL"]), json.loads(rows["WAREHOUSE_MODEL"])
    except (KeyError, ValueError) as error:
        fail(cycle, f"a document is missing or unreadable: {error!r}")


def progress(train, warehouse):
    return (train["Level"], warehouse["CargoAmounts"], warehouse["CurrentDistance"],
            warehouse["LastSimulatedSecondTicks"])


def check_nothing_lost(cycle, reference, now):
    level, amounts, distance, ticks = now
    ref_level, ref_amounts, ref_distance, ref_ticks = reference
    if level < ref_level or ticks < ref_ticks:
        fail(cycle, f"went back from level {ref_level} at {ref_ticks} to level {level} at {ticks}")
    # Nobody plays in between: stock only grows, and distance too at the same level.
    for i in range(MATERIALS):
        if amounts[i] < ref_amounts[i]:
            fail(cycle, f"material {i} went back from {ref_amounts[i]} to {amounts[i]}")
    if level == ref_level and distance < ref_distance:
        fail(cycle, f"distance went back from {ref_distance} to {distance}")


def clean_run(cycle, ticks):
    result = subprocess.run(run_args(ticks, "--frames", "3"), stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE, text=True, errors="replace", timeout=120)
    errors = [line for line in result.stderr.splitlines() if line.startswith(("Error", "Assert", "Exception"))]
    if result.returncode != 0 or errors:
        fail(cycle, f"the clean run ended with {result.returncode}: {errors[:3]}")


def repair_if_broken_down(train_max_durability):
    with sqlite3.connect(store) as db:
        text = db.execute("SELECT value FROM prefs WHERE key = 'WAREHOUSE_MODEL'").fetchone()[0]
        warehouse = json.loads(text)
        if warehouse["CurrentDurability"] > 0:
            return False
        warehouse["CurrentDurability"] = train_max_durability
        db.execute("UPDATE prefs SET value = ? WHERE key = 'WAREHOUSE_MODEL'",
                   (json.dumps(warehouse, separators=(",", ":")),))
    return True


# The first clean run makes the new game and the first reference.
start_ticks = int((datetime(2026, 1, 1, tzinfo=timezone.utc) - EPOCH).total_seconds()) * 10_000_000
clean_run(0, start_ticks)
reference = progress(*read_store(0))
# The shipped level-1 train's full durability, as the first save has it.
full_durability = read_store(0)[1]["CurrentDurability"]

kills_before_a_save, repairs, started = 0, 0, time.monotonic()
for cycle in range(1, cycles + 1):
    # Every run starts a second after the last simulated instant, so the run goes on where it was.
    ticks = reference[3] + 10_000_000
    child = subprocess.Popen(run_args(ticks, "--seconds", "1e9"), stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
    time.sleep(rng.uniform(0.0, KILL_WITHIN_SECONDS))
    child.send_signal(signal.SIGKILL)
    child.wait()
    killed = progress(*read_store(cycle))
    if killed == reference:
        kills_before_a_save += 1
    check_nothing_lost(cycle, reference, killed)
    if repair_if_broken_down(full_durability):
        repairs += 1
    clean_run(cycle, killed[3] + 10_000_000)
    after = progress(*read_store(cycle))
    check_nothing_lost(cycle, killed, after)
    reference = after
    if cycle % 100 == 0:
        print(f"{cycle} cycles, {time.monotonic() - started:.0f} s", flush=True)

elapsed = time.monotonic() - started
print(f"crash test passed: {cycles} SIGKILLs (seed {seed}), {kills_before_a_save} before the first save of "
      f"their run; every store intact, nothing lost, every follow-up run clean; {repairs} repairs; "
      f"{elapsed:.0f} s ({elapsed / cycles:.2f} s a cycle)")
PYTHON
