#!/usr/bin/env python3
"""Canvas responsiveness in the real window, under Xvfb.

Usage: xvfb-run -a -s "-screen 0 1920x1080x24" python3 bench/canvas_drag.py [widgets]

Loads a design with many widgets (200 by default) and 2 video windows through
File › Load, drags one widget across the canvas for 3 seconds with real
pointer input, and reports the frame times the page measured meanwhile
(requestAnimationFrame intervals). Then times a change of resolution, which
rescales every object, from the choice to the next painted frame.
"""
import json
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "e2e"))
from harness import APP, Session  # noqa: E402


def design(n):
    rnd = random.Random(7)
    widgets = [{"id": f"w-{i}", "kind": "rss" if i % 3 == 0 else "html", "x": rnd.randrange(0, 1500),
                "y": rnd.randrange(0, 800), "width": rnd.randrange(60, 400), "height": rnd.randrange(40, 260),
                "url": f"https://example.com/{i}", "previewContent": False, "suppressPopups": False,
                "autoReload": False, "titleFontSize": "medium", "leadFontSize": "medium", "intervalSeconds": 8,
                "pictureLocation": "top", "bottomMarginPx": 0} for i in range(n)]
    videos = [{"id": f"v-{i}", "x": 100 + 300 * i, "y": 100, "width": 640, "height": 360, "sourceUrl": "",
               "volume": 100, "aspectRatio": "free", "previewContent": False} for i in range(2)]
    return {"id": "d-bench", "name": "Bench", "layoutMode": "background",
            "background": {"kind": "color", "color": "#203040"}, "widgets": widgets, "videos": videos}


def main():
    n = int(sys.argv[1]) if len(sys.argv) > 1 else 200
    home = tempfile.mkdtemp(prefix="qs-bench-")
    env = dict(os.environ, HOME=home)
    env.pop("XDG_CONFIG_HOME", None)
    project = os.path.join(home, "Bench.sig")
    r = subprocess.run([APP, "invoke", "save_project_to", json.dumps({"design": design(n), "path": project})],
                       env=env, capture_output=True, text=True)
    if r.returncode != 0:
        sys.exit(f"cannot write the benchmark's project: {r.stderr}")
    answers = os.path.join(home, "answers.txt")
    with open(answers, "w") as f:
        f.write(project + "\n")
    s = Session(home, extra_env={"QS_TEST_DIALOG_ANSWERS": answers})
    try:
        s.wait_for("return !!document.querySelector('#designer-toolbar') && !document.querySelector('.splash')", 30)
        s.click("[aria-controls=file-menu]")
        s.click_text("#file-menu [role=menuitem]", "Load")
        s.wait_for("return document.querySelectorAll('.designer-rect').length === arguments[0]", 30, n + 2)
        # The widget under the drag: the last one, so it lies on top of the other widgets.
        last_kind = "rss" if (n - 1) % 3 == 0 else "html"
        target = f"[data-label={last_kind}{sum(1 for i in range(n) if (i % 3 == 0) == (last_kind == 'rss'))}]"
        s.execute("""
            window.__js = [];
            window.addEventListener('pointermove', () => {
              const t0 = performance.now();
              setTimeout(() => window.__js.push(performance.now() - t0), 0);
            }, true);
            window.__frames = []; window.__recording = true;
            const loop = (t) => { if (!window.__recording) return; window.__frames.push(t); requestAnimationFrame(loop); };
            requestAnimationFrame(loop);""")
        steps = [{"type": "pointerMove", "origin": {"css": target}, "x": 0, "y": 0},
                 {"type": "pointerDown", "button": 0}]
        # Back and forth across the canvas, 3 s in all, one small move per 60 Hz frame as a hand gives them
        # (WebDriver sends only the end points of a single long move).
        for i in range(180):
            forward = (i // 30) % 2 == 0
            steps.append({"type": "pointerMove", "origin": "pointer", "x": 10 if forward else -10,
                          "y": 2 if forward else -2, "duration": 16})
        steps.append({"type": "pointerUp", "button": 0})
        s.pointer(*steps)
        frames = s.execute("window.__recording = false; return window.__frames")
        js = sorted(s.execute("return window.__js"))
        if os.environ.get("QS_BENCH_DETAIL"):
            print(f"script time per pointer move: median {statistics.median(js):.1f} ms, "
                  f"p95 {js[int(0.95 * (len(js) - 1))]:.1f} ms over {len(js)} moves")
        gaps = [b - a for a, b in zip(frames, frames[1:])]
        gaps.sort()
        p95 = gaps[int(0.95 * (len(gaps) - 1))]
        print(f"drag with {n} widgets and 2 video windows: {len(gaps)} frames, "
              f"median {statistics.median(gaps):.1f} ms, p95 {p95:.1f} ms, "
              f"{sum(g > 16.7 for g in gaps)} longer than 16.7 ms")

        s.key("\ue00c")  # Escape: back to the project settings
        s.wait_for("return !!document.querySelector('select[name=resolution]')")
        switch = s.execute_async("""
            const done = arguments[0];
            const select = document.querySelector('select[name=resolution]');
            const t0 = performance.now();
            select.value = '3840x2160';
            select.dispatchEvent(new Event('change', { bubbles: true }));
            requestAnimationFrame(() => requestAnimationFrame(() => done(performance.now() - t0)));""")
        ok = s.execute("return document.querySelector('.stage').style.width") == "3840px"
        print(f"resolution switch to 3840 × 2160 with {n + 2} objects: {switch:.1f} ms to the next frame"
              + ("" if ok else " (the switch did not happen)"))
    finally:
        s.close()
        shutil.rmtree(home, True)


if __name__ == "__main__":
    main()
