#!/usr/bin/env python3
"""Cold start and memory of the real application, under Xvfb.

Usage: xvfb-run -a -s "-screen 0 1920x1080x24" python3 bench/cold_start.py [runs]

Cold start: from just before the process is started to the page's first
contentful paint (the splash), and to the designer shell being shown after the
start-up sequence (the page's clock is anchored in the same epoch). Memory: the
proportional set size (PSS) of the application and all its WebKit helper
processes, read from /proc/<pid>/smaps_rollup once the page has painted.
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "e2e"))
from harness import APP, Session  # noqa: E402


def descendants(pid):
    out = subprocess.run(["ps", "-e", "-o", "pid=,ppid="], capture_output=True, text=True).stdout.split("\n")
    kids = {}
    for line in out:
        if line.strip():
            p, pp = map(int, line.split())
            kids.setdefault(pp, []).append(p)
    result, todo = [], [pid]
    while todo:
        p = todo.pop()
        result.append(p)
        todo.extend(kids.get(p, []))
    return result


def pss_kib(pid):
    try:
        with open(f"/proc/{pid}/smaps_rollup") as f:
            for line in f:
                if line.startswith("Pss:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def one_run():
    home = tempfile.mkdtemp(prefix="qs-bench-")
    s = Session(home)
    t0 = s.launched_at * 1000
    try:
        fcp = s.wait_for("""
            const e = performance.getEntriesByName('first-contentful-paint')[0];
            return e ? performance.timeOrigin + e.startTime : 0;
        """, 30)
        shell = s.wait_for("""
            const e = performance.getEntriesByName('shell-shown')[0];
            return e ? performance.timeOrigin + e.startTime : 0;
        """, 30)
        app_pid = int(subprocess.run(["pgrep", "-n", "-f", os.path.abspath(APP)], capture_output=True,
                                     text=True).stdout.split()[0])
        time.sleep(1.0)  # let the processes settle before reading memory
        procs = descendants(app_pid)
        pss = {p: pss_kib(p) for p in procs}
        names = {p: open(f"/proc/{p}/comm").read().strip() for p in procs if os.path.exists(f"/proc/{p}/comm")}
        return fcp - t0, shell - t0, pss, names
    finally:
        s.close()


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 5
    one_run()  # warm the file cache once; a cold start still builds every process anew
    starts, shells, totals = [], [], []
    for _ in range(runs):
        ms, shell_ms, pss, names = one_run()
        starts.append(ms)
        shells.append(shell_ms)
        totals.append(sum(pss.values()))
    print(f"cold start to first paint: median {statistics.median(starts):.0f} ms "
          f"(min {min(starts):.0f}, max {max(starts):.0f}, {runs} runs)")
    print(f"cold start to the designer shell: median {statistics.median(shells):.0f} ms "
          f"(min {min(shells):.0f}, max {max(shells):.0f})")
    print(f"PSS of all processes: median {statistics.median(totals) / 1024:.1f} MiB")
    for p, kib in sorted(pss.items(), key=lambda kv: -kv[1]):
        print(f"  {names.get(p, '?'):<24} {kib / 1024:7.1f} MiB")


if __name__ == "__main__":
    main()
