#!/usr/bin/env python3
"""The hostile tester, as a script: kill -9 while saving, damaged save files, damaged assets,
malformed input files, outputs nobody can write, and a long run.

    tools/hostile.py                 every table, on the sanitizer build of tools/test.sh
    tools/hostile.py --kills 300     more kill -9 trials
    tools/hostile.py --frames 1000000  a longer run at the end
    tools/hostile.py --only saves assets

It runs build/test/src/starlane (AddressSanitizer, UndefinedBehaviorSanitizer, leak checks) and
build/test/tools/prefs_writer, so build them first (tools/test.sh does). Every case must end
without a crash, a sanitizer report or a hang, with the exit code it should have, and without
losing the save. It prints one table per part and exits 1 if any case failed.
"""

import argparse
import os
import random
import shutil
import signal
import stat
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.path.join(ROOT, "build", "test")
GAME = os.path.join(BUILD, "src", "starlane")
WRITER = os.path.join(BUILD, "tools", "prefs_writer")
ASSETS = os.path.join(ROOT, "assets")
TIMEOUT = 60
SANITIZER_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:", "SUMMARY: UndefinedBehavior")

ENV = dict(os.environ)
ENV.update({
    "SDL_VIDEODRIVER": "dummy",
    "SDL_AUDIODRIVER": "dummy",
    "ASAN_OPTIONS": "detect_leaks=1",
    "LSAN_OPTIONS": "suppressions=" + os.path.join(ROOT, "tests", "lsan.supp"),
})


class Table:
    def __init__(self, title):
        self.title = title
        self.rows = []  # (case, ok, detail)

    def add(self, case, ok, detail=""):
        self.rows.append((case, ok, detail))

    def failed(self):
        return [r for r in self.rows if not r[1]]

    def show(self, verbose):
        passed = len(self.rows) - len(self.failed())
        print(f"\n{self.title}: {passed} of {len(self.rows)} passed")
        for case, ok, detail in self.rows:
            if verbose or not ok:
                print(f"  {'ok  ' if ok else 'FAIL'} {case}" + (f" -- {detail}" if detail else ""))


def run_game(args, timeout=TIMEOUT, data=ASSETS):
    """(exit code or 'hang', stderr, problem) for one run of the game, on the data folder `data`."""
    env = dict(ENV)
    env["STARLANE_DATA_DIR"] = data
    try:
        p = subprocess.run([GAME] + args, env=env, capture_output=True, text=True, errors="replace",
                           timeout=timeout, stdin=subprocess.DEVNULL)
    except subprocess.TimeoutExpired:
        return "hang", "", "hung (no end after %d s)" % timeout
    problem = ""
    if p.returncode < 0:
        problem = "killed by signal %d" % -p.returncode
    for mark in SANITIZER_MARKS:
        if mark in p.stderr:
            line = next(l for l in p.stderr.splitlines() if mark in l)
            problem = "sanitizer: " + line.strip()[:160]
    return p.returncode, p.stderr, problem


def game_args(prefs, scene="CoreDemo", frames=30, extra=()):
    return ["--headless", "--scene", scene, "--frames", str(frames), "--seed", "1", "--prefs", prefs] + list(extra)


# ---- kill -9 while saving ------------------------------------------------------------------

def kill_trials(work, trials, table):
    path = os.path.join(work, "kill", "prefs.json")
    os.makedirs(os.path.dirname(path))
    rnd = random.Random(12)
    for trial in range(1, trials + 1):
        p = subprocess.Popen([WRITER, path], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=ENV, text=True)
        time.sleep(rnd.uniform(0.005, 0.25))
        p.send_signal(signal.SIGKILL)
        out, _ = p.communicate()
        confirmed = [int(l) for l in out.split()] if out.strip() else []
        last = confirmed[-1] if confirmed else None
        c = subprocess.run([WRITER, "--check", path], capture_output=True, text=True, env=ENV)
        held = c.stdout.strip()
        asides = [f for f in os.listdir(os.path.dirname(path)) if ".corrupt-" in f]
        ok = c.returncode == 0 and not asides
        detail = f"confirmed {last}, file holds {held}"
        if ok and last is not None:
            # A flush that returned is on disk; at most the one being written when killed is newer.
            ok = int(held) in (last, last + 1)
        table.add(f"trial {trial}", ok, detail if not ok else "")


# ---- damaged save files ----------------------------------------------------------------------

def good_save(work):
    path = os.path.join(work, "good-save.json")
    p = subprocess.Popen([WRITER, path], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=ENV, text=True)
    p.stdout.readline()
    p.send_signal(signal.SIGKILL)
    p.communicate()
    with open(path, "rb") as f:
        return f.read()


def save_cases(good):
    rnd = random.Random(7)
    cases = []
    for frac in (0, 0.01, 0.1, 0.25, 0.5, 0.75, 0.9, 0.99):
        cases.append((f"truncated to {frac:.0%}", good[: int(len(good) * frac)]))
    cases.append(("last byte cut", good[:-1]))
    for i in range(12):
        b = bytearray(good)
        pos = rnd.randrange(len(b))
        b[pos] ^= 1 << rnd.randrange(8)
        cases.append((f"bit flipped at byte {pos}", bytes(b)))
    for i in range(4):
        cases.append((f"random bytes {i + 1}", bytes(rnd.randrange(256) for _ in range(rnd.randrange(1, 4000)))))
    text = good.decode()
    first_number = next(i for i, ch in enumerate(text) if ch.isdigit() and i > text.index('"entries"'))
    cases += [
        ("empty", b""),
        ("spaces only", b"   \n\t"),
        ("null", b"null"),
        ("array", b"[]"),
        ("object without entries", b"{}"),
        ("a newer version", text.replace('"version": 1', '"version": 2').encode()),
        ("entries as an array", b'{"version": 1, "entries": []}'),
        ("one value 1e400", (text[:first_number] + "1e400" + text[first_number + 1:]).encode()),
        ("one value -1e400", (text[:first_number] + "-1e400" + text[first_number + 1:]).encode()),
        ("version 1e400", b'{"version": 1e400, "entries": {}}'),
        ("an int past 64 bits", (text[:first_number] + "9" * 40 + text[first_number + 1:]).encode()),
        ("NaN as a bare word", (text[:first_number] + "NaN" + text[first_number + 1:]).encode()),
        ("100000 open brackets", b"[" * 100000),
        ("invalid UTF-8", good.replace(b"generation", b"gener\xff\xfetion", 1)),
        ("byte order mark first", b"\xef\xbb\xbf" + good),
        ("NUL bytes inside", good[:40] + b"\0\0\0" + good[40:]),
        ("duplicate keys", b'{"version": 1, "version": 1, "entries": {"a": {"type": "int", "value": 1}, "a": {"type": "int", "value": 2}}}'),
        ("20 MB of spaces before it", b" " * (20 << 20) + good),
    ]
    return cases


def preserved(path, original):
    """The original bytes are still the file or one of its copies aside."""
    d, base = os.path.split(path)
    for name in os.listdir(d):
        if name == base or name.startswith(base + ".corrupt-"):
            full = os.path.join(d, name)
            if os.path.isfile(full) and not os.path.islink(full):
                with open(full, "rb") as f:
                    if f.read() == original:
                        return True
    return False


def damaged_saves(work, table):
    good = good_save(work)
    n = 0
    for name, data in save_cases(good):
        n += 1
        d = os.path.join(work, "save", str(n))
        os.makedirs(d)
        path = os.path.join(d, "prefs.json")
        with open(path, "wb") as f:
            f.write(data)
        rc, err, problem = run_game(game_args(path))
        ok = not problem and rc == 0 and preserved(path, data)
        table.add(name, ok, problem or ("exit %s" % rc if rc != 0 else "") or ("" if ok else "the original is lost"))

    # What is at the path is not a regular file (or not one directly).
    def special(name, make, check):
        nonlocal n
        n += 1
        d = os.path.join(work, "save", str(n))
        os.makedirs(d)
        path = os.path.join(d, "prefs.json")
        make(path, d)
        rc, err, problem = run_game(game_args(path), timeout=30)
        why = check(path, d)
        table.add(name, not problem and rc == 0 and not why, problem or why)

    def still(kind):
        return lambda path, d: "" if kind(os.lstat(path).st_mode) and len(os.listdir(d)) == 1 else "replaced or moved"

    special("a FIFO", lambda p, d: os.mkfifo(p), still(stat.S_ISFIFO))
    special("a directory", lambda p, d: os.mkdir(p), still(stat.S_ISDIR))
    if os.geteuid() == 0:
        special("a device node", lambda p, d: os.mknod(p, 0o600 | stat.S_IFCHR, os.makedev(1, 3)), still(stat.S_ISCHR))
    special("a socket", lambda p, d: __import__("socket").socket(__import__("socket").AF_UNIX).bind(p), still(stat.S_ISSOCK))

    def linked(p, d):
        os.mkdir(os.path.join(d, "real"))
        with open(os.path.join(d, "real", "save.json"), "wb") as f:
            f.write(good)
        os.symlink("real/save.json", p)

    special("a link to the save", linked,
            lambda p, d: "" if os.path.islink(p) and preserved(os.path.join(d, "real", "save.json"), good) else "link or save lost")
    special("a dangling link", lambda p, d: os.symlink("nowhere/save.json", p),
            lambda p, d: "" if os.path.islink(p) else "the link was replaced")
    special("a link loop", lambda p, d: os.symlink("prefs.json", p),
            lambda p, d: "" if os.path.islink(p) else "the link was replaced")

    def big(p, d):
        with open(p, "wb") as f:
            f.truncate(100 << 20)

    special("a 100 MB sparse file", big, lambda p, d: "" if any(".corrupt-" in x for x in os.listdir(d)) else "not kept aside")


# ---- damaged assets --------------------------------------------------------------------------

def asset_cases():
    """(file under assets/, damage name, function bytes -> bytes or a special marker)."""
    files = ["scenes/LevelBase.json", "scenes/Level1.json", "scenes/build.json", "templates/EnemyFighter.json",
             "templates/Explosion.json", "sounds/laser.json", "music/level_1.json", "animations/explosion.json",
             "render/sprites.json", "render/sorting_layers.json", "input/bindings.json", "sprites/ship_stand.svg"]
    damages = [
        ("truncated to half", lambda b: b[: len(b) // 2]),
        ("empty", lambda b: b""),
        ("garbage", lambda b: bytes(random.Random(len(b)).randrange(256) for _ in range(512))),
        ("a number 1e400", lambda b: inject_number(b, b"1e400")),
    ]
    cases = [(f, name, fn) for f in files for name, fn in damages]
    cases.append(("sprites/ship_stand.svg", "view box 60000", lambda b: b'<svg viewBox="0 0 60000 60000"></svg>'))
    cases.append(("sprites/ship_stand.svg", "view box 1e30", lambda b: b'<svg viewBox="0 0 1e30 1e30"></svg>'))
    cases.append(("scenes/Level1.json", "includes itself", lambda b: b'{"include": ["Level1"]}'))
    for f in ("scenes/LevelBase.json", "sounds/laser.json", "render/sprites.json"):
        cases.append((f, "a FIFO", "fifo"))
        cases.append((f, "a directory", "dir"))
    return cases


def inject_number(data, number):
    for i, ch in enumerate(data):
        if chr(ch).isdigit():
            j = i
            while j < len(data) and (chr(data[j]).isdigit() or data[j] in b".eE-"):
                j += 1
            return data[:i] + number + data[j:]
    return data + number


def damaged_assets(work, table):
    assets = os.path.join(work, "assets")
    shutil.copytree(ASSETS, assets, symlinks=True)
    for rel, name, damage in asset_cases():
        target = os.path.join(assets, rel)
        backup = target + ".keep"
        shutil.copyfile(target, backup)
        if damage == "fifo":
            os.remove(target)
            os.mkfifo(target)
        elif damage == "dir":
            os.remove(target)
            os.mkdir(target)
        else:
            with open(backup, "rb") as f:
                data = damage(f.read())
            with open(target, "wb") as f:
                f.write(data)
        prefs = os.path.join(work, "asset-prefs.json")
        rc, err, problem = run_game(game_args(prefs, scene="Level1", frames=120), data=assets)
        # The game may refuse a scene it cannot build (exit 1) but nothing may crash or hang.
        ok = not problem and rc in (0, 1)
        table.add(f"{rel}: {name}", ok, problem or f"exit {rc}")
        if os.path.isdir(target) and not os.path.islink(target):
            os.rmdir(target)
        elif os.path.lexists(target):
            os.remove(target)
        os.replace(backup, target)


# ---- malformed input files -------------------------------------------------------------------

def input_cases():
    header = "starlane-input 1 seed=1 frame-time=0.016666668 screen=1280x720\n"
    body = "0: mouse present; pointer move 640 360\n10: key down right; key down space\n40: key up space\nend 120\n"
    good = header + body
    rnd = random.Random(5)
    cases = [("a valid recording", good.encode(), 0)]
    for frac in (0.1, 0.3, 0.6, 0.9):
        cases.append((f"truncated to {frac:.0%}", good[: int(len(good) * frac)].encode(), None))
    for i in range(6):
        b = bytearray(good.encode())
        b[rnd.randrange(len(b))] = rnd.randrange(256)
        cases.append((f"one byte changed ({i + 1})", bytes(b), None))
    for field, value in [("frame-time", "1e9"), ("frame-time", "0"), ("frame-time", "-1"), ("frame-time", "nan"),
                         ("frame-time", "inf"), ("frame-time", "1e-300"), ("frame-time", "1e-45"),
                         ("seed", "-1"), ("seed", "4294967296"), ("seed", "1e9999"), ("screen", "0x0"),
                         ("screen", "99999999x1"), ("screen", "-5x5")]:
        h = header.replace(f"{field}=" + {"frame-time": "0.016666668", "seed": "1", "screen": "1280x720"}[field],
                           f"{field}={value}")
        cases.append((f"{field}={value}", (h + body).encode(), 2 if value not in ("1e-45",) else None))
    cases += [
        ("seed given twice", (header.replace("seed=1", "seed=1 seed=2") + body).encode(), 2),
        ("frame 2147483647", (header + "2147483647: key down a\n").encode(), 2),
        ("end 2147483647", (header + "end 2147483647\n").encode(), 2),
        ("frame 1073741823", (header + "1073741823: key down a\n").encode(), 0),
        ("axis 1e400", (header + "1: axis leftx 1e400\n").encode(), 2),
        ("pointer at 1e400", (header + "1: pointer move 1e400 0\n").encode(), 2),
        ("NUL bytes", (header + "1: key down \0space\n").encode(), 2),
        ("a 2 MB line", (header + "1: " + "key down a; " * 170000 + "\n").encode(), 0),
        ("100000 frames of events", (header + "".join(f"{i}: key down a; key up a\n" for i in range(100000))).encode(), 0),
        ("binary garbage", bytes(rnd.randrange(256) for _ in range(3000)), 2),
        ("empty", b"", 2),
    ]
    return cases


def malformed_inputs(work, table):
    d = os.path.join(work, "input")
    os.makedirs(d)
    prefs = os.path.join(work, "input-prefs.json")
    n = 0
    for name, data, want in input_cases():
        n += 1
        path = os.path.join(d, f"{n}.input")
        with open(path, "wb") as f:
            f.write(data)
        rc, err, problem = run_game(["--headless", "--scene", "CoreDemo", "--frames", "60", "--prefs", prefs,
                                     "--input", path])
        ok = not problem and rc in (0, 2) and (want is None or rc == want)
        table.add(name, ok, problem or f"exit {rc}" + (f", wanted {want}" if want is not None and rc != want else ""))
    fifo = os.path.join(d, "fifo")
    os.mkfifo(fifo)
    big = os.path.join(d, "big")
    with open(big, "wb") as f:
        f.truncate(200 << 20)
    for name, path in [("a directory", d), ("a FIFO", fifo), ("/dev/zero", "/dev/zero"), ("a 200 MB file", big),
                       ("no such file", os.path.join(d, "missing"))]:
        rc, err, problem = run_game(["--headless", "--scene", "CoreDemo", "--frames", "60", "--prefs", prefs,
                                     "--input", path], timeout=30)
        table.add(name, not problem and rc == 2 and "input recording" in err, problem or f"exit {rc}")


# ---- outputs ---------------------------------------------------------------------------------

def outputs(work, table):
    prefs = os.path.join(work, "out-prefs.json")
    d = os.path.join(work, "out")
    os.makedirs(d)
    fifo = os.path.join(d, "fifo")
    os.mkfifo(fifo)
    places = [("a full disk", "/dev/full"), ("a missing folder", os.path.join(d, "no", "such", "file")),
              ("a directory", d), ("a FIFO", fifo)]
    for flag in ("--record", "--screenshot", "--log"):
        for name, path in places:
            rc, err, problem = run_game(game_args(prefs, frames=10, extra=[flag, path]), timeout=30)
            said = "error" in err
            table.add(f"{flag} to {name}", not problem and rc not in (0, "hang") and said,
                      problem or f"exit {rc}" + ("" if said else ", nothing on stderr"))
    for flag, name in (("--record", "run.input"), ("--screenshot", "shot.png"), ("--log", "run.log")):
        path = os.path.join(d, name)
        rc, err, problem = run_game(game_args(prefs, frames=10, extra=[flag, path]))
        ok = not problem and rc == 0 and os.path.getsize(path) > 0
        table.add(f"{flag} to a writable file", ok, problem or f"exit {rc}")
    leftovers = [f for f in os.listdir(d) if ".tmp" in f]
    table.add("no temporary files left", not leftovers, ", ".join(leftovers))


# ---- a long run ------------------------------------------------------------------------------

def long_run(work, frames, table):
    prefs = os.path.join(work, "long-prefs.json")
    start = time.time()
    rc, err, problem = run_game(game_args(prefs, scene="Level1", frames=frames), timeout=max(600, frames // 20))
    table.add(f"Level1 for {frames} frames", not problem and rc == 0,
              problem or f"exit {rc} after {time.time() - start:.0f} s")


def main():
    parts = ["kills", "saves", "assets", "inputs", "outputs", "long"]
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--kills", type=int, default=100, help="kill -9 trials (default 100)")
    ap.add_argument("--frames", type=int, default=20000, help="frames of the long run (default 20000)")
    ap.add_argument("--only", nargs="+", choices=parts, default=parts)
    ap.add_argument("--verbose", action="store_true", help="list passing cases too")
    args = ap.parse_args()
    for exe in (GAME, WRITER):
        if not os.access(exe, os.X_OK):
            sys.exit(f"hostile.py: {exe} is missing; build with tools/test.sh first")
    work = tempfile.mkdtemp(prefix="starlane-hostile-")
    tables = []
    try:
        steps = {
            "kills": ("kill -9 while saving", lambda t: kill_trials(work, args.kills, t)),
            "saves": ("damaged save files", lambda t: damaged_saves(work, t)),
            "assets": ("damaged assets (Level1, 120 frames)", lambda t: damaged_assets(work, t)),
            "inputs": ("malformed input files", lambda t: malformed_inputs(work, t)),
            "outputs": ("outputs that cannot be written", lambda t: outputs(work, t)),
            "long": ("long run", lambda t: long_run(work, args.frames, t)),
        }
        for part in parts:
            if part not in args.only:
                continue
            title, fn = steps[part]
            t = Table(title)
            print(f"hostile: {title}...", flush=True)
            fn(t)
            tables.append(t)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    for t in tables:
        t.show(args.verbose)
    failed = sum(len(t.failed()) for t in tables)
    total = sum(len(t.rows) for t in tables)
    print(f"\nhostile: {total - failed} of {total} cases passed")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
