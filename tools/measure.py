#!/usr/bin/env python3
"""Measures the game in a window under Xvfb beside other programs, in interleaved runs.

For each program: CPU in cores while it plays (after a warm-up), peak resident memory,
frames per second where the program reports them (starlane does, through its log) and the
time from start to its first mapped window. Every round runs each program once, in turn,
so a busy machine weighs on all of them alike; the table gives medians and each figure's
ratio to starlane's.

  tools/measure.py --runs 5 --seconds 60 --size 1280x720 --baseline \\
      --other "bsu=/usr/games/chromium-bsu" --keys "bsu=2:Return" \\
      --other "starfighter=/usr/games/starfighter" \\
      --keys "starfighter=3:Return,5:Return,7:Return,9:Escape,11:Return"

To weigh a change, give the other build with --also (tools/measure.py --prime 10
--starlane old/build/release/src/starlane --also new=build/release/src/starlane): both play the
same replay in the same rounds, and --prime fills the sound cache first so no run renders music.

--noop-gl adds each starlane build drawing through OpenGL on Mesa's no-op gallium driver (GALLIUM_NOOP=1,
SDL_RENDER_DRIVER=opengl): every GL call is made, nothing is rasterised, so its CPU per frame is
our frame, SDL's GL renderer and Mesa's GL state tracker; a GPU driver adds its own submission.
"CPU ms/frame" is the whole process (cores / fps); "draw ms/frame" and "update ms/frame" are
starlane's main thread alone from its log (engine.render() with the present, and engine.tick()).

starlane plays a fixed replay of Level1 (the win pilot of tools/level_input.py) in a window of
--size. --baseline adds an empty window paced like the game's (tools/empty_window), once through the
renderer the game would choose and once through OpenGL: what the window system and the GL stack
take before the game draws anything. Other programs start at their menus: --keys sends key
presses (seconds after start) to reach play, each held a tenth of a second; a program's CPU is
counted from a second after its last press (and not before --warmup). Starfighter's presses skip
its intro, pick START NEW GAME and START GAME, skip the opening scene (Escape) and leave the
briefing.
Needs Xvfb, xwininfo and xdotool (Debian: xvfb x11-utils xdotool). Every program's OpenGL is
Mesa's software one (LIBGL_ALWAYS_SOFTWARE=1), so starlane draws with SDL's software renderer
(see src/engine/sdl/render_driver.h; SDL_RENDER_DRIVER=opengl in the environment overrides
that for every program); sound goes nowhere.
"""

import argparse
import os
import re
import shlex
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TICK = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    """User + system time of a process and its waited-for children."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return sum(int(x) for x in fields[11:15]) / TICK
    except (OSError, IndexError, ValueError):
        return None


def peak_rss_mb(pid):
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1]) / 1024
    except OSError:
        pass
    return None


def mapped_windows(display):
    """Ids of the viewable top-level windows bigger than a few pixels."""
    out = subprocess.run(["xwininfo", "-root", "-tree", "-display", display], capture_output=True, text=True).stdout
    ids = set()
    for m in re.finditer(r"^\s+(0x[0-9a-f]+) .*?: \(.*?\)\s+(\d+)x(\d+)", out, re.M):
        if int(m.group(2)) >= 64 and int(m.group(3)) >= 64:
            ids.add(m.group(1))
    viewable = set()
    for wid in ids:
        info = subprocess.run(["xwininfo", "-id", wid, "-display", display], capture_output=True, text=True).stdout
        if "IsViewable" in info:
            viewable.add(wid)
    return viewable


def press(key, env):
    """Holds a key for a tenth of a second: games that read the keyboard's state once a frame
    miss a press and release that fall between two frames."""
    subprocess.run(["xdotool", "keydown", key], env=env, capture_output=True)
    time.sleep(0.1)
    subprocess.run(["xdotool", "keyup", key], env=env, capture_output=True)


def run_once(name, command, keys, env, display, seconds, warmup):
    before = mapped_windows(display)
    start = time.monotonic()
    proc = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                            start_new_session=True)
    first_window = None
    pending = sorted(keys)
    last_key = pending[-1][0] if pending else 0
    cpu0 = t0 = None
    while time.monotonic() - start < seconds and proc.poll() is None:
        now = time.monotonic() - start
        if first_window is None and mapped_windows(display) - before:
            first_window = now
        while pending and pending[0][0] <= now:
            press(pending.pop(0)[1], env)
        # Counted in play only: after the warm-up and a second past the last key press.
        if cpu0 is None and now >= warmup and not pending and now >= last_key + 1:
            cpu0, t0 = cpu_seconds(proc.pid), time.monotonic()
        time.sleep(0.02 if first_window is None else 0.2)
    cpu1, t1 = cpu_seconds(proc.pid), time.monotonic()
    rss = peak_rss_mb(proc.pid)
    alive = proc.poll() is None
    if alive:
        os.killpg(proc.pid, signal.SIGTERM)
        try:
            proc.wait(5)
        except subprocess.TimeoutExpired:
            os.killpg(proc.pid, signal.SIGKILL)
            proc.wait()
    cores = (cpu1 - cpu0) / (t1 - t0) if alive and cpu0 is not None and cpu1 is not None and t1 > t0 else None
    return {"cores": cores, "rss": rss, "startup": first_window, "alive": alive}


def starlane_fps(log_path):
    """starlane logs its frame count and play time when it stops."""
    try:
        with open(log_path) as f:
            for line in f:
                m = re.search(r"(\d+) frames in ([\d.]+) s", line)
                if m and float(m.group(2)) > 0:
                    return int(m.group(1)) / float(m.group(2))
    except OSError:
        pass
    return None


def starlane_frame_cpu(log_path):
    """Main-thread CPU ms a frame, (update, drawing), from starlane's log; (None, None) if absent."""
    try:
        with open(log_path) as f:
            for line in f:
                m = re.search(r"update ([\d.]+) ms, drawing ([\d.]+) ms", line)
                if m:
                    return float(m.group(1)), float(m.group(2))
    except OSError:
        pass
    return None, None


def parse_named(values, what):
    out = {}
    for v in values:
        if "=" not in v:
            sys.exit(f"{what} is NAME=VALUE, not {v!r}")
        k, val = v.split("=", 1)
        out[k] = val
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--seconds", type=float, default=60, help="length of each run")
    ap.add_argument("--warmup", type=float, default=5, help="seconds before the CPU is counted")
    ap.add_argument("--size", default="1280x720", help="screen (and starlane window) size")
    ap.add_argument("--starlane", default=os.path.join(ROOT, "build/release/src/starlane"))
    ap.add_argument("--also", action="append", default=[],
                    help="NAME=PATH of another starlane build, measured like the first (A/B)")
    ap.add_argument("--prime", type=float, default=0,
                    help="seconds of an unmeasured starlane run first, so that every measured run finds "
                         "the sound cache filled (without it run 1 renders the music)")
    ap.add_argument("--baseline", action="store_true", help="also measure an empty window of --size")
    ap.add_argument("--noop-gl", action="store_true",
                    help="also run each starlane build through OpenGL on Mesa's no-op driver (GALLIUM_NOOP=1): "
                         "the frame's CPU without the rasteriser, the nearest stand-in for a GPU here")
    ap.add_argument("--other", action="append", default=[], help="NAME=COMMAND of another program")
    ap.add_argument("--keys", action="append", default=[], help="NAME=SECONDS:KEY,... key presses to reach play")
    ap.add_argument("--keep", action="store_true", help="keep the work folder (logs, saves, sound cache) and say where")
    args = ap.parse_args()

    w, h = (int(x) for x in args.size.lower().split("x"))
    work = tempfile.mkdtemp(prefix="starlane-measure-")
    replay = os.path.join(work, "win.txt")
    frames = int(args.seconds * 60) + 600
    subprocess.run([sys.executable, os.path.join(ROOT, "tools/level_input.py"), "win", "-o", replay, "--frames",
                    str(frames), "--screen", args.size], check=True)

    display = ":%d" % (90 + os.getpid() % 100)
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", f"{w}x{h}x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1.5)
    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy", LIBGL_ALWAYS_SOFTWARE="1",
               XDG_DATA_HOME=work, XDG_CACHE_HOME=os.path.join(work, "cache"))

    logs = {}

    def starlane_command(name, binary):
        logs[name] = os.path.join(work, f"{len(logs)}.log")
        return [binary, "--scene", "Level1", "--input", replay, "--prefs", os.path.join(work, f"{len(logs)}.json"),
                "--log", logs[name], "--verbose", "--window", f"{w}x{h}"]

    builds = [("starlane", args.starlane)] + list(parse_named(args.also, "--also").items())
    programs = [(name, starlane_command(name, binary)) for name, binary in builds]
    program_env = {}
    if args.noop_gl:
        # Every GL call is made and validated, nothing is ever rasterised: what is left is our frame,
        # SDL's GL renderer and Mesa's state tracker, as on a GPU less the driver's own submission.
        # Each build runs so, in the same rounds as the rest.
        for name, binary in builds:
            gl = f"{name} no-op GL"
            programs.append((gl, starlane_command(gl, binary)))
            program_env[gl] = {"SDL_RENDER_DRIVER": "opengl", "GALLIUM_NOOP": "1"}
    if args.baseline:
        empty = os.path.join(os.path.dirname(args.starlane), "..", "tools", "empty_window")
        programs.append(("empty window", [empty, "--window", f"{w}x{h}"]))
        # The same window through OpenGL whatever the game would choose: what the GL stack costs.
        programs.append(("empty GL window", [empty, "--window", f"{w}x{h}"]))
        program_env["empty GL window"] = {"SDL_RENDER_DRIVER": "opengl"}
    for name, cmd in parse_named(args.other, "--other").items():
        programs.append((name, shlex.split(cmd)))
    keys = {}
    for name, presses in parse_named(args.keys, "--keys").items():
        keys[name] = [(float(t), k) for t, k in (item.split(":", 1) for item in presses.split(",") if item)]

    results = {name: [] for name, _ in programs}
    try:
        if args.prime > 0:
            run_once("prime", programs[0][1], [], env, display, args.prime, 0)
        for r in range(args.runs):
            for name, cmd in programs:
                res = run_once(name, cmd, keys.get(name, []), dict(env, **program_env.get(name, {})), display,
                               args.seconds, args.warmup)
                res["fps"] = starlane_fps(logs[name]) if name in logs else None
                res["update"], res["draw"] = starlane_frame_cpu(logs[name]) if name in logs else (None, None)
                results[name].append(res)
                print(f"run {r + 1} {name}: " + ", ".join(f"{k}={v:.3g}" if isinstance(v, float) else f"{k}={v}"
                                                       for k, v in res.items()), file=sys.stderr)
    finally:
        xvfb.terminate()
        xvfb.wait()
        # Each run's sound cache is about 30 MB: a series left behind in /tmp adds up fast.
        if args.keep:
            print(f"work folder kept: {work}", file=sys.stderr)
        else:
            shutil.rmtree(work, ignore_errors=True)

    def median(name, key):
        vals = [x[key] for x in results[name] if x[key] is not None]
        return statistics.median(vals) if vals else None

    for runs in results.values():
        for x in runs:
            x["ms"] = x["cores"] * 1000 / x["fps"] if x["cores"] is not None and x.get("fps") else None
    cols = [("cores", "cores"), ("rss", "peak RSS MB"), ("fps", "fps"), ("ms", "CPU ms/frame"),
            ("draw", "draw ms/frame"), ("update", "update ms/frame"), ("startup", "first window s")]
    print(f"{args.runs} interleaved runs of {args.seconds:g} s at {args.size}, medians (ratio to starlane)")
    print("| program | " + " | ".join(c[1] for c in cols) + " |")
    print("|---" * (len(cols) + 1) + "|")
    for name, _ in programs:
        cells = []
        for key, _ in cols:
            v, base = median(name, key), median("starlane", key)
            if v is None:
                cells.append("n/a")
            elif name == "starlane" or not base:
                cells.append(f"{v:.3g}")
            else:
                cells.append(f"{v:.3g} ({v / base:.2f}x)")
        print(f"| {name} | " + " | ".join(cells) + " |")


if __name__ == "__main__":
    main()
