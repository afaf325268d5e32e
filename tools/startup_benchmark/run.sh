#!/usr/bin/env bash
# Start-up of the lesson against a bare Qt main window with the same menu
# bar: the time from starting each program to its first mapped window, under
# a private Xvfb, in interleaved runs; prints the medians and their ratio.
# Usage: tools/startup_benchmark/run.sh [runs]   (default 21)
# DRN2=path/to/drn2 measures another build of the lesson against the same
# bare window (e.g. an older one, for a before-and-after figure).
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=${1:-21}
cmake --build build --target drn2 bare_window demo-classroom >/dev/null
exec bash tools/with-xvfb.sh python3 - "$runs" "${DRN2:-build/drn2}" build/tools/startup_benchmark/bare_window build/demo <<'PY'
import ctypes, os, shutil, statistics, subprocess, sys, tempfile, time

runs, lesson, bare, demo = int(sys.argv[1]), *map(os.path.abspath, sys.argv[2:5])
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x.XDefaultRootWindow.restype = ctypes.c_ulong
x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
x.XFlush.argtypes = [ctypes.c_void_p]
display = x.XOpenDisplay(None)
x.XSelectInput(display, x.XDefaultRootWindow(display), 1 << 19)  # SubstructureNotifyMask
x.XFlush(display)
MAP_NOTIFY = 19
event = ctypes.create_string_buffer(192)

def first_map(program, folder):
    """Seconds from starting `program` in `folder` to its first mapped window."""
    start = time.perf_counter()
    child = subprocess.Popen([program], cwd=folder, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    while True:
        x.XNextEvent(display, event)
        if ctypes.c_int.from_buffer(event).value == MAP_NOTIFY:
            elapsed = time.perf_counter() - start
            break
    child.kill()
    child.wait()
    return elapsed

with tempfile.TemporaryDirectory() as folder:
    shutil.copy(os.path.join(demo, "DRN2.UFG"), folder)
    times = {"lesson": [], "bare": []}
    for run in range(runs + 1):
        for name, program in (("lesson", lesson), ("bare", bare)) if run % 2 else (("bare", bare), ("lesson", lesson)):
            for leftover in os.listdir(folder):
                if leftover != "DRN2.UFG":
                    os.remove(os.path.join(folder, leftover))
            t = first_map(program, folder)
            if run:  # the first round warms the caches
                times[name].append(t)
lesson_ms = statistics.median(times["lesson"]) * 1000
bare_ms = statistics.median(times["bare"]) * 1000
print(f"first mapped window, median of {runs}: lesson {lesson_ms:.1f} ms, bare window {bare_ms:.1f} ms, "
      f"ratio {lesson_ms / bare_ms:.2f}")
PY
