#!/usr/bin/env python3
"""Balance runs of Level_1: many seeds of the built-in player side by side, with plots.

  tools/balance.py --seeds 8 --hours 4 --out DIR [--jobs N] [--binary PATH]
                   [--no-repairs-seeds K] [--sample-every S] [--data-dir DIR]

Each seed plays a fresh game headless: the new player's tutorial (data/scripts/tutorial.txt,
pressed through the real pointer path), then the built-in player (--autoplay) for the rest of
the hours. The game writes a light sample of the town every S seconds of play (--sample);
this tool turns the samples into

  DIR/seed-N.csv        one row a sample: minute, Food, Wood, Iron, citizens, free, hungry,
                        sleepy, dead (so far), wallHealth (sum), wave (so far), wavesLost,
                        and stage:<slsName>, workers:<slsName> for each building
  DIR/currencies.png    the balances over time (median and range over the seeds)
  DIR/population.png    citizens, free and dead; the shares hungry and exhausted
  DIR/walls.png         summed wall health with the waves marked, with and without repairs
  DIR/stages.png        time to each building stage (median and range)
  DIR/summary.md        one page: the targets, the time to each milestone, waves lost

and, beside them, K runs whose built-in player never repairs a wall (DIR/no-repairs-seed-N.csv)
and one idle run (DIR/idle.csv): the tutorial and then five minutes of nobody playing, which
says what a new player earns once the tutorial is over. The raw runs stay in DIR/runs/.

A wave counts as lost when a citizen is killed in it. Exit status: 0 when every run ended
normally, 1 when one failed (its stderr is in DIR/runs/), 2 for bad arguments.
"""
import argparse
import concurrent.futures
import csv
import json
import math
import os
import shutil
import statistics
import subprocess
import sys
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BASE_COLUMNS = ["minute", "Food", "Wood", "Iron", "citizens", "free", "hungry", "sleepy", "dead",
                "wallHealth", "wave", "wavesLost"]
CURRENCIES = ["Food", "Wood", "Iron"]
UTC = "2026-01-01T00:00:00Z"
NEEDS_LIMIT = 0.2          # at most a fifth of the citizens hungry or exhausted ...
NEEDS_AFTER_MINUTES = 60   # ... at any time after the first hour
IDLE_MINUTES = 5           # what a new player earns in the first minutes after the tutorial
VISIBLE_GAIN = 25          # ... at least about the price of a first upgrade, per currency
WIN_BUILDING = "townhall"  # its last stage wins the level
WIN_HOURS = (1.5, 4.0)     # "a few hours" of the built-in player's play


class Run:
    """One game run: its command, files and progress."""

    def __init__(self, name, seed, seconds, out, options, args):
        self.name, self.seed, self.seconds = name, seed, seconds
        self.folder = os.path.join(out, "runs", name)
        self.sample = os.path.join(self.folder, "sample.jsonl")
        self.stderr = os.path.join(self.folder, "stderr.txt")
        self.dump = os.path.join(self.folder, "dump.json")
        self.cmd = [args.binary, "--headless", "--seed", str(seed), "--utc", UTC,
                    "--seconds", str(seconds), "--save-dir", os.path.join(self.folder, "save"),
                    "--script", args.tutorial, "--sample", self.sample,
                    "--sample-every", str(options.get("every", args.sample_every)),
                    "--dump-state", self.dump] + options.get("extra", [])
        if args.data_dir:
            self.cmd += ["--data-dir", args.data_dir]
        self.returncode = None
        self.wall = 0.0

    def minutes_done(self):
        """Minutes of play the run has sampled so far (its last line)."""
        try:
            with open(self.sample, "rb") as f:
                f.seek(0, os.SEEK_END)
                f.seek(max(0, f.tell() - 8192))
                lines = f.read().decode("utf-8", "replace").strip().splitlines()
            return float(json.loads(lines[-1])["minute"]) if lines else 0.0
        except (OSError, ValueError, KeyError, IndexError):
            return 0.0

    def play(self):
        if os.path.exists(self.folder):
            shutil.rmtree(self.folder)
        os.makedirs(self.folder)
        start = time.time()
        with open(self.stderr, "w") as err:
            self.returncode = subprocess.run(self.cmd, stdout=subprocess.DEVNULL,
                                             stderr=err).returncode
        self.wall = time.time() - start
        return self

    def samples(self):
        rows = []
        with open(self.sample) as f:
            for line in f:
                if line.strip():
                    rows.append(json.loads(line))
        return rows


def csv_rows(samples):
    """The CSV header and rows of one run; buildings in the order the level lists them."""
    buildings = []
    for s in samples:
        for name in s.get("buildings", {}):
            if name not in buildings:
                buildings.append(name)
    header = BASE_COLUMNS + [f"{kind}:{b}" for b in buildings for kind in ("stage", "workers")]
    rows = []
    for s in samples:
        row = [s.get(c, 0) for c in BASE_COLUMNS]
        for b in buildings:
            one = s.get("buildings", {}).get(b, {})
            row += [one.get("stage", 0), one.get("workers", 0)]
        rows.append(row)
    return header, rows, buildings


def cell(v):
    """Whole numbers without a decimal point (minutes of a run sampled every minute)."""
    if isinstance(v, float):
        return int(v) if v.is_integer() else round(v, 3)
    return v


def write_csv(path, samples):
    header, rows, _ = csv_rows(samples)
    with open(path, "w", newline="") as f:
        w = csv.writer(f)
        w.writerow(header)
        for row in rows:
            w.writerow([cell(v) for v in row])


def needy_share(s):
    """Share of the living citizens hungry or exhausted (either or both)."""
    citizens = s.get("citizens", 0)
    if citizens <= 0:
        return 0.0
    return s.get("needy", max(s.get("hungry", 0), s.get("sleepy", 0))) / citizens


def waves_of(samples):
    """[(index of the sample a wave first shows in, lost)]; a wave is lost when the count of
    lost waves has grown by the sample before the next wave (a citizen may fall late)."""
    starts = [i for i in range(1, len(samples)) if samples[i]["wave"] > samples[i - 1]["wave"]]
    out = []
    for k, i in enumerate(starts):
        end = starts[k + 1] - 1 if k + 1 < len(starts) else len(samples) - 1
        out.append((i, samples[end]["wavesLost"] > samples[i - 1]["wavesLost"]))
    return out


def waves_on_worn_walls(samples):
    """(waves, lost) among the waves that met walls an earlier wave had left damaged.

    A wave meets worn walls when the summed wall health just before it is below the highest
    sum since the palisade's stage last changed (a stage-up stands every section up again)."""
    best, stage, bests = 0.0, None, []
    for s in samples:
        palisade = s.get("buildings", {}).get("palisade", {}).get("stage")
        if palisade != stage:
            best, stage = 0.0, palisade
        best = max(best, s.get("wallHealth", 0))
        bests.append(best)
    worn = [(i, lost) for i, lost in waves_of(samples)
            if samples[i - 1].get("wallHealth", 0) < bests[i - 1] - 1]
    return len(worn), sum(lost for _, lost in worn)


def stage_times(samples):
    """{building: {stage: minute first reached}}."""
    times = {}
    for s in samples:
        for name, b in s.get("buildings", {}).items():
            per = times.setdefault(name, {})
            for stage in range(1, b.get("stage", 0) + 1):
                per.setdefault(stage, s["minute"])
    return times


def spread(values):
    """(median, low, high) or None for no values."""
    if not values:
        return None
    return statistics.median(values), min(values), max(values)


def fmt_minutes(m):
    return "-" if m is None else (f"{m:.0f} min" if m < 120 else f"{m / 60:.2f} h")


def fmt_spread(values, total):
    s = spread(values)
    if not s:
        return f"never (0 of {total})"
    text = fmt_minutes(s[0])
    if s[1] != s[2]:
        text += f" ({fmt_minutes(s[1])} to {fmt_minutes(s[2])})"
    if len(values) < total:
        text += f", {len(values)} of {total} seeds"
    return text


def series(runs_samples, key, transform=None):
    """Per sample index across runs: the values of key (runs may have different lengths)."""
    length = max((len(s) for s in runs_samples), default=0)
    out = []
    for i in range(length):
        vals = []
        for samples in runs_samples:
            if i < len(samples):
                v = transform(samples[i]) if transform else samples[i].get(key, 0)
                vals.append(v)
        out.append(vals)
    return out


def hours_axis(runs_samples):
    longest = max(runs_samples, key=len)
    return [s["minute"] / 60.0 for s in longest]


def band(ax, x, per_index, label, color, scale=1.0):
    med = [statistics.median(v) * scale for v in per_index]
    lo = [min(v) * scale for v in per_index]
    hi = [max(v) * scale for v in per_index]
    ax.fill_between(x, lo, hi, color=color, alpha=0.18, linewidth=0)
    ax.plot(x, med, color=color, label=label, linewidth=1.6)


def plot_all(out, played, no_repairs, hours):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    colors = {"Food": "#d08a1c", "Wood": "#7a4f2a", "Iron": "#5a6b7d", "citizens": "#2e7d32",
              "free": "#1565c0", "dead": "#b71c1c", "hungry": "#ef6c00", "sleepy": "#6a1b9a",
              "needy": "#000000"}
    x = hours_axis(played)
    note = f"median of {len(played)} seeds, band: lowest to highest"

    fig, ax = plt.subplots(figsize=(9, 5))
    for c in CURRENCIES:
        band(ax, x, series(played, c), c, colors[c])
    ax.set_xlabel("play time (h)")
    ax.set_ylabel("balance (units of the currency)")
    ax.set_title(f"Level_1 balances with the built-in player ({note})")
    ax.set_xlim(0, hours)
    ax.grid(alpha=0.3)
    ax.legend(loc="upper left")
    fig.tight_layout()
    fig.savefig(os.path.join(out, "currencies.png"), dpi=110)
    plt.close(fig)

    fig, (top, bottom) = plt.subplots(2, 1, figsize=(9, 7.5), sharex=True)
    for key in ("citizens", "free", "dead"):
        band(top, x, series(played, key), {"dead": "dead (so far)"}.get(key, key), colors[key])
    top.set_ylabel("citizens (count)")
    top.set_title(f"Level_1 population and needs ({note})")
    top.grid(alpha=0.3)
    top.legend(loc="upper left")
    share = lambda key: (lambda s: s.get(key, 0) / s["citizens"] if s.get("citizens") else 0.0)
    band(bottom, x, series(played, None, share("hungry")), "hungry", colors["hungry"], 100)
    band(bottom, x, series(played, None, share("sleepy")), "exhausted", colors["sleepy"], 100)
    band(bottom, x, series(played, None, needy_share), "hungry or exhausted", colors["needy"], 100)
    bottom.axhline(NEEDS_LIMIT * 100, color="red", linestyle="--", linewidth=1,
                   label="target: at most 20 % after the first hour")
    bottom.axvline(NEEDS_AFTER_MINUTES / 60, color="grey", linestyle=":", linewidth=1)
    bottom.set_ylabel("share of living citizens (%)")
    bottom.set_xlabel("play time (h)")
    bottom.set_ylim(0, 100)
    bottom.set_xlim(0, hours)
    bottom.grid(alpha=0.3)
    bottom.legend(loc="upper right")
    fig.tight_layout()
    fig.savefig(os.path.join(out, "population.png"), dpi=110)
    plt.close(fig)

    fig, ax = plt.subplots(figsize=(9, 5))
    band(ax, x, series(played, "wallHealth"), "with repairs", "#2e7d32")
    if no_repairs:
        band(ax, hours_axis(no_repairs), series(no_repairs, "wallHealth"),
             f"without repairs ({len(no_repairs)} seeds)", "#b71c1c")
    first = True
    for samples in played:
        for i, lost in waves_of(samples):
            ax.axvline(samples[i]["minute"] / 60, color="red" if lost else "grey", alpha=0.25,
                       linewidth=0.8, label="wave (red: lost)" if first else None)
            first = False
    lost_at = [(samples[i]["minute"] / 60, samples[i - 1]["wallHealth"])
               for samples in no_repairs for i, lost in waves_of(samples) if lost]
    if lost_at:
        ax.scatter([t for t, _ in lost_at], [h for _, h in lost_at], marker="v", color="#b71c1c",
                   zorder=3, label="wave lost without repairs (walls at its start)")
    ax.set_xlabel("play time (h)")
    ax.set_ylabel("summed health of the wall sections (HP)")
    ax.set_title("Level_1 walls through the waves (median and range)")
    ax.set_xlim(0, hours)
    ax.grid(alpha=0.3)
    ax.legend(loc="upper left")
    fig.tight_layout()
    fig.savefig(os.path.join(out, "walls.png"), dpi=110)
    plt.close(fig)

    per_run = [stage_times(s) for s in played]
    _, _, buildings = csv_rows(played[0])
    labels, meds, los, his, counts = [], [], [], [], []
    for b in buildings:
        stages = sorted({st for t in per_run for st in t.get(b, {})})
        for st in stages:
            vals = [t[b][st] / 60 for t in per_run if st in t.get(b, {})]
            m, lo, hi = spread(vals)
            labels.append(f"{b} {st}")
            meds.append(m)
            los.append(m - lo)
            his.append(hi - m)
            counts.append(len(vals))
    fig, ax = plt.subplots(figsize=(9, max(4, 0.28 * len(labels) + 1.5)))
    ys = list(range(len(labels)))
    ax.errorbar(meds, ys, xerr=[los, his], fmt="o", color="#1565c0", ecolor="#90a4ae",
                capsize=3, label="median, bar: earliest to latest seed")
    for y, m, n in zip(ys, meds, counts):
        if n < len(played):
            ax.annotate(f"{n}/{len(played)} seeds", (m, y), textcoords="offset points",
                        xytext=(6, -3), fontsize=7)
    ax.set_yticks(ys)
    ax.set_yticklabels(labels, fontsize=8)
    ax.invert_yaxis()
    ax.axvspan(WIN_HOURS[0], WIN_HOURS[1], color="#fbc02d", alpha=0.15,
               label=f"target for the Town Hall's last stage (the win): "
                     f"{WIN_HOURS[0]:g} to {WIN_HOURS[1]:g} h")
    ax.set_xlabel("play time when the stage is reached (h)")
    ax.set_ylabel("building and stage")
    ax.set_title("Level_1 time to each building stage")
    ax.set_xlim(0, hours)
    ax.grid(alpha=0.3, axis="x")
    ax.legend(loc="upper right")
    fig.tight_layout()
    fig.savefig(os.path.join(out, "stages.png"), dpi=110)
    plt.close(fig)


def idle_figures(samples):
    """From the idle run: the sample when the tutorial ended and five minutes later."""
    end = next((s for s in samples if s.get("tutorialDone")), None)
    if not end:
        return None
    later = [s for s in samples if s["minute"] >= end["minute"] + IDLE_MINUTES - 1e-6]
    if not later:
        return None
    after = later[0]
    gains = {c: after.get(c, 0) - end.get(c, 0) for c in CURRENCIES}
    staffed = {n: b.get("workers", 0) for n, b in after.get("buildings", {}).items()
               if b.get("stage", 0) > 0}
    return end, after, gains, staffed


def summary(out, args, played, no_repairs, idle, wall):
    total = len(played)
    lines = [f"# Level_1 balance: {total} seeds x {args.hours:g} h", ""]
    lines.append(f"Fresh game per seed (seeds {args.first_seed} to {args.first_seed + total - 1}): "
                 f"the tutorial played through the pointer path, then the built-in player. "
                 f"Samples every {args.sample_every:g} s of play. "
                 + (f"Wall time {wall:.0f} s on {args.jobs} parallel runs. " if wall is not None
                    else "Summarised again from the runs kept in runs/. ")
                 + "A wave is lost when a citizen is killed in it.")
    lines.append("")
    lines.append("## Targets")
    lines.append("")
    lines.append("| Target | Measured | Met |")
    lines.append("|---|---|---|")

    worst = []
    for samples in played:
        late = [needy_share(s) for s in samples if s["minute"] >= NEEDS_AFTER_MINUTES]
        worst.append(max(late) if late else 0.0)
    w = spread(worst)
    lines.append(f"| At most 1/5 of the citizens hungry or exhausted after the first hour | "
                 f"worst moment per seed: median {w[0]:.0%}, {w[1]:.0%} to {w[2]:.0%} | "
                 f"{'yes' if w[2] <= NEEDS_LIMIT + 1e-9 else 'no'} |")

    if idle:
        end, after, gains, staffed = idle
        gain_text = ", ".join(f"+{gains[c]:.0f} {c}" for c in CURRENCIES)
        staff_text = ", ".join(f"{n} {k}" for n, k in staffed.items())
        # Every building the tutorial had bought works, and each currency they earn grows
        # by at least the price of a first upgrade.
        earned = {c for c in CURRENCIES if gains[c] > 0}
        earns = bool(staffed) and all(k > 0 for k in staffed.values()) and \
            all(gains[c] >= VISIBLE_GAIN for c in earned) and bool(earned)
        lines.append(f"| A player who finishes the tutorial earns visibly within "
                     f"{IDLE_MINUTES} minutes (left alone) | {gain_text} in the {IDLE_MINUTES} "
                     f"minutes after the tutorial (ended at {end['minute']:.1f} min); "
                     f"workers: {staff_text} | {'yes' if earns else 'no'} |")
    else:
        lines.append("| A player who finishes the tutorial earns visibly | the idle run did not "
                     "finish the tutorial | no |")

    waves = [s[-1]["wave"] for s in played]
    lost = [s[-1]["wavesLost"] for s in played]
    lost_nr = [s[-1]["wavesLost"] for s in no_repairs]
    waves_nr = [s[-1]["wave"] for s in no_repairs]
    text = (f"with repairs {sum(lost)} of {sum(waves)} waves lost (per seed: "
            f"{', '.join(f'{a}/{b}' for a, b in zip(lost, waves))})")
    met = sum(lost) == 0
    if no_repairs:
        worn = [waves_on_worn_walls(s) for s in no_repairs]
        worn_waves, worn_lost = sum(w for w, _ in worn), sum(n for _, n in worn)
        text += (f"; without repairs {sum(lost_nr)} of {sum(waves_nr)} (per seed: "
                 f"{', '.join(f'{a}/{b}' for a, b in zip(lost_nr, waves_nr))}), of which "
                 f"{worn_lost} of the {worn_waves} that met walls left damaged by an earlier "
                 f"wave (the others met walls a palisade stage-up had just stood up)")
        # Without repairs the waves that find the walls worn are lost, at least half of them.
        met = met and worn_waves > 0 and worn_lost * 2 >= worn_waves
    lines.append(f"| Waves survivable with repairs, lost without | {text} | "
                 f"{'yes' if met else 'no'} |")

    per_run = [stage_times(s) for s in played]
    last = max((max(t.get(WIN_BUILDING, {}).keys(), default=0) for t in per_run), default=0)
    win = [t[WIN_BUILDING][last] for t in per_run if last and last in t.get(WIN_BUILDING, {})]
    in_window = [m for m in win if WIN_HOURS[0] * 60 <= m <= WIN_HOURS[1] * 60]
    lines.append(f"| The Town Hall's last stage (the win) in a few hours "
                 f"({WIN_HOURS[0]:g} to {WIN_HOURS[1]:g} h) | "
                 f"stage {last}: {fmt_spread(win, total)} | "
                 f"{'yes' if len(in_window) == total else 'no'} |")
    lines.append("")

    lines.append("## Time to each milestone")
    lines.append("")
    lines.append("Median over the seeds, range in brackets; a stage counts when its "
                 "construction has ended.")
    lines.append("")
    lines.append("| Building | Stage | Reached |")
    lines.append("|---|---|---|")
    _, _, buildings = csv_rows(played[0])
    for b in buildings:
        stages = sorted({st for t in per_run for st in t.get(b, {})})
        for st in stages:
            vals = [t[b][st] for t in per_run if st in t.get(b, {})]
            lines.append(f"| {b} | {st} | {fmt_spread(vals, total)} |")
    lines.append("")
    final = [s[-1] for s in played]
    lines.append("## At the end")
    lines.append("")
    lines.append(f"Citizens {', '.join(str(f['citizens']) for f in final)}; killed so far "
                 f"{', '.join(str(f['dead']) for f in final)}; balances (median) "
                 + ", ".join(f"{statistics.median(f[c] for f in final):.0f} {c}"
                             for c in CURRENCIES) + ".")
    lines.append("")
    lines.append("Plots: currencies.png, population.png, walls.png, stages.png. "
                 "Series: seed-N.csv (one row a sample).")
    with open(os.path.join(out, "summary.md"), "w") as f:
        f.write("\n".join(lines) + "\n")
    return "\n".join(lines)


def progress(runs, start, done_flag):
    total = sum(r.seconds for r in runs) / 60.0
    while not done_flag.is_set():
        played = sum(min(r.seconds / 60.0, r.minutes_done()) if r.returncode is None
                     else r.seconds / 60.0 for r in runs)
        done = sum(1 for r in runs if r.returncode is not None)
        sys.stderr.write(f"\rbalance: {done}/{len(runs)} runs done, {played:.0f} of "
                         f"{total:.0f} game minutes ({played / total:.0%}), "
                         f"{time.time() - start:.0f} s   ")
        sys.stderr.flush()
        done_flag.wait(1.0)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--seeds", type=int, default=8, help="number of seeds (default 8)")
    ap.add_argument("--first-seed", type=int, default=1)
    ap.add_argument("--hours", type=float, default=4, help="hours of play per seed (default 4)")
    ap.add_argument("--out", required=True, help="folder for the CSVs, plots and summary")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 1,
                    help="runs side by side (default: every core)")
    ap.add_argument("--binary", default=os.path.join(ROOT, "build", "release", "stockade"))
    ap.add_argument("--data-dir", default=None, help="scenes folder's parent (default: built-in)")
    ap.add_argument("--no-repairs-seeds", type=int, default=2,
                    help="extra runs whose player never repairs the walls (default 2)")
    ap.add_argument("--sample-every", type=float, default=60,
                    help="seconds of play between samples (default 60)")
    ap.add_argument("--replot", action="store_true",
                    help="plot and summarise the runs already in DIR/runs without playing again")
    args = ap.parse_args()
    args.tutorial = os.path.join(args.data_dir or os.path.join(ROOT, "data"), "scripts",
                                 "tutorial.txt")
    if args.seeds < 1 or args.hours <= 0 or args.jobs < 1 or args.no_repairs_seeds < 0 \
            or args.sample_every <= 0:
        print("balance.py: --seeds, --hours, --jobs and --sample-every must be above 0",
              file=sys.stderr)
        return 2
    if not os.access(args.binary, os.X_OK):
        print(f"balance.py: no program at {args.binary} (build it: tools/build.sh release)",
              file=sys.stderr)
        return 2
    try:
        import matplotlib  # noqa: F401
    except ImportError:
        # Debian's matplotlib belongs to Debian's Python; another python3 may come first on PATH.
        system = "/usr/bin/python3"
        if os.path.realpath(sys.executable) != os.path.realpath(system) and os.access(system, os.X_OK):
            os.execv(system, [system] + sys.argv)
        print("balance.py: matplotlib is missing (tools/deps.sh installs python3-matplotlib)",
              file=sys.stderr)
        return 2
    os.makedirs(args.out, exist_ok=True)

    seconds = args.hours * 3600
    seeds = range(args.first_seed, args.first_seed + args.seeds)
    runs = [Run(f"seed-{n}", n, seconds, args.out, {"extra": ["--autoplay"]}, args)
            for n in seeds]
    runs += [Run(f"no-repairs-seed-{n}", n, seconds, args.out,
                 {"extra": ["--autoplay", "--no-repairs"]}, args)
             for n in list(seeds)[:args.no_repairs_seeds]]
    # The tutorial takes two to three minutes; five idle minutes after it, sampled finely.
    idle = Run("idle", args.first_seed, 12 * 60, args.out, {"every": 10}, args)
    runs.append(idle)

    start = time.time()
    if args.replot:
        for run in runs:
            run.returncode = 0 if os.path.exists(run.sample) else None
        runs = [r for r in runs if r.returncode == 0]
        if not runs:
            print(f"balance: no runs in {os.path.join(args.out, 'runs')} to plot", file=sys.stderr)
            return 2
    done_flag = threading.Event()
    watcher = threading.Thread(target=progress, args=(runs, start, done_flag), daemon=True)
    if not args.replot and (sys.stderr.isatty() or os.environ.get("BALANCE_PROGRESS")):
        watcher.start()
    failed = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for run in pool.map(Run.play, [] if args.replot else runs):
            if run.returncode != 0:
                failed.append(run)
            if not watcher.is_alive():
                print(f"balance: {run.name} done in {run.wall:.0f} s "
                      f"(exit {run.returncode})", file=sys.stderr)
    done_flag.set()
    if watcher.is_alive():
        watcher.join()
        sys.stderr.write("\n")
    wall = None if args.replot else time.time() - start
    for run in failed:
        print(f"balance: {run.name} ended with exit code {run.returncode}; see {run.stderr}",
              file=sys.stderr)

    samples = {}
    for run in runs:
        try:
            samples[run.name] = run.samples()
        except (OSError, ValueError) as e:
            print(f"balance: {run.name} left no readable samples ({e})", file=sys.stderr)
            samples[run.name] = []
        if samples[run.name]:
            write_csv(os.path.join(args.out, f"{run.name}.csv"), samples[run.name])
    played = [samples[r.name] for r in runs if r.name.startswith("seed-") and samples[r.name]]
    no_repairs = [samples[r.name] for r in runs
                  if r.name.startswith("no-repairs-") and samples[r.name]]
    if not played:
        print("balance: no run left samples; nothing to plot", file=sys.stderr)
        return 1
    plot_all(args.out, played, no_repairs, args.hours)
    text = summary(args.out, args, played, no_repairs, idle_figures(samples.get("idle", [])),
                   wall)
    print(text)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
