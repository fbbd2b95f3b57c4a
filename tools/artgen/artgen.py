#!/usr/bin/env python3
"""Draws the game's own pictures from the data set into the generated assets folder.

    python3 tools/artgen/artgen.py --data assets --out build/generated-assets [--jobs N] [--only FAMILY]

Each family module (portraits, flags, scenes, maps, items, ...) lists its jobs: a job draws one or a few files
from arguments that hold everything it reads of the data. A job's cache key is a hash of those arguments and
of the generator's sources, so a run remakes only the jobs whose data or drawing code changed, and a run with
nothing changed writes nothing. The jobs run on every core. The output is the same bytes on every run.
Files this generator made and no job makes any more are removed; other files in the folder are left alone.
"""

import argparse
import concurrent.futures
import hashlib
import importlib
import json
import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import dataset  # noqa: E402

FAMILIES = ["portraits", "flags", "scenes", "maps", "items", "fields", "figures", "effects"]
CACHE = ".artgen-cache.json"


class Job:
    """One drawing: `draw(out_paths, *args)` in module `family`, writing the files named by `outputs`
    (relative to the output folder)."""

    def __init__(self, family, name, outputs, draw, args):
        self.family, self.name, self.outputs, self.draw, self.args = family, name, outputs, draw, args


def source_digest(family):
    h = hashlib.sha256()
    for name in ("style.py", "dataset.py", family + ".py"):
        path = os.path.join(HERE, name)
        if os.path.exists(path):
            with open(path, "rb") as f:
                h.update(name.encode() + b"\0" + f.read())
    return h.hexdigest()


def job_key(job, digest):
    h = hashlib.sha256(digest.encode())
    h.update(json.dumps([job.draw, job.outputs, job.args], sort_keys=True, ensure_ascii=False).encode())
    return h.hexdigest()


def run_job(out, family, draw, outputs, args):
    module = importlib.import_module(family)
    paths = [os.path.join(out, o) for o in outputs]
    temps = []
    for p in paths:
        os.makedirs(os.path.dirname(p), exist_ok=True)
        temps.append(p + ".tmp%d.png" % os.getpid())
    getattr(module, draw)(temps, *args)
    for t, p in zip(temps, paths):
        os.replace(t, p)
    return outputs


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--data", required=True, help="the packaged assets folder (its INI/ is read)")
    ap.add_argument("--out", required=True, help="the generated assets folder")
    ap.add_argument("--jobs", type=int, default=0, help="worker processes (0: every core)")
    ap.add_argument("--only", action="append", help="draw only these families (repeatable)")
    ap.add_argument("--stamp", help="a file touched after a successful run")
    a = ap.parse_args(argv)

    start = time.time()
    world = dataset.World(a.data)
    families = a.only or FAMILIES
    jobs = []
    for family in families:
        module = importlib.import_module(family)
        jobs.extend(module.jobs(world))
    names = [j.name for j in jobs]
    if len(set(names)) != len(names):
        raise SystemExit("artgen: two jobs share a name")

    os.makedirs(a.out, exist_ok=True)
    cache_path = os.path.join(a.out, CACHE)
    try:
        with open(cache_path, encoding="utf-8") as f:
            cache = json.load(f)
    except (OSError, ValueError):
        cache = {}
    digests = {f: source_digest(f) for f in families}
    todo, keys = [], {}
    for j in jobs:
        k = job_key(j, digests[j.family])
        keys[j.name] = {"key": k, "outputs": j.outputs}
        old = cache.get(j.name)
        if old and old["key"] == k and all(os.path.exists(os.path.join(a.out, o)) for o in j.outputs):
            continue
        todo.append(j)

    # What a job of an earlier run made and no job makes now goes (only when every family ran).
    if not a.only:
        wanted = {o for v in keys.values() for o in v["outputs"]}
        for name, old in cache.items():
            for o in old.get("outputs", []):
                if o not in wanted and os.path.exists(os.path.join(a.out, o)):
                    os.remove(os.path.join(a.out, o))
    else:
        for name, old in cache.items():
            keys.setdefault(name, old)

    workers = a.jobs or os.cpu_count() or 1
    failed = []
    if todo:
        with concurrent.futures.ProcessPoolExecutor(max_workers=min(workers, len(todo))) as pool:
            futures = {pool.submit(run_job, a.out, j.family, j.draw, j.outputs, j.args): j for j in todo}
            for fut in concurrent.futures.as_completed(futures):
                try:
                    fut.result()
                except Exception as e:  # a drawing fault names its job and fails the run
                    failed.append("%s: %s" % (futures[fut].name, e))
                    keys.pop(futures[fut].name, None)
    with open(cache_path + ".tmp", "w", encoding="utf-8") as f:
        json.dump(keys, f, sort_keys=True, ensure_ascii=False, indent=0)
    os.replace(cache_path + ".tmp", cache_path)
    if failed:
        for line in failed:
            print("artgen: " + line, file=sys.stderr)
        raise SystemExit(1)
    files = sum(len(v["outputs"]) for v in keys.values())
    print("artgen: %d pictures, %d drawn in %.1f s on %d workers" % (files, sum(len(j.outputs) for j in todo),
                                                                    time.time() - start, workers))
    if a.stamp:
        with open(a.stamp, "w") as f:
            f.write("%d\n" % files)


if __name__ == "__main__":
    main()
