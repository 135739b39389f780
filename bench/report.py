#!/usr/bin/env python3
"""Prints the table of scripts/bench.sh from the raw results of its runs:
the core benchmark's JSON (median aggregates), the start-up benchmark's
"result" lines, and the sizes of the exes."""

import argparse
import json
import os
import platform
import statistics
import sys


def core_medians(path):
    """Benchmark name -> its median aggregate (CPU time in ns, counters)."""
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    scale = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
    medians = {}
    for row in data["benchmarks"]:
        if row.get("aggregate_name") != "median":
            continue
        row = dict(row)
        row["cpu_ns"] = row["cpu_time"] * scale[row["time_unit"]]
        medians[row["run_name"]] = row
    return medians


def startup_results(path):
    """Program name -> {"median_ms": .., "min_ms": .., "private_kib": .., ...},
    and round number -> {program name: start-up ms}."""
    results, rounds = {}, {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            fields = line.split()
            if len(fields) >= 4 and fields[0] == "run":
                rounds.setdefault(int(fields[2]), {})[fields[1]] = float(fields[3])
            elif len(fields) >= 2 and fields[0] == "result":
                values = dict(field.split("=", 1) for field in fields[2:])
                results[fields[1]] = {key: float(value) for key, value in values.items()}
    return results, rounds


def cpu_name():
    try:
        with open("/proc/cpuinfo", encoding="utf-8") as f:
            for line in f:
                if line.startswith("model name"):
                    return line.split(":", 1)[1].strip()
    except OSError:
        pass
    return platform.processor() or "unknown CPU"


def kib(path):
    return os.path.getsize(path) / 1024.0


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--core", required=True)
    parser.add_argument("--startup", required=True)
    parser.add_argument("--exe", nargs=2, required=True, metavar=("KALVO", "BARE"))
    parser.add_argument("--stripped", nargs=2, required=True, metavar=("KALVO", "BARE"))
    parser.add_argument("--wine", default="")
    args = parser.parse_args()

    core = core_medians(args.core)
    startup, rounds = startup_results(args.startup)
    missing = [name for name in ("BM_CalcCtcSetting", "BM_ScanCtcSetting", "BM_Generate",
                                 "BM_ScanGenerate", "BM_PlanAnyTimer", "BM_PlanAnyTimerCounted",
                                 "BM_PlanCountedSlowestFound",
                                 "BM_BruteForceCountedSlowestFound") if name not in core]
    missing += [name for name in ("kalvo", "bare") if name not in startup]
    if missing:
        print("report: no results for " + ", ".join(missing), file=sys.stderr)
        return 1

    rows = []  # measure, Kalvo, baseline, ratio, goal, verdict

    def add(measure, value, baseline, goal_text, met, ratio=None, digits=1):
        ratio_text = "" if ratio is None else f"{ratio:.{3 if ratio >= 0.01 else 6}f}"
        rows.append((measure, f"{value:,.{digits}f}",
                     "" if baseline is None else f"{baseline:,.{digits}f}",
                     ratio_text, goal_text, "" if met is None else ("met" if met else "MISSED")))

    calc, scan = core["BM_CalcCtcSetting"], core["BM_ScanCtcSetting"]
    gen, scan_gen = core["BM_Generate"], core["BM_ScanGenerate"]
    add("CalcCtcSetting, ns per call (vs scan)", calc["cpu_ns"], scan["cpu_ns"],
        "< 100 ns", calc["cpu_ns"] < 100, calc["cpu_ns"] / scan["cpu_ns"])
    add("Generate, ns per call (vs scan Generate)", gen["cpu_ns"], scan_gen["cpu_ns"],
        "< 2,000 ns", gen["cpu_ns"] < 2000, gen["cpu_ns"] / scan_gen["cpu_ns"])
    add("Generate, heap allocations per call", gen["allocs_per_call"],
        scan_gen["allocs_per_call"], "", None, digits=2)
    add("Generate, most allocations beyond the text's", gen["extra_allocs_max"],
        scan_gen["extra_allocs_max"], "<= 1", gen["extra_allocs_max"] <= 1, digits=0)

    plan, counted = core["BM_PlanAnyTimer"], core["BM_PlanAnyTimerCounted"]
    slowest, brute = core["BM_PlanCountedSlowestFound"], core["BM_BruteForceCountedSlowestFound"]
    add("PlanTimers, every timer of the ATmega2560, ns per call", plan["cpu_ns"], None,
        "< 1,000 ns", plan["cpu_ns"] < 1000)
    add("... with software counts, us per call", counted["cpu_ns"] / 1e3, None, "", None)
    add("... with counts, slowest target found, us (vs brute force)", slowest["cpu_ns"] / 1e3,
        brute["cpu_ns"] / 1e3, "< 1,000 us", slowest["cpu_ns"] < 1e6,
        slowest["cpu_ns"] / brute["cpu_ns"])

    kalvo, bare = startup["kalvo"], startup["bare"]
    runs = int(min(kalvo["runs"], bare["runs"]))
    ratio = kalvo["median_ms"] / bare["median_ms"]
    add(f"start-up to dialog with text, ms (median of {runs})", kalvo["median_ms"],
        bare["median_ms"], "ratio <= 1.15", ratio <= 1.15, ratio)
    # The two programs start back to back in each round, so the ratio within
    # a round sees nearly the same load on the machine for both.
    paired = [r["kalvo"] / r["bare"] for r in rounds.values() if "kalvo" in r and "bare" in r]
    if paired:
        rows.append(("start-up, median of the ratios within each round", "", "",
                     f"{statistics.median(paired):.3f}", "", ""))
    add("start-up, fastest run, ms", kalvo["min_ms"], bare["min_ms"], "", None,
        kalvo["min_ms"] / bare["min_ms"])
    add("private memory after start, KiB", kalvo["private_kib"], bare["private_kib"], "", None,
        kalvo["private_kib"] / bare["private_kib"], digits=0)
    exe, bare_exe = kib(args.exe[0]), kib(args.exe[1])
    add("exe size as built, KiB", exe, bare_exe, "", None, exe / bare_exe, digits=0)
    exe, bare_exe = kib(args.stripped[0]), kib(args.stripped[1])
    add("exe size stripped, KiB", exe, bare_exe, "", None, exe / bare_exe, digits=0)

    header = ("measure", "Kalvo", "baseline", "ratio", "goal", "")
    widths = [max(len(row[i]) for row in rows + [header]) for i in range(len(header))]
    # Start-up times under Wine follow the machine's load closely.
    load = ", ".join(f"{value:.1f}" for value in os.getloadavg())
    print(f"Kalvo benchmarks on {cpu_name()}, {os.cpu_count()} CPUs, load average {load}"
          + (f", {args.wine}" if args.wine else ""))
    print("baselines: the compare-value scan (core rows), bare_dialog.exe (Wine rows); "
          "core times are CPU time, medians of 5 repetitions")
    line = "  ".join("-" * w for w in widths)
    print(line)
    for i, row in enumerate([header] + rows):
        print("  ".join(cell.ljust(w) if j == 0 else cell.rjust(w) if j < 4 else cell.ljust(w)
                        for j, (cell, w) in enumerate(zip(row, widths))).rstrip())
        if i == 0:
            print(line)
    print(line)
    return 0


if __name__ == "__main__":
    sys.exit(main())
