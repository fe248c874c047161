#!/usr/bin/env python3
"""One project with a 20 MB background deployed to 20 player simulators on
loopback by `quorvanta-signage deploy --all`, with --jobs 1, 4 and 20: the wall
time of each and the speed-up over one job at a time.

Usage: python3 bench/deploy_many.py [--players N] [--megabytes M] [--runs R] [--latency S]

On loopback the machine's cores are the limit (the simulators are Python), so
--latency S makes every simulator wait S seconds before each answer, as a
player on a busy network or with a slow card does; that is where running
several deploys at once pays.

The passwords go to a throw-away keyring: the script runs itself again inside
a private D-Bus session with an unlocked gnome-keyring, under a scratch HOME.
"""
import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
APP = os.environ.get("QS_APP", os.path.join(ROOT, "build", "quorvanta-signage"))
SIM = os.path.join(ROOT, "tests", "fakes", "player_sim.py")


def invoke(name, args):
    r = subprocess.run([APP, "invoke", name, json.dumps(args)], capture_output=True, text=True)
    if r.returncode != 0:
        sys.exit(f"invoke {name} failed: {r.stderr.strip()}")
    return json.loads(r.stdout)


def start_sims(n, root, latency):
    sims = []
    for i in range(n):
        storage = os.path.join(root, f"sim-{i}")
        extra = ["--slow", str(latency)] if latency > 0 else []
        p = subprocess.Popen([sys.executable, SIM, "--storage", storage, *extra], stdout=subprocess.PIPE, text=True)
        sims.append((p, storage))
    ports = []
    for p, _ in sims:
        ports.append(json.loads(p.stdout.readline())["port"])
    return sims, ports


def inner(opts):
    root = tempfile.mkdtemp(prefix="qs-bench-deploy-")
    os.environ["HOME"] = root
    os.environ.pop("XDG_CONFIG_HOME", None)
    sims, ports = start_sims(opts.players, root, opts.latency)
    try:
        image = os.path.join(root, "background.jpg")
        with open(image, "wb") as f:
            # Uploaded only when it begins as a JPEG; the rest need not be one.
            f.write(b"\xff\xd8\xff\xe0" + os.urandom(opts.megabytes * 1000 * 1000 - 4))
        project = os.path.join(root, "Venue.sig")
        invoke("save_project_to", {"path": project, "design": {
            "id": "d-bench", "name": "Venue", "background": {"kind": "image", "imagePath": image, "mode": 1}}})
        players = [{"id": f"player-{i}", "name": f"Screen {i:02d}", "ip": f"127.0.0.1:{port}", "https": False,
                    "dwsUsername": "admin", "dwsPassword": "SIM0000001"} for i, port in enumerate(ports)]
        invoke("save_settings", {"settings": {"players": players}})

        print(f"deploy_many: {opts.megabytes} MB background to {opts.players} simulators on loopback, "
              f"{opts.latency} s before each answer, median of {opts.runs} runs, {os.cpu_count()} cores")
        results = {}
        for jobs in (1, 4, opts.players):
            times, peaks = [], []
            for _ in range(opts.runs):
                t0 = time.monotonic()
                with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
                    p = subprocess.Popen([APP, "deploy", project, "--all", "--jobs", str(jobs), "--json"],
                                         stdout=out, stderr=err)
                    # wait4 gives this process's own peak, not the simulators'.
                    _, status, usage = os.wait4(p.pid, 0)
                    p.returncode = os.waitstatus_to_exitcode(status)
                    times.append(time.monotonic() - t0)
                    peaks.append(usage.ru_maxrss / 1024)
                    out.seek(0)
                    err.seek(0)
                    stdout, stderr = out.read().decode(), err.read().decode(errors="replace")
                lines = [json.loads(x) for x in stdout.splitlines() if x.strip()]
                if p.returncode != 0 or len(lines) != opts.players or not all(x["ok"] for x in lines):
                    sys.exit(f"--jobs {jobs} failed (status {p.returncode}): {stderr[-2000:]}")
            results[jobs] = (statistics.median(times), max(peaks))
        base = results[1][0]
        total_mb = opts.megabytes * opts.players
        for jobs, (t, peak) in results.items():
            print(f"  --jobs {jobs:>2}: {t:7.2f} s  {total_mb / t:7.1f} MB/s  speed-up {base / t:4.2f}x"
                  f"  peak memory {peak:6.0f} MiB")
    finally:
        for p, _ in sims:
            p.terminate()
        for p, _ in sims:
            p.wait()
        shutil.rmtree(root, ignore_errors=True)


def main():
    a = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    a.add_argument("--players", type=int, default=20)
    a.add_argument("--megabytes", type=int, default=20)
    a.add_argument("--runs", type=int, default=1)
    a.add_argument("--latency", type=float, default=0)
    a.add_argument("--inner", action="store_true", help=argparse.SUPPRESS)
    opts = a.parse_args()
    if opts.inner:
        return inner(opts)
    cmd = " ".join([sys.executable, os.path.abspath(__file__), "--inner", "--players", str(opts.players),
                    "--megabytes", str(opts.megabytes), "--runs", str(opts.runs),
                    "--latency", str(opts.latency)])
    script = f"printf pw | gnome-keyring-daemon --unlock --components=secrets >/dev/null && exec {cmd}"
    sys.exit(subprocess.call(["dbus-run-session", "--", "sh", "-c", script]))


if __name__ == "__main__":
    main()
