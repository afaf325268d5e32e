#!/usr/bin/env bash
# Start-up of the lesson against a plain Qt program that shows the same
# first screen (plain_first_screen.cpp): the time from starting each program
# to its first complete frame, that is the first moment the three text boxes
# are on the screen as they stay, the processor time spent until then (which
# a busy machine disturbs less) and the resident memory then. Under a
# private Xvfb, in interleaved runs; prints the medians and their ratios.
# Usage: tools/startup_benchmark/run.sh [runs]   (default 21)
# DRN2=path/to/drn2 measures another build of the lesson against the same
# plain program; BEFORE=path/to/drn2 adds an older build to the same
# interleaved runs, for a before-and-after figure.
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=${1:-21}
cmake --build build --target drn2 plain_first_screen demo-classroom >/dev/null
exec bash tools/with-xvfb.sh python3 - "$runs" "${DRN2:-build/drn2}" build/tools/startup_benchmark/plain_first_screen build/demo ${BEFORE:+"$BEFORE"} <<'PY'
import ctypes, os, select, shutil, statistics, subprocess, sys, tempfile, time, zlib

runs, lesson, plain, demo = int(sys.argv[1]), *map(os.path.abspath, sys.argv[2:5])
before = os.path.abspath(sys.argv[5]) if len(sys.argv) > 5 else None
x = ctypes.cdll.LoadLibrary("libX11.so.6")
xdamage = ctypes.cdll.LoadLibrary("libXdamage.so.1")
VOID, ULONG, INT = ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int
x.XOpenDisplay.restype = VOID
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XDefaultRootWindow.argtypes = [VOID]
x.XDefaultRootWindow.restype = ULONG
x.XSelectInput.argtypes = [VOID, ULONG, ctypes.c_long]
x.XNextEvent.argtypes = [VOID, VOID]
x.XPending.argtypes = [VOID]
x.XFlush.argtypes = [VOID]
x.XConnectionNumber.argtypes = [VOID]
x.XGetImage.argtypes = [VOID, ULONG, INT, INT, ctypes.c_uint, ctypes.c_uint, ULONG, INT]
x.XGetImage.restype = VOID
x.XDestroyImage = None
xdamage.XDamageQueryExtension.argtypes = [VOID, ctypes.POINTER(INT), ctypes.POINTER(INT)]
xdamage.XDamageCreate.argtypes = [VOID, ULONG, INT]
xdamage.XDamageCreate.restype = ULONG

class XImage(ctypes.Structure):
    _fields_ = [("width", INT), ("height", INT), ("xoffset", INT), ("format", INT), ("data", VOID),
                ("byte_order", INT), ("bitmap_unit", INT), ("bitmap_bit_order", INT), ("bitmap_pad", INT),
                ("depth", INT), ("bytes_per_line", INT), ("bits_per_pixel", INT)]

display = x.XOpenDisplay(None)
root = x.XDefaultRootWindow(display)
damage_base, error_base = INT(), INT()
if not xdamage.XDamageQueryExtension(display, ctypes.byref(damage_base), ctypes.byref(error_base)):
    sys.exit("the X server has no DAMAGE extension")
x.XSelectInput(display, root, 1 << 19)  # SubstructureNotifyMask: windows mapped
xdamage.XDamageCreate(display, root, 0)  # every drawing on the screen, as rectangles
x.XFlush(display)
MAP_NOTIFY, DAMAGE_NOTIFY = 19, damage_base.value
event = ctypes.create_string_buffer(192)
connection = x.XConnectionNumber(display)

# The three text boxes of the first screen (the topic, the plan and the
# point's text), as one rectangle of the window: below the menu bar (19
# pixels) the boxes span x 77..747, y 11..454 of the 792 x 546 client area.
BOXES = (77, 19 + 11, 747 - 77, 454 - 11)

def boxes_image(origin):
    image = x.XGetImage(display, root, origin[0] + BOXES[0], origin[1] + BOXES[1], BOXES[2], BOXES[3], 0xFFFFFFFF, 2)
    if not image:
        return None
    pixels = XImage.from_address(image)
    data = ctypes.string_at(pixels.data, pixels.bytes_per_line * pixels.height)
    x.XFree.argtypes = [VOID]
    x.XFree(ctypes.c_void_p(pixels.data))
    x.XFree(ctypes.c_void_p(image))
    return zlib.crc32(data)

def next_event(deadline):
    while not x.XPending(display):
        left = deadline - time.monotonic()
        if left <= 0:
            return None
        select.select([connection], [], [], left)
    x.XNextEvent(display, event)
    return ctypes.c_int.from_buffer(event).value

def resident_kb(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0

def cpu_ms(pid):
    """The processor time of the program's threads so far, in ms."""
    total = 0
    for thread in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{thread}/schedstat") as stat:
                total += int(stat.read().split()[0])
        except OSError:
            pass  # a thread that has just ended
    return total / 1e6

def first_complete_frame(program, folder):
    """Milliseconds from starting `program` to the first frame in which the
    text boxes are as they stay, the processor time it took to get there
    (less disturbed by a busy machine), and the resident memory (kB) once
    settled."""
    while x.XPending(display):
        x.XNextEvent(display, event)
    start = time.monotonic()
    child = subprocess.Popen([program], cwd=folder, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        deadline = start + 20
        while (kind := next_event(deadline)) != MAP_NOTIFY:
            if kind is None:
                sys.exit(f"{program} showed no window in 20 s")
        origin = (0, 0)  # no window manager: the window stands at the corner
        frames = []  # (server time in ms, the boxes' pixels, processor ms) after each drawing
        quiet = 1.0  # the screen is settled after this long without drawing
        settle = time.monotonic() + quiet
        while (kind := next_event(min(settle, deadline))) is not None:
            if kind == DAMAGE_NOTIFY:
                area = [ctypes.c_short.from_buffer(event, 64 + 2 * i).value for i in range(4)]
                if (area[0] < origin[0] + BOXES[0] + BOXES[2] and area[0] + area[2] > origin[0] + BOXES[0] and
                        area[1] < origin[1] + BOXES[1] + BOXES[3] and area[1] + area[3] > origin[1] + BOXES[1]):
                    frames.append((ctypes.c_ulong.from_buffer(event, 56).value, boxes_image(origin), cpu_ms(child.pid)))
                settle = time.monotonic() + quiet
        settled = boxes_image(origin)
        memory = resident_kb(child.pid)
        settled_cpu = cpu_ms(child.pid)
    finally:
        child.kill()
        child.wait()
    complete, _, cpu = next(frame for frame in frames + [(None, settled, settled_cpu)] if frame[1] == settled)
    if complete is None:
        sys.exit(f"{program}: no drawing of the text boxes was seen")
    # The server's time is CLOCK_MONOTONIC in ms, as time.monotonic().
    return (complete - int(start * 1000) % 2**32) % 2**32, cpu, memory

programs = [("lesson", lesson), ("plain", plain)] + ([("before", before)] if before else [])
with tempfile.TemporaryDirectory() as folder:
    shutil.copy(os.path.join(demo, "DRN2.UFG"), folder)
    times = {name: [] for name, _ in programs}
    processor = {name: [] for name, _ in programs}
    memory = {name: [] for name, _ in programs}
    for run in range(runs + 1):
        # Each round in another order, so that none is always first.
        for name, program in programs[run % len(programs):] + programs[:run % len(programs)]:
            for leftover in os.listdir(folder):
                if leftover != "DRN2.UFG":
                    os.remove(os.path.join(folder, leftover))
            ms, cpu, kb = first_complete_frame(program, folder)
            if run:  # the first round warms the caches
                times[name].append(ms)
                processor[name].append(cpu)
                memory[name].append(kb)
for what, values, unit, scale in (("first complete frame", times, "ms", 1), ("processor time to it", processor, "ms", 1),
                                  ("resident memory", memory, "MB", 1024)):
    median = {name: statistics.median(v) / scale for name, v in values.items()}
    digits = 1 if scale > 1 else 0
    line = (f"{what}, median of {runs}: lesson {median['lesson']:.{digits}f} {unit}, "
            f"plain program {median['plain']:.{digits}f} {unit}, ratio {median['lesson'] / median['plain']:.2f}")
    if before:
        line += f"; before {median['before']:.{digits}f} {unit}, ratio {median['before'] / median['plain']:.2f}"
    print(line)
PY
