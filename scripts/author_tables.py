#!/usr/bin/env python3
"""Writes the seven balance tables of resources/definitions/ from a few pacing formulas.

    python3 scripts/author_tables.py [OUTPUT_DIR]

Run it after changing a constant below, then check the pacing with
`dozeline balance --cadences 0.5,2,8,24` (and `dozeline tables`). Nothing here is random: the same constants always give the same files,
and the script refuses to write tables that break what the game expects of them.

The player we balance for
-------------------------
They play actively for the first half hour (ACTIVE_MINUTES), then look in every two hours
(VISIT_MINUTES), day and night. At each look they power up when the distance is covered, repair,
buy the upgrades and crates they can afford and put their best rolling stock in service. Repairs
are free, but a broken-down train neither moves nor earns, so between looks the train only runs as
long as its durability lasts: that running share, not the clock, paces everything after the first
half hour. Targets: first power-up within 15 minutes, level 5 within 4 hours, level 10 within 3
days, level 25 within 30 days, the top level after 60 to 120 days, and a wagon crate for every hour
or two of income. A full repair lasts half an hour at level 1, at least 2 hours by level 10, 6 by
level 20 and 8 from level 30 on, so that the player who looks in every 8 hours reaches level 25
within 45 days and the one who looks in once a day level 20 within 60. No power-up lowers the
income, and the top level earns over a thousand times what level 1 does.

Levels (main.csv)
  Power       POWER_AT_1 + (level - 1): every power-up adds exactly one wagon slot.
  Speed       SPEED_AT_1 * SPEED_GROWTH^(level - 1) miles per hour.
  Wear        WEAR_AT_1 * WEAR_GROWTH^(level - 1) durability lost per minute (DurabilityLoss).
  Durability  wear * base run minutes, the latter interpolated geometrically between the levels
              of BASE_RUN_MINUTES; upgrades and locomotive stats stretch it by up to about half.
  Cargo       CARGO_AT_1 * CARGO_GROWTH^(level - 1) per minute of every material.
  Upgrades    every track has a count of steps rising linearly from UPGRADE_COUNT_AT_1 to
              UPGRADE_COUNT_AT_MAX; all steps of a track together add SPEED_UPGRADE_SHARE of the
              base speed, DURABILITY_UPGRADE_SHARE of the base durability; the cargo steps add
              up to the rise of Cargo to the next level (fewer steps where the rise is small), so
              the next level's own cargo is at least what a fully upgraded train carried. Upgrades
              are lost at the power-up, so they pace one level only.
  Distance    reference speed * planned hours of the level * running share. The planned hours
              come from LEVEL_HOURS; the running share is 1 while the player is still active and
              afterwards the reference run minutes over VISIT_MINUTES. The reference train has
              UPGRADE_FILL of its upgrades and a locomotive worth REFERENCE_LOCO_BOOST.

Income and prices
  reference cargo   cargo per minute of one material for a typical train at the level: base
                    cargo plus Power + a mid-range locomotive's worth of wagons, each carrying
                    REFERENCE_WAGON_SHARE of the level's wagon mid value, spread over five
                    materials; the reference income adds the upgrades (UPGRADE_FILL).
  wagon crate       CRATE_MINUTES of reference income (wagon_prices.csv; each of two materials).
  container         CONTAINER_TO_CRATE wagon crates (locomotive_prices.csv).
  upgrade step      all three tracks together cost UPGRADE_BUDGET_SHARE of what the level earns
                    (reference income * running minutes), never less than MIN_UPGRADE_MINUTES of
                    income a step; the three tracks share one base price.

Rolling stock ranges (locomotives.csv, wagons.csv)
  Wagon cargo      WAGON_CARGO_AT_1 (low, high) * WAGON_GROWTH^(level - 1) per rolled material.
  Locomotive power 1 + (level - 1) // LOCO_POWER_MIN_EVERY ..
                   2 + (level - 1) // LOCO_POWER_MAX_EVERY (1..2 at level 1, 12..21 at level 60).
  Speed, durability  LOCO_STAT_SHARE (low, high) of the level's base value.
  Wear             LOCO_WEAR_SHARE of the level's base wear: negative, so a locomotive with a wear
                   stat always slows the wear down, and a rarer one more so.
  Cargo bonus      percent, linear from LOCO_CARGO_BONUS_AT_1 to LOCO_CARGO_BONUS_AT_MAX.

Models (locomotive_assets.csv, wagon_assets.csv)
  Locomotives come in rosters of invented railway companies (COMPANIES), each ordered from a small
  tank engine up. A model's power window is +-LOCO_WINDOW around its place in the roster, clipped
  to its traction era: steam up to STEAM_TOP_POWER, diesel up to DIESEL_TOP_POWER, electric above.
  Display name "<Company> <Class> <Nickname>", asset name "<Company>_<Class>", e.g. Prussian_P8,
  the new-game locomotive and the template the game falls back on. Steam classes are a letter
  and a number, diesels <letter>D<n>0, electrics <letter>E<n>0.
  Wagons come in blocks per material (WAGON_BLOCKS), each material cycling through its wagon types
  with a rising mark: display name "<Type> Mk <n>", asset name "<Type>_<n>", e.g. Coal_Hopper_2.

Retuning
  The player's income grows with their own purchases, so the prices follow a reference income
  that has to track it: when `dozeline balance` shows the crate costing far more than 100 minutes of
  income at some level, fewer crates are bought and the income falls further behind (and the other
  way round), so move REFERENCE_WAGON_SHARE at that level first. Level times: LEVEL_HOURS. Run
  times: BASE_RUN_MINUTES and DURABILITY_UPGRADE_SHARE. Income growth: CARGO_GROWTH and
  WAGON_GROWTH.
"""

import os
import sys

# ---- pacing constants -------------------------------------------------------------------------

MAX_LEVEL = 60
VISIT_MINUTES = 120           # the idle player looks in every two hours
ACTIVE_MINUTES = 30           # ... after playing this long in one go

# Planned wall-clock hours from reaching a level to its power-up being ready, for the two-hour
# visitor; levels in between are interpolated geometrically. Levels 1 to 3 fit into the first
# active half hour and level 4 into the first absence; then the levels lengthen to most of a day
# at level 10 and two days at the end. The player only powers up when they look in, so each level
# really lasts up to a visit longer.
LEVEL_HOURS = {1: 0.1, 2: 0.12, 3: 0.15, 4: 0.8, 5: 4.0, 10: 16.0, 20: 24.0, 25: 40.0, 59: 53.0}

POWER_AT_1 = 4                # five starting wagons behind a Power 1 locomotive
SPEED_AT_1 = 30
SPEED_GROWTH = 1.04           # x10 over the game: 30 mph to about 300 (the world shows up to 500)
WEAR_AT_1 = 5
WEAR_GROWTH = 1.05
# Minutes a full repair lasts on a fresh train with no upgrades, interpolated geometrically: half
# an hour at first, a working day's absence by level 20 and a night's from level 30 on, so that
# the player who looks in rarely falls behind less and less. It keeps rising to the top level:
# a locomotive's durability and wear stats are fixed when it is rolled, so an old engine adds less
# at every power-up, and a flat base would let the player's run shrink level after level.
BASE_RUN_MINUTES = {1: 30, 5: 100, 10: 270, 20: 480, 30: 600, 60: 960}
# The level's own cargo of every material. It grows faster than anything the cargo upgrades of a
# level add (they add at most the step to the next level), so a power-up never lowers the income.
CARGO_AT_1 = 10
CARGO_GROWTH = 1.13

UPGRADE_COUNT_AT_1 = 5
UPGRADE_COUNT_AT_MAX = 20
SPEED_UPGRADE_SHARE = 0.5
DURABILITY_UPGRADE_SHARE = 0.5
UPGRADE_FILL = 0.9            # share of the upgrades the reference player has on average in a level
REFERENCE_LOCO_BOOST = 0.08   # what a typical locomotive adds to speed and run time

WAGON_CARGO_AT_1 = (8, 16)    # the starting wagons carry 10
WAGON_GROWTH = 1.08           # a crate of level 30 carries ten times what one of level 1 does
# What an average wagon in service carries, as a share of the level's wagon mid value (the sum of
# its cargo stats). Early on the train runs on the starting wagons and the odd common one; once
# crates come every few hours the player keeps only the best (two- and three-cargo) wagons, but
# they were rolled some levels back.
REFERENCE_WAGON_SHARE = {1: 0.5, 8: 0.55, 10: 1.0, 15: 1.3, 25: 1.35, 38: 1.35, 44: 1.5, 52: 1.45, 60: 1.4}
REFERENCE_LOCO_POWER_SHARE = 0.5  # the reference locomotive sits half way up the level's range

# Minutes of reference income per wagon crate.
CRATE_MINUTES = 90
CONTAINER_TO_CRATE = 3
UPGRADE_BUDGET_SHARE = 0.3
MIN_UPGRADE_MINUTES = 3       # keeps the short first levels' upgrades from being free

LOCO_POWER_MIN_EVERY = 5      # levels per +1 of the lowest locomotive power
LOCO_POWER_MAX_EVERY = 3      # levels per +1 of the highest
LOCO_STAT_SHARE = (0.05, 0.25)
LOCO_WEAR_SHARE = (-0.25, -0.05)
LOCO_CARGO_BONUS_AT_1 = (5, 25)
LOCO_CARGO_BONUS_AT_MAX = (10, 50)

STEAM_TOP_POWER = 7
DIESEL_TOP_POWER = 14
LOCO_WINDOW = 1

STEAM, DIESEL, ELECTRIC = 1, 2, 3
WOOD, COAL, STEEL, OIL, GOODS = 0, 1, 2, 3, 4

# ---- level formulas ---------------------------------------------------------------------------


def progress(level):
    """0 at level 1, 1 at the top level."""
    return (level - 1) / (MAX_LEVEL - 1)


def lerp(a, b, t):
    return a + (b - a) * t


def grown(at_1, growth, level):
    return at_1 * growth ** (level - 1)


def whole(x):
    return int(round(x))


def between_anchors(table, level, geometric):
    """The value at a level, interpolated between the levels that a table names."""
    anchors = sorted(table)
    level = min(max(level, anchors[0]), anchors[-1])
    for lo, hi in zip(anchors, anchors[1:]):
        if lo <= level <= hi:
            t = (level - lo) / (hi - lo)
            if geometric:
                return table[lo] * (table[hi] / table[lo]) ** t
            return lerp(table[lo], table[hi], t)
    return table[anchors[-1]]


def level_hours(level):
    """Planned wall-clock hours of a level."""
    return between_anchors(LEVEL_HOURS, level, geometric=True)


def upgrade_count(level):
    return whole(lerp(UPGRADE_COUNT_AT_1, UPGRADE_COUNT_AT_MAX, progress(level)))


def base_speed(level):
    return whole(grown(SPEED_AT_1, SPEED_GROWTH, level))


def base_wear(level):
    return whole(grown(WEAR_AT_1, WEAR_GROWTH, level))


def base_run_minutes(level):
    return between_anchors(BASE_RUN_MINUTES, level, geometric=True)


def base_durability(level):
    return whole(base_wear(level) * base_run_minutes(level))


def base_cargo(level):
    return whole(grown(CARGO_AT_1, CARGO_GROWTH, level))


def cargo_upgrades(level):
    """(step, count) of the cargo track: all steps together add the step to the next level's cargo
    (at the top level, the step the last power-up gave), one whole unit a step at least."""
    if level < MAX_LEVEL:
        rise = base_cargo(level + 1) - base_cargo(level)
    else:
        rise = base_cargo(level) - base_cargo(level - 1)
    count = max(1, min(upgrade_count(level), rise))
    return max(1, rise // count), count


def power(level):
    return POWER_AT_1 + level - 1


def wagon_cargo_range(level):
    lo, hi = WAGON_CARGO_AT_1
    return whole(grown(lo, WAGON_GROWTH, level)), whole(grown(hi, WAGON_GROWTH, level))


def loco_power_range(level):
    return 1 + (level - 1) // LOCO_POWER_MIN_EVERY, 2 + (level - 1) // LOCO_POWER_MAX_EVERY


def reference_cargo(level):
    """Cargo per minute of one material for a typical train at this level, before upgrades."""
    lo, hi = wagon_cargo_range(level)
    p_lo, p_hi = loco_power_range(level)
    wagons = power(level) + lerp(p_lo, p_hi, REFERENCE_LOCO_POWER_SHARE)
    carried = between_anchors(REFERENCE_WAGON_SHARE, level, geometric=False) * (lo + hi) / 2
    return base_cargo(level) + wagons * carried / 5


def reference_income(level):
    """The same with the share of cargo upgrades a typical player has bought."""
    step, count = cargo_upgrades(level)
    return reference_cargo(level) + step * count * UPGRADE_FILL


def upgrade_step(share, total, count):
    return max(1, whole(share * total / count))


def reference_run_minutes(level):
    stretch = 1 + DURABILITY_UPGRADE_SHARE * UPGRADE_FILL + REFERENCE_LOCO_BOOST
    return base_run_minutes(level) * stretch


def reference_speed(level):
    return base_speed(level) * (1 + SPEED_UPGRADE_SHARE * UPGRADE_FILL + REFERENCE_LOCO_BOOST)


def schedule():
    """Per level: (planned wall hours, running share) with the running share 1 while active."""
    plan, reached = {}, 0.0
    for level in range(1, MAX_LEVEL + 1):
        hours = level_hours(level)
        active = (reached + hours) * 60 <= ACTIVE_MINUTES
        share = 1.0 if active else min(1.0, reference_run_minutes(level) / VISIT_MINUTES)
        plan[level] = (hours, share)
        reached += hours
    return plan


def main_rows():
    plan = schedule()
    rows = []
    for level in range(1, MAX_LEVEL + 1):
        count = upgrade_count(level)
        cargo_step, cargo_count = cargo_upgrades(level)
        hours, share = plan[level]
        income = reference_income(level)
        level_income = income * hours * 60 * share
        # Three tracks, each step charging two of the five materials.
        step_price = UPGRADE_BUDGET_SHARE * 5 * level_income / (3 * count * 2)
        step_price = max(step_price, MIN_UPGRADE_MINUTES * income)
        rows.append({
            "Level": level,
            "Power": power(level),
            "Speed": base_speed(level),
            "Durability": base_durability(level),
            "Cargo": base_cargo(level),
            "UpgradeSpeed": upgrade_step(SPEED_UPGRADE_SHARE, base_speed(level), count),
            "UpgradeSpeedPrice": whole(step_price),
            "UpgradeSpeedCount": count,
            "UpgradeDurability": upgrade_step(DURABILITY_UPGRADE_SHARE, base_durability(level),
                                              count),
            "UpgradeDurabilityPrice": whole(step_price),
            "UpgradeDurabilityCount": count,
            "UpgradeCargo": cargo_step,
            "UpgradeCargoPrice": whole(step_price),
            "UpgradeCargoCount": cargo_count,
            "Distance": max(1, whole(reference_speed(level) * hours * share)),
            "DurabilityLoss": base_wear(level),
        })
    return rows


def share_range(total, shares):
    lo, hi = shares
    return whole(lo * total), whole(hi * total)


def locomotive_rows():
    rows = []
    for level in range(1, MAX_LEVEL + 1):
        p_lo, p_hi = loco_power_range(level)
        d_lo, d_hi = share_range(base_durability(level), LOCO_STAT_SHARE)
        s_lo, s_hi = share_range(base_speed(level), LOCO_STAT_SHARE)
        w_lo, w_hi = share_range(base_wear(level), LOCO_WEAR_SHARE)
        t = progress(level)
        rows.append({
            "Level": level,
            "PowerMin": p_lo,
            "PowerMax": p_hi,
            "DurabilityMin": max(1, d_lo),
            "DurabilityMax": max(1, d_hi),
            "CargoBonusMin": whole(lerp(LOCO_CARGO_BONUS_AT_1[0], LOCO_CARGO_BONUS_AT_MAX[0], t)),
            "CargoBonusMax": whole(lerp(LOCO_CARGO_BONUS_AT_1[1], LOCO_CARGO_BONUS_AT_MAX[1], t)),
            "SpeedMin": max(1, s_lo),
            "SpeedMax": max(1, s_hi),
            "DurabilityLossMin": min(w_lo, -1),
            "DurabilityLossMax": min(w_hi, 0),
        })
    return rows


def wagon_rows():
    rows = []
    for level in range(1, MAX_LEVEL + 1):
        lo, hi = wagon_cargo_range(level)
        rows.append({"Level": level, "WagonCargoMin": lo, "WagonCargoMax": hi})
    return rows


def price_rows(factor):
    return [{"Level": level, "Price": whole(factor * CRATE_MINUTES * reference_income(level))}
            for level in range(1, MAX_LEVEL + 1)]


# ---- locomotive models ------------------------------------------------------------------------

# (display name, asset prefix, class letter, first class number, roster size, lowest and highest
# power of the roster). Each roster starts with a Power 1 shunter where its lowest power is 1; the
# starting locomotives of a new game are the first engines of the Prussian, Tarnwick and
# Cindervale rosters (ids 14, 21 and 46).
COMPANIES = [
    ("Aldermoor", "Aldermoor", "A", 2, 13, 1, 21),
    ("Prussian", "Prussian", "P", 8, 7, 1, STEAM_TOP_POWER),
    ("Tarnwick", "Tarnwick", "T", 1, 25, 1, 21),
    ("Cindervale", "Cindervale", "C", 3, 20, 1, 21),
    ("Ironhollow", "Ironhollow", "I", 4, 20, 3, 21),
    ("Stavenport", "Stavenport", "S", 5, 20, 5, 21),
    ("Brackwater", "Brackwater", "B", 1, 19, 1, 21),
]
STARTER_LOCOMOTIVES = (14, 21, 46)

# Nicknames are put together from two halves, so each of the 124 engines gets its own.
NICK_FRONTS = ["Ember", "Cinder", "Bramble", "Thistle", "Copper", "Hollow", "Moss",
               "Frost", "Amber", "Slate", "Heather", "Tinder"]
NICK_BACKS = ["hart", "jack", "kettle", "lark", "back", "warden", "runner", "brook",
              "holt", "field", "gale"]


def nickname(index):
    # 12 and 11 share no factor, so the pairs repeat only after 132 engines.
    return NICK_FRONTS[index % len(NICK_FRONTS)] + NICK_BACKS[(7 * index) % len(NICK_BACKS)]


def era_of(power_value):
    if power_value <= STEAM_TOP_POWER:
        return STEAM
    if power_value <= DIESEL_TOP_POWER:
        return DIESEL
    return ELECTRIC


def era_band(era):
    return {STEAM: (1, STEAM_TOP_POWER),
            DIESEL: (STEAM_TOP_POWER + 1, DIESEL_TOP_POWER),
            ELECTRIC: (DIESEL_TOP_POWER + 1, loco_power_range(MAX_LEVEL)[1])}[era]


def class_code(letter, first_number, era, index_in_era):
    if era == STEAM:
        return f"{letter}{first_number + 3 * index_in_era}"
    tag = "D" if era == DIESEL else "E"
    return f"{letter}{tag}{10 * (index_in_era + 1)}"


def locomotive_asset_rows():
    rows = []
    for name, prefix, letter, first, size, lo, hi in COMPANIES:
        per_era = {STEAM: 0, DIESEL: 0, ELECTRIC: 0}
        for j in range(size):
            anchor = lo + whole(j * (hi - lo) / (size - 1))
            era = era_of(anchor)
            band_lo, band_hi = era_band(era)
            code = class_code(letter, first, era, per_era[era])
            per_era[era] += 1
            rows.append({
                "Id": len(rows) + 1,
                "Name": f"{name} {code} {nickname(len(rows))}",
                "AssetName": f"{prefix}_{code}",
                "PowerRangeMin": max(anchor - LOCO_WINDOW, band_lo),
                "PowerRangeMax": min(anchor + LOCO_WINDOW, band_hi),
                "Era": era,
            })
    return rows


# ---- wagon models -----------------------------------------------------------------------------

WAGON_TYPES = {
    WOOD: ["Log Bolster", "Timber Flat", "Stake Wagon", "Pulpwood Rack", "Plank Van"],
    COAL: ["Coal Hopper", "Mineral Wagon", "Coke Tub", "Drop Door Coal Wagon"],
    STEEL: ["Coil Carrier", "Ingot Flat", "Girder Wagon"],
    OIL: ["Tank Wagon", "Crude Tanker", "Barrel Flat", "Lamp Oil Tank"],
    GOODS: ["Covered Van", "Parcels Van", "Container Flat", "Fruit Van"],
}

# Catalogue blocks in id order: (material, number of models). The first series puts the new-game
# wagons where saved games expect them: 8 goods, 14 and 15 steel, 16 oil, 24 and 30 coal, 44 wood;
# the later series adds three more of each material.
WAGON_BLOCKS = [(GOODS, 9), (STEEL, 6), (OIL, 7), (COAL, 11), (WOOD, 15),
                (GOODS, 3), (STEEL, 3), (OIL, 3), (COAL, 3), (WOOD, 3)]
STARTER_WAGONS = {8: GOODS, 14: STEEL, 15: STEEL, 16: OIL, 24: COAL, 30: COAL, 44: WOOD}


def wagon_asset_rows():
    rows, made = [], {m: 0 for m in WAGON_TYPES}
    for material, count in WAGON_BLOCKS:
        for _ in range(count):
            types = WAGON_TYPES[material]
            kind = types[made[material] % len(types)]
            mark = made[material] // len(types) + 1
            made[material] += 1
            rows.append({
                "Id": len(rows) + 1,
                "Name": f"{kind} Mk {mark}",
                "AssetName": f"{kind.replace(' ', '_')}_{mark}",
                "Material": material,
            })
    return rows


# ---- checks of what the game expects ----------------------------------------------------------

def check(tables):
    mains = tables["main"]
    assert [r["Level"] for r in mains] == list(range(1, MAX_LEVEL + 1))
    for name in ("locomotives", "wagons", "locomotive_prices", "wagon_prices"):
        assert [r["Level"] for r in tables[name]] == list(range(1, MAX_LEVEL + 1)), name
    assert mains[0]["Power"] >= 4
    for r in mains:
        assert r["Speed"] > 0 and r["DurabilityLoss"] > 0 and r["Distance"] > 0, r
        for key, value in r.items():
            assert -2 ** 31 <= value < 2 ** 31, (key, value)
    # A full repair lasts longer at every level, and the level's cargo grows by at least what all
    # the cargo upgrades of the level before added, so that no power-up lowers the income.
    runs = [r["Durability"] / r["DurabilityLoss"] for r in mains]
    assert all(a <= b for a, b in zip(runs, runs[1:])), runs
    for lower, upper in zip(mains, mains[1:]):
        upgraded = lower["Cargo"] + lower["UpgradeCargo"] * lower["UpgradeCargoCount"]
        assert upper["Cargo"] >= upgraded, (lower["Level"], upgraded, upper["Cargo"])
    for loco, main in zip(tables["locomotives"], mains):
        assert loco["PowerMin"] <= loco["PowerMax"]
        assert main["DurabilityLoss"] + loco["DurabilityLossMin"] > 0, loco

    locos = tables["locomotive_assets"]
    assert [r["Id"] for r in locos] == list(range(1, 125))
    reachable = set()
    for r in tables["locomotives"]:
        reachable.update(range(r["PowerMin"], r["PowerMax"] + 1))
    for p in sorted(reachable):
        models = [r for r in locos if r["PowerRangeMin"] <= p <= r["PowerRangeMax"]]
        assert len(models) >= 3, f"only {len(models)} locomotive models for power {p}"
    for i in STARTER_LOCOMOTIVES:
        assert locos[i - 1]["PowerRangeMin"] <= 1 <= locos[i - 1]["PowerRangeMax"], i
    assert any(r["AssetName"] == "Prussian_P8" for r in locos)

    wagons = tables["wagon_assets"]
    assert [r["Id"] for r in wagons] == list(range(1, 64))
    for m in range(5):
        assert sum(r["Material"] == m for r in wagons) >= 3, m
    for i, m in STARTER_WAGONS.items():
        assert wagons[i - 1]["Material"] == m, i

    for rows in (locos, wagons):
        for key in ("Name", "AssetName"):
            values = [r[key] for r in rows]
            assert len(set(values)) == len(values), f"duplicate {key}"
        for r in rows:
            assert r["AssetName"].replace("_", "").isalnum() and r["AssetName"].isascii(), r
            assert all(c not in r["Name"] for c in ',"\r\n'), r


# ---- writing ----------------------------------------------------------------------------------

def write_table(folder, name, rows):
    header = list(rows[0])
    lines = [",".join(header)] + [",".join(str(r[h]) for h in header) for r in rows]
    with open(os.path.join(folder, name + ".csv"), "w", newline="\n", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def build_tables():
    return {
        "main": main_rows(),
        "locomotives": locomotive_rows(),
        "wagons": wagon_rows(),
        "locomotive_assets": locomotive_asset_rows(),
        "wagon_assets": wagon_asset_rows(),
        "locomotive_prices": price_rows(CONTAINER_TO_CRATE),
        "wagon_prices": price_rows(1),
    }


def main(argv):
    if len(argv) > 2 or (len(argv) == 2 and argv[1].startswith("-")):
        # An option is no folder name: writing seven tables into "./--help" helps nobody.
        print(__doc__.strip().splitlines()[0], "\n\n    python3 scripts/author_tables.py [OUTPUT_DIR]",
              file=sys.stderr)
        return 2
    here = os.path.dirname(os.path.abspath(__file__))
    folder = argv[1] if len(argv) > 1 else os.path.join(here, "..", "resources", "definitions")
    tables = build_tables()
    check(tables)
    os.makedirs(folder, exist_ok=True)
    for name, rows in tables.items():
        write_table(folder, name, rows)
    print(f"wrote {len(tables)} tables to {os.path.normpath(folder)}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
