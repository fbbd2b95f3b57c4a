#!/usr/bin/env python3
"""How the world of the data set moves when the computer plays every ruler.

Runs campaign_sim over several seeds for each scenario and prints, per scenario: the rulers left after 10, 25
and 50 years (median and range), the year each starting ruler fell in each seed, the largest realm's share of
the cities at 25 and 50 years, and the year one ruler held every city, where that happened.

    tools/datagen/world_stats.py [--sim build/bin/campaign_sim] [--seeds 10] [--years 80] [--scenarios 1,2,3,4,5]
                                 [--assets assets] [--jobs N]

Data authors run it before and after changing the generator's tables (the numbers are a guide, not a test).
"""

import argparse
import concurrent.futures
import os
import re
import statistics
import subprocess
import sys

YEAR_LINE = re.compile(r"^year (\d+)  rulers (\d+)  cities (.*) free:(\d+)  generals")


def run(sim, assets, scenario, seed, years):
    """One campaign: its start year and one (year, rulers, {name: cities}, free) a year."""
    out = subprocess.run([sim, "--scenario", str(scenario), "--years", str(years), "--seed", str(seed),
                          "--assets", assets],
                         capture_output=True, text=True, check=False)
    if out.returncode != 0:
        raise RuntimeError(f"campaign_sim scenario {scenario} seed {seed} failed ({out.returncode}): "
                           f"{out.stderr.strip()}")
    start = None
    rows = []
    for line in out.stdout.splitlines():
        head = re.match(r"^scenario \d+ \(.*\), start (\d+),", line)
        if head:
            start = int(head.group(1))
            continue
        m = YEAR_LINE.match(line)
        if not m:
            continue
        cities = {}
        if m.group(3) != "-":
            for item in m.group(3).split(" "):
                name, _, count = item.rpartition(":")
                cities[name] = int(count)
        rows.append((int(m.group(1)), int(m.group(2)), cities, int(m.group(4))))
    return start, rows


def starting_rulers(assets, scenario):
    """The scenario's rulers who hold a city at the start, bandits left out (they are the last ruler listed).

    Read from the scenario file, since the first line campaign_sim prints is a year in: a ruler who falls in
    the first year never shows there."""
    path = os.path.join(assets, "INI", "TIMES%d" % (scenario % 10))
    kings, holders, section = [], set(), None
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line.startswith("["):
                section = line[1:-1]
            elif section and section.startswith("KING") and line.startswith("NAME="):
                kings.append(line[5:])
            elif section and section.startswith("CITY") and line.startswith("KING="):
                holders.add(line[5:])
    return [k for k in kings[:-1] if k in holders]


def at_year(rows, start, after):
    """The row `after` years into the campaign (the last one if the run ended sooner)."""
    for row in rows:
        if row[0] - start >= after:
            return row
    return rows[-1] if rows else None


def summary(values):
    if not values:
        return "-"
    return f"{statistics.median(values):g} ({min(values)}-{max(values)})"


def report(scenario, runs, names):
    start0 = runs[0][0]
    print(f"scenario {scenario}: {len(names)} rulers at the start ({start0}), {len(runs)} seeds")
    for after in (10, 25, 50):
        left = [at_year(rows, start, after)[1] for start, rows in runs if rows]
        print(f"  rulers after {after:2d} years: {summary(left)}")
    for after in (25, 50):
        shares = []
        for start, rows in runs:
            row = at_year(rows, start, after)
            if not row:
                continue
            total = sum(row[2].values()) + row[3]
            shares.append(round(100 * max(row[2].values(), default=0) / max(total, 1)))
        print(f"  largest realm after {after} years: {summary(shares)} % of the cities")
    for seed, (start, rows) in enumerate(runs, 1):
        fell = []
        for name in names:
            gone = None
            for year, _, cities, _ in rows:
                if name in cities:
                    gone = None
                elif gone is None:
                    gone = year
            if gone is not None:
                fell.append(f"{name} {gone - start}")
        conquest = next((year - start for year, _, cities, free in rows
                         if free == 0 and len(cities) == 1), None)
        line = f"  seed {seed:2d}: fell " + (", ".join(fell) if fell else "none")
        if conquest is not None:
            line += f"; one ruler holds every city in year {conquest}"
        print(line)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.dirname(os.path.dirname(here))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--sim", default=os.path.join(root, "build", "bin", "campaign_sim"))
    parser.add_argument("--seeds", type=int, default=10)
    parser.add_argument("--years", type=int, default=80)
    parser.add_argument("--scenarios", default="1,2,3,4,5")
    parser.add_argument("--assets", default=os.path.join(root, "assets"),
                        help="the assets folder holding INI/, handed to campaign_sim too")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    args = parser.parse_args()
    if not os.access(args.sim, os.X_OK):
        sys.exit(f"world_stats: no campaign_sim at {args.sim} (build it, or give --sim)")
    scenarios = [int(s) for s in args.scenarios.split(",") if s]
    try:
        names = {sc: starting_rulers(args.assets, sc) for sc in scenarios}
    except OSError as e:
        sys.exit(f"world_stats: cannot read the scenario: {e}")
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        futures = {(sc, seed): pool.submit(run, args.sim, args.assets, sc, seed, args.years)
                   for sc in scenarios for seed in range(1, args.seeds + 1)}
        try:
            results = {key: f.result() for key, f in futures.items()}
        except RuntimeError as e:
            sys.exit(f"world_stats: {e}")
    print("Rulers counted without the bandits; a ruler has fallen once his name holds no city for good.")
    for sc in scenarios:
        report(sc, [results[(sc, seed)] for seed in range(1, args.seeds + 1)], names[sc])


if __name__ == "__main__":
    main()
