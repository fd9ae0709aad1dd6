#!/usr/bin/env python3
"""Plays the shipped balance tables with a model player and prints how fast the game goes.

The player plays actively for the first half hour (looking at the train every minute), then looks
in every two hours, around the clock. At every look they power up when the distance is covered,
repair when the repair button allows it (durability at most 90 %), buy the upgrades, wagon crates
and locomotive containers they can afford (upgrades first) and put their best rolling stock in
service. Crew boosts and gems are not used.

The rules follow the game: per-material income rounded from (base cargo + cargo upgrade + wagon
cargo) * (1 + locomotive bonus), a broken-down train earns and moves nothing, upgrades reset at a
power-up, prices are two of the five materials scattered by 5 %, items are rolled by rarity from
the level's ranges. Rolls are random; the table shows the median over several seeded runs.

    python3 scripts/pacing_model.py [--dir resources/definitions] [--runs 9] [--all]
"""

import argparse
import csv
import os
import random
import statistics
import struct

WOOD, COAL, STEEL, OIL, GOODS = range(5)
MATERIALS = 5
POWER, SPEED, DURABILITY, WEAR = 0, 1, 2, 3
CARGO_STATS = range(5, 10)

WAGON_CRATE_CHANCES = [60, 23, 11, 5, 1]
LOCO_CONTAINER_CHANCES = [52, 25, 13, 8, 2]
SPEED_GROWTH, DURABILITY_GROWTH, CARGO_GROWTH = 1.02, 1.013, 1.01

ACTIVE_MINUTES = 30
VISIT_MINUTES = 120
GIVE_UP_DAYS = 400


def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def round_even(x):
    return int(round(f32(x)))  # Python rounds halves to the even neighbour, as the game does


def load_tables(folder):
    def read(name):
        with open(os.path.join(folder, name + ".csv"), newline="") as f:
            return [{k: (int(v) if k not in ("Name", "AssetName") else v) for k, v in row.items()}
                    for row in csv.DictReader(f)]
    by_level = lambda rows: {r["Level"]: r for r in rows}
    return {
        "main": by_level(read("main")),
        "locomotives": by_level(read("locomotives")),
        "wagons": by_level(read("wagons")),
        "locomotive_prices": by_level(read("locomotive_prices")),
        "wagon_prices": by_level(read("wagon_prices")),
    }


class Item:
    def __init__(self, rarity, stats):
        self.rarity = rarity
        self.stats = stats  # stat type -> value

    def get(self, stat):
        return self.stats.get(stat, 0)

    def wagon_score(self):
        return sum(self.stats.values())

    def loco_score(self):
        return self.get(POWER) * 10 + self.rarity


class Generator:
    """Rolls rolling stock exactly like the game's item generator."""

    LOCO_ROLLS = [  # power fractions, rare stats (count, fractions), cargo bonus stats
        ((0, 0.6), 0, None, (0, 0), None),
        ((0.1, 0.8), 1, (0.1, 0.8), (0, 0), None),
        ((0.2, 0.8), 2, (0.2, 0.8), (0, 0), None),
        ((0.3, 1), 2, (0.3, 1), (1, 1), (0.3, 1)),
        ((0.5, 1), 2, (0.5, 1), (2, 3), (0.5, 1)),
    ]
    WAGON_ROLLS = [(1, (0, 0.6)), (1, (0.1, 0.8)), (2, (0.2, 0.8)), (2, (0.3, 1)), (3, (0.5, 1))]

    def __init__(self, tables, rng):
        self.tables = tables
        self.rng = rng

    def rarity(self, weights):
        r = self.rng.randint(1, sum(weights))
        total = 0
        for i, w in enumerate(weights):
            total += w
            if total >= r:
                return i
        return len(weights) - 1

    def from_interval(self, lo, hi, frm, to):
        span = hi - lo
        low = lo + round_even(f32(span) * f32(frm))
        high = lo + round_even(f32(span) * f32(to))
        return self.rng.randint(low, high) if low <= high else low

    def locomotive(self, level):
        d = self.tables["locomotives"][level]
        ranges = {POWER: ("PowerMin", "PowerMax"), SPEED: ("SpeedMin", "SpeedMax"),
                  DURABILITY: ("DurabilityMin", "DurabilityMax"),
                  WEAR: ("DurabilityLossMin", "DurabilityLossMax")}
        rarity = self.rarity(LOCO_CONTAINER_CHANCES)
        power_f, rare_n, rare_f, cargo_n, cargo_f = self.LOCO_ROLLS[rarity]
        stats = {}

        def roll(stat, frm, to):
            if stat in CARGO_STATS:
                lo, hi = d["CargoBonusMin"], d["CargoBonusMax"]
            else:
                lo, hi = d[ranges[stat][0]], d[ranges[stat][1]]
            if stat == WEAR:
                frm, to = 1 - to, 1 - frm
            stats[stat] = self.from_interval(lo, hi, frm, to)

        roll(POWER, *power_f)
        for stat in self.rng.sample([SPEED, DURABILITY, WEAR], rare_n):
            roll(stat, *rare_f)
        n = self.rng.randint(cargo_n[0], cargo_n[1])
        for stat in self.rng.sample(list(CARGO_STATS), n):
            roll(stat, *cargo_f)
        return Item(rarity, stats)

    def wagon(self, level):
        d = self.tables["wagons"][level]
        rarity = self.rarity(WAGON_CRATE_CHANCES)
        n, (frm, to) = self.WAGON_ROLLS[rarity]
        stats = {s: self.from_interval(d["WagonCargoMin"], d["WagonCargoMax"], frm, to)
                 for s in self.rng.sample(list(CARGO_STATS), n)}
        return Item(rarity, stats)


class Game:
    def __init__(self, tables, seed):
        self.t = tables
        self.rng = random.Random(seed)
        self.gen = Generator(tables, self.rng)
        self.max_level = max(tables["main"])
        self.level = 1
        self.loco = Item(0, {POWER: 1})
        self.wagons = [Item(0, {5 + m: 10}) for m in (WOOD, COAL, STEEL, OIL, GOODS)]
        self.spare_locos = [Item(0, {POWER: 1}), Item(0, {POWER: 1})]
        self.spare_wagons = [Item(0, {5 + COAL: 10}), Item(0, {5 + STEEL: 10})]
        self.stock = [500.0] * MATERIALS
        self.minute = 0.0
        self.reset_level()
        self.log = {}          # level -> facts gathered while at that level
        self.note_level()

    # -- derived stats --
    def main(self):
        return self.t["main"][self.level]

    def power(self):
        return self.main()["Power"] + self.loco.get(POWER)

    def speed(self):
        upgrades = self.upg[SPEED] * self.main()["UpgradeSpeed"]
        return self.main()["Speed"] + self.loco.get(SPEED) + upgrades

    def durability(self):
        return (self.main()["Durability"] + self.loco.get(DURABILITY)
                + self.upg[DURABILITY] * self.main()["UpgradeDurability"])

    def wear(self):
        return self.main()["DurabilityLoss"] + self.loco.get(WEAR)

    def cargo(self, material):
        base = self.main()["Cargo"] + self.upg["cargo"] * self.main()["UpgradeCargo"]
        base += sum(w.get(5 + material) for w in self.wagons)
        bonus = f32(self.loco.get(5 + material) / 100.0)
        return round_even(f32(base) * f32(1.0 + bonus))

    def income(self):
        return [self.cargo(m) for m in range(MATERIALS)]

    # -- prices --
    def scattered_price(self, amount):
        s = round_even(0.05 * amount)
        materials = sorted(self.rng.sample(range(MATERIALS), 2))
        return [(m, self.rng.randint(amount - s, amount + s - 1) if s >= 1 else amount)
                for m in materials]

    def crate_price(self, table):
        return self.scattered_price(self.t[table][self.level]["Price"])

    def upgrade_price(self, track):
        key, growth = {SPEED: ("UpgradeSpeedPrice", SPEED_GROWTH),
                       DURABILITY: ("UpgradeDurabilityPrice", DURABILITY_GROWTH),
                       "cargo": ("UpgradeCargoPrice", CARGO_GROWTH)}[track]
        return self.scattered_price(round_even(f32(growth) ** self.upg[track] * self.main()[key]))

    def upgrade_count(self, track):
        return self.main()[{SPEED: "UpgradeSpeedCount", DURABILITY: "UpgradeDurabilityCount",
                            "cargo": "UpgradeCargoCount"}[track]]

    def affordable(self, price):
        return all(self.stock[m] >= a for m, a in price)

    def pay(self, price):
        for m, a in price:
            self.stock[m] -= a

    # -- run --
    def reset_level(self):
        self.upg = {SPEED: 0, DURABILITY: 0, "cargo": 0}
        self.upg_price = {k: self.upgrade_price(k) for k in self.upg}
        self.current_durability = float(self.durability())
        self.distance = 0.0
        self.wagon_price = self.crate_price("wagon_prices")
        self.loco_price = self.crate_price("locomotive_prices")

    def run(self, minutes):
        """Closed-form catch-up: the train runs until its durability is gone."""
        left = self.current_durability / self.wear()
        m = max(0.0, min(minutes, left))
        self.current_durability -= self.wear() * m
        self.distance += self.speed() * m / 60.0
        income = self.income()
        for c in range(MATERIALS):
            self.stock[c] += income[c] * m
        self.minute += minutes
        facts = self.log[self.level]
        facts["run_minutes"] += m
        facts["earned"] += sum(income) / MATERIALS * m

    # -- the player --
    def note_level(self):
        self.log[self.level] = {
            "reached": self.minute, "run_minutes": 0.0, "earned": 0.0, "crates": 0,
            "containers": 0, "income_start": statistics.mean(self.income()),
            "wagon_price": self.t["wagon_prices"][self.level]["Price"],
            "loco_price": self.t["locomotive_prices"][self.level]["Price"],
            "run_min_fresh": self.durability() / self.wear(), "run_min_best": 0.0,
            "upgrades": 0, "maxed_at": None,
        }

    def visit(self):
        if self.distance >= self.main()["Distance"] and self.level < self.max_level:
            self.level += 1
            self.reset_level()
            self.equip()
            self.note_level()
        if self.current_durability <= 0.9 * self.durability():
            self.current_durability = float(self.durability())
        self.equip()
        self.shop()
        facts = self.log[self.level]
        facts["run_min_best"] = max(facts["run_min_best"], self.durability() / self.wear())
        facts["income_end"] = statistics.mean(self.income())
        facts["wagons"] = len(self.wagons)
        if facts["maxed_at"] is None and all(
                self.upg[k] >= self.upgrade_count(k) for k in self.upg):
            facts["maxed_at"] = self.minute - facts["reached"]

    def shop(self):
        bought = True
        while bought:
            bought = False
            for track in (SPEED, DURABILITY, "cargo"):
                open_steps = self.upg[track] < self.upgrade_count(track)
                if open_steps and self.affordable(self.upg_price[track]):
                    self.pay(self.upg_price[track])
                    ratio = self.current_durability / self.durability()
                    self.upg[track] += 1
                    self.upg_price[track] = self.upgrade_price(track)
                    if track == DURABILITY:
                        self.current_durability = ratio * self.durability()
                    self.log[self.level]["upgrades"] += 1
                    bought = True
            if bought:
                continue
            if self.affordable(self.wagon_price):
                self.pay(self.wagon_price)
                self.spare_wagons.append(self.gen.wagon(self.level))
                self.wagon_price = self.crate_price("wagon_prices")
                self.log[self.level]["crates"] += 1
                bought = True
            if self.affordable(self.loco_price):
                self.pay(self.loco_price)
                self.spare_locos.append(self.gen.locomotive(self.level))
                self.loco_price = self.crate_price("locomotive_prices")
                self.log[self.level]["containers"] += 1
                bought = True
        self.equip()

    def equip(self):
        best = max(self.spare_locos, key=Item.loco_score, default=None)
        if best is not None and best.loco_score() > self.loco.loco_score():
            ratio = self.current_durability / self.durability()
            self.spare_locos.remove(best)
            self.spare_locos.append(self.loco)
            self.loco = best
            self.current_durability = ratio * self.durability()
        everything = sorted(self.wagons + self.spare_wagons, key=Item.wagon_score, reverse=True)
        self.wagons = everything[:self.power()]
        self.spare_wagons = everything[self.power():]
        del self.spare_wagons[150:]  # a player sells nothing, but junk never comes back

    def play(self):
        while self.minute < ACTIVE_MINUTES:
            self.visit()
            self.run(1.0)
        while self.level < self.max_level and self.minute < GIVE_UP_DAYS * 1440:
            self.visit()
            if self.level == self.max_level:
                break
            self.run(VISIT_MINUTES)
        self.visit()
        return self.log


def hours_text(minutes):
    if minutes is None:
        return "never"
    if minutes < 120:
        return f"{minutes:.0f} min"
    if minutes < 72 * 60:
        return f"{minutes / 60:.1f} h"
    return f"{minutes / 1440:.1f} d"


def maxed_share(facts, logs, level):
    """Median share of the level's time after which every upgrade had been bought."""
    shares = []
    for log in logs:
        if level in log and level + 1 in log:
            length = log[level + 1]["reached"] - log[level]["reached"]
            maxed = log[level]["maxed_at"]
            shares.append(1.0 if maxed is None or length <= 0 else min(1.0, maxed / length))
    return statistics.median(shares) if shares else None


def firsts(logs, key):
    """Median time of the first purchase of a kind, over the runs that made one."""
    times = []
    for log in logs:
        for level in sorted(log):
            if log[level][key]:
                times.append(log[level]["reached"])
                break
    return hours_text(statistics.median(times)) if times else "never"


def summarise(logs, level):
    facts = [log[level] for log in logs if level in log]
    if len(facts) < (len(logs) + 1) // 2:
        return None
    med = lambda key: statistics.median(f[key] for f in facts)
    income = med("earned") / med("run_minutes") if med("run_minutes") > 0 else med("income_start")
    return {
        "reached": statistics.median(f["reached"] for f in facts),
        "income_start": med("income_start"), "income": income, "income_end": med("income_end"),
        "wagon_price": facts[0]["wagon_price"], "loco_price": facts[0]["loco_price"],
        "crate_minutes": facts[0]["wagon_price"] / income,
        "run_fresh": med("run_min_fresh"), "run_best": med("run_min_best"),
        "crates": med("crates"), "containers": med("containers"), "wagons": med("wagons"),
        "upgrades": med("upgrades"), "maxed": maxed_share(facts, logs, level),
    }


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--dir", default=os.path.join(here, "..", "resources", "definitions"))
    parser.add_argument("--runs", type=int, default=9)
    parser.add_argument("--all", action="store_true", help="print every level, not a selection")
    args = parser.parse_args()

    tables = load_tables(args.dir)
    max_level = max(tables["main"])
    logs = [Game(tables, seed).play() for seed in range(args.runs)]

    print("income: cargo per minute of one material, averaged over the five and over the")
    print("level's running time (start..end of the level); crate min: wagon crate price over that")
    print("income; run min: minutes a fresh train runs (and the best reached with upgrades).")
    print(f"{'level':>5} {'reached':>9} {'income':>18} {'crate':>8} {'crate':>6} {'container':>9}"
          f" {'run min':>10} {'wagons':>6} {'crates':>6} {'cont.':>5} {'upg':>4} {'maxed':>5}")
    print(f"{'':>5} {'':>9} {'start/avg/end':>18} {'price':>8} {'min':>6} {'price':>9}"
          f" {'fresh/best':>10}")
    shown = range(1, max_level + 1) if args.all else sorted(
        {1, 2, 3, 4, 5, 6, 8, 10, 12, 15, 20, 25, 30, 35, 40, 45, 50, 55, max_level - 1, max_level})
    for level in shown:
        s = summarise(logs, level)
        if s is None:
            print(f"{level:>5} {'never':>9}")
            continue
        income = f"{s['income_start']:.0f}/{s['income']:.0f}/{s['income_end']:.0f}"
        print(f"{level:>5} {hours_text(s['reached']):>9} {income:>18} {s['wagon_price']:>8}"
              f" {s['crate_minutes']:>6.0f} {s['loco_price']:>9}"
              f" {s['run_fresh']:>4.0f}/{s['run_best']:<5.0f} {s['wagons']:>6.0f}"
              f" {s['crates']:>6.0f} {s['containers']:>5.0f} {s['upgrades']:>4.0f}"
              f" {'-' if s['maxed'] is None else format(s['maxed'], '.0%'):>5}")
    print(f"first wagon crate bought in the level reached at {firsts(logs, 'crates')},"
          f" first locomotive container at {firsts(logs, 'containers')}")


if __name__ == "__main__":
    main()
