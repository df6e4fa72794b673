#!/usr/bin/env python3
"""A whole lesson in a real window.

Starts a copy of the program on a private X server (Xvfb) and plays one lesson
with real mouse and keyboard events (xdotool): the administrator's first login,
which sets the administrator password, and a teacher registered; the teacher
logs in, registers a student, adds a topic and a subtopic, makes a picture
slide (a brush stroke, and a text placed with the text tool that still floats
when the slide is saved), imports a three-page PDF (written here) as slides and
pages through them, and makes three quiz questions; the student logs in and takes the quiz; the
teacher opens the results, switches to the statistics, exports them as CSV,
runs a class quiz with two students, each in a program of its own on an X
server of its own and the same storage root, and closes the program through
its menu. Every step waits for what it expects (windows, pixel colours of the screen,
files on disk) with a time limit, keeps a screenshot (NN-step.png in the
output folder) and fails with the step's name when its result is not there.
The files the lesson wrote are checked at the end.

The program runs from a copy in a temporary folder, so its storage root (the
folder "source" beside the executable) and its home are temporary too; nothing
lands in the build tree but the screenshots.

Controls are found by the window's fixed layout at 1600 x 900 (the numbers
below follow the layout code of the window, the catalogue panel, the slide
view, the quiz strip and the results view).

Usage: lesson_e2e.py EXECUTABLE OUTPUT_FOLDER
Needs Xvfb, xdotool, xkbcomp and ImageMagick's import; Python standard library
only.
"""

import contextlib
import os
import re
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import zlib

W, H = 1600, 900

# How long a step waits for what it expects, and a tool for its answer. The
# test runs beside the other tests of the test command, on a machine busy
# compiling or testing: a step may take several times what it takes alone,
# and only a step that never comes should fail.
WAIT = 45
TOOL_WAIT = 30

# Colours of the program (the window keeps them as 0x00BBGGRR; here as RGB).
TEAL = (0, 128, 128)          # top bar, panels, dialogs, the quiz strip at rest
WINDOW = (0, 88, 88)          # window background
EDIT = (0, 100, 100)          # edits, tree views; a themed button with the focus
NORMAL = (0, 164, 164)        # a themed button at rest; a selected row
DOWN = (0, 62, 62)            # a themed button pressed
GREEN = (0, 128, 0)           # the quiz strip after a right answer
RED = (198, 0, 0)             # the quiz strip after a wrong answer
BUTTON = (NORMAL, EDIT, DOWN)

# The top bar.
MENU_BUTTON = (1570, 30)
CATALOGUE_BUTTON = (30, 30)
# The main menu: a 300 wide panel at the right edge; entries of 40 px from y 148.
MENU_X = W - 150


def menu_row(i):
    return (MENU_X, 148 + 40 * i + 20)


GUEST_STUDENT_LOGIN, GUEST_TEACHER_LOGIN = 1, 2
ADMIN_ADD_TEACHER, ADMIN_LOGOUT = 0, 1
TEACHER_QUIZZES, TEACHER_RESULTS = 2, 3
TEACHER_ADD_STUDENT, TEACHER_LOGOUT, TEACHER_CLOSE = 6, 9, 10
STUDENT_LOGOUT = 3

# The catalogue panel: 400 wide at the left edge; the tree part 300 high, then
# a 5 px splitter and the list part.
ADD_TOPIC = (266, 68)
ADD_SUBTOPIC = (301, 68)
TREE_ROW_X = 200
TREE_TOP = 94                  # tree rows are 50 high
TREE_PROBE_X = 350             # right in the tree, clear of its text
ADD_SLIDE = (266, 326)
IMPORT_SLIDES = (371, 326)     # lecture management only
LIST_TOP = 352                 # list rows: 70 high for a teacher, 50 for a student
LIST_ROW_X = 150

# The slide view's right navigation button (next slide; cancel while making).
NEXT_SLIDE = (1570, 480)

# The slide view while a slide is made: save on the left, cancel on the right,
# the name's edit button centred over the title, the text's over the text.
SAVE_SLIDE = (90, 480)
EDIT_NAME = (830, 80)
EDIT_TEXT_X = 837            # the text label spans 15 px wider than the title
BOARD_STROKE = [(620, 330), (700, 300), (800, 330), (900, 400), (1000, 470), (1100, 500)]
# The text tool, last in the tool column while a picture slide is made.
TOOL_TEXT = (31, 641)
PLACED_TEXT = "ЖЖЖ ЖЖЖ"

# The quiz strip: 50 high at the bottom; three variant buttons centred.
STRIP_PROBE = (600, 855)
VARIANT_CENTRES = {1: (755, 875), 2: (795, 875), 3: (835, 875)}
NEXT_ANSWER = (1440, 875)

# The results view: tool buttons in the left column, the grid right of it.
TOOL_FIRST = (31, 85)          # statistics (results view) / results (statistics view)
TOOL_SAVE = (31, 118)
TOOL_FOURTH = (31, 184)        # delete result: shown in the results view only
GRID_ROW1 = (124, 148)         # y range of the grid's first data row

# The class quiz: its tool button last in the tool column of quiz
# management; the projector's buttons at the bottom of the window.
PROJECTOR_NEXT = (1355, 849)
PROJECTOR_END = (245, 849)

# Where the pointer rests between clicks: no button under it, so no tooltip.
PARK = (800, 897)

ADMIN_PASSWORD = "Adm1n-пароль"
TEACHER = ("Иванова Мария Петровна", "Физика", "uchitel-7")
STUDENT = ("Петров Пётр", "7А", "1")          # name, class, subgroup (as typed)
STUDENT2 = ("Сидорова Анна", "7А", "2")       # the second student of the class quiz
TOPIC = "Электричество"
SUBTOPIC = "Закон Ома"
PICTURE_SLIDE = "Схема цепи"
# Each question: name, text, three variants, right ones, the student's marks.
QUESTIONS = [
    ("Вопрос 1", "Единица силы тока?", ["Ампер", "Вольт", "Ом"], {1}, {1}),
    ("Вопрос 2", "Единица напряжения?", ["Ампер", "Вольт", "Ом"], {2}, {3}),
    ("Вопрос 3", "Что входит в закон Ома?", ["Ток", "Масса", "Сопротивление"], {1, 3}, {1, 3}),
]

TITLE_KIND = "Выбор интерактивного вложения"
TITLE_QUESTION = "Редактирование вопроса и вариантов ответа"
TITLE_SAVE = "Сохранить файл как..."
TITLE_OPEN = "Открыть файл"
TITLE_MESSAGE = "Лектавия"
TITLE_TEXT = "Вставка текста"
CUSTOM_DIALOG_WIDTH = 526


class StepFailed(Exception):
    pass


def near(c1, c2, tol=8):
    return all(abs(a - b) <= tol for a, b in zip(c1, c2))


class Frame:
    """One picture of the whole screen, RGB."""

    def __init__(self, data):
        if len(data) != W * H * 3:
            raise StepFailed(f"screen grab gave {len(data)} bytes, not {W * H * 3}")
        self.data = data

    def px(self, x, y):
        i = (y * W + x) * 3
        return tuple(self.data[i:i + 3])

    def is_(self, x, y, colour, tol=8):
        return near(self.px(x, y), colour, tol)

    def button_at(self, cx, cy, r=13):
        """A themed button (any state) around (cx, cy): its face shows at four
        points between its picture and its edge."""
        pts = [(cx, cy - r), (cx - r, cy), (cx + r, cy), (cx, cy + r)]
        return all(any(self.is_(x, y, c, 5) for c in BUTTON) for x, y in pts)

    def count(self, x0, y0, x1, y1, pred):
        n = 0
        for y in range(y0, y1):
            for x in range(x0, x1):
                if pred(self.px(x, y)):
                    n += 1
        return n

    def save_png(self, path):
        raw = b"".join(b"\x00" + self.data[y * W * 3:(y + 1) * W * 3] for y in range(H))

        def chunk(kind, body):
            c = kind + body
            return struct.pack(">I", len(body)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)

        png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 2, 0, 0, 0)) +
               chunk(b"IDAT", zlib.compress(raw, 1)) + chunk(b"IEND", b""))
        with open(path + ".part", "wb") as f:
            f.write(png)
        os.replace(path + ".part", path)


def whitish(c):
    return min(c) >= 200


class Lesson:
    def __init__(self, exe, out):
        self.exe = os.path.abspath(exe)
        self.out = os.path.abspath(out)
        self.tmp = tempfile.mkdtemp(prefix="lektavia-lesson-")
        self.appdir = os.path.join(self.tmp, "app")
        self.root = os.path.join(self.appdir, "source")
        self.home = os.path.join(self.tmp, "home")
        self.export = os.path.join(self.tmp, "export")
        self.xvfb = None
        self.app = None
        self.display = None
        self.main = None
        self.shots = 0
        self.step_name = "setup"
        self.t0 = time.monotonic()
        self.seats = []  # the students' programs of the class quiz

    # ---- processes ------------------------------------------------------------

    def start_x(self):
        r, w = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(w), "-screen", "0", f"{W}x{H}x24", "-nolisten", "tcp",
             "-noreset"],
            pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=open(os.path.join(self.tmp, "xvfb.log"), "w"))
        os.close(w)
        buf = b""
        deadline = time.monotonic() + 20
        while not buf.endswith(b"\n"):
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([r], [], [], left)[0]:
                raise StepFailed("Xvfb did not start within 20 s")
            part = os.read(r, 64)
            if not part:
                raise StepFailed("Xvfb ended at start (see its log)")
            buf += part
        os.close(r)
        self.display = ":" + buf.decode().strip()
        self.env = dict(os.environ)
        for k in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "SESSION_MANAGER", "QT_SCALE_FACTOR",
                  "QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR"):
            self.env.pop(k, None)
        xdg = os.path.join(self.tmp, "xdg")
        for d in (self.home, xdg, os.path.join(self.home, "Documents"), self.export):
            os.makedirs(d, exist_ok=True)
        os.chmod(xdg, 0o700)
        self.env.update({
            "DISPLAY": self.display, "QT_QPA_PLATFORM": "xcb", "HOME": self.home,
            "XDG_RUNTIME_DIR": xdg, "XDG_CONFIG_HOME": os.path.join(self.home, ".config"),
            "XDG_DATA_HOME": os.path.join(self.home, ".local", "share"),
            "XDG_CACHE_HOME": os.path.join(self.home, ".cache"), "LC_ALL": "C.UTF-8",
            "LANG": "C.UTF-8", "QT_ACCESSIBILITY": "0", "NO_AT_BRIDGE": "1",
        })

    def prepare_keyboard(self):
        """Puts the Russian letters on keys of their own (keys of the US layout
        that typing never needs), so xdotool types them without changing the
        keyboard map or group for each letter, which can lose letters."""
        dump = os.path.join(self.tmp, "keymap.xkb")
        self.run(["xkbcomp", "-xkb", self.display, dump])
        with open(dump) as f:
            xkb = f.read()
        keycodes = xkb[xkb.index("xkb_keycodes"):xkb.index("xkb_types")]
        codes = {k: int(v) for k, v in re.findall(r"\n\s*<([A-Za-z0-9+-]+)>\s*=\s*(\d+);", keycodes)}
        start = xkb.index("xkb_symbols")
        stop = xkb.index("\n};", start) + 1
        symbols = xkb[start:stop]
        modifiers = set(re.findall(r"modifier_map\s+\w+\s*\{\s*<([^>]+)>", symbols))
        spare = sorted((v, k) for k, v in codes.items() if v >= 150 and k not in modifiers)
        letters = ["a", "be", "ve", "ghe", "de", "ie", "io", "zhe", "ze", "i", "shorti", "ka", "el",
                   "em", "en", "o", "pe", "er", "es", "te", "u", "ef", "ha", "tse", "che", "sha",
                   "shcha", "hardsign", "yeru", "softsign", "e", "yu", "ya"]
        if len(spare) < len(letters):
            raise StepFailed(f"the keyboard map has only {len(spare)} spare keys")
        lines = []
        for (_, name), letter in zip(spare, letters):
            symbols = re.sub(r"\n\s*key\s*<" + re.escape(name) + r">\s*\{[^}]*\};", "", symbols)
            lines.append(f"    key <{name}> {{ [ Cyrillic_{letter}, Cyrillic_{letter.upper()} ] }};")
        symbols += "\n".join(lines) + "\n"
        with open(dump, "w") as f:
            f.write(xkb[:start] + symbols + xkb[stop:])
        self.run(["xkbcomp", "-w", "0", dump, self.display])

    def start_app(self):
        os.makedirs(self.appdir)
        exe = os.path.join(self.appdir, "lektavia")
        shutil.copy2(self.exe, exe)
        self.applog = open(os.path.join(self.tmp, "app.log"), "w")
        # The root is named outright: a computer set up for a lab chooses
        # another in its settings file, which would come before the folder
        # beside the program.
        os.makedirs(self.root)
        self.app = subprocess.Popen([exe, "--root", self.root], cwd=self.appdir, env=self.env,
                                    stdout=self.applog,
                                    stderr=subprocess.STDOUT, start_new_session=True)

    def stop(self):
        for seat in self.seats:
            seat.stop()
            shutil.rmtree(seat.tmp, ignore_errors=True)
        for p in (self.app, self.xvfb):
            if p and p.poll() is None:
                p.terminate()
                try:
                    p.wait(5)
                except subprocess.TimeoutExpired:
                    p.kill()
                    p.wait(5)

    # ---- X ---------------------------------------------------------------------

    def run(self, args, timeout=TOOL_WAIT, check=True):
        try:
            r = subprocess.run(args, env=self.env, capture_output=True, timeout=timeout)
        except subprocess.TimeoutExpired:
            raise StepFailed(f"{args[0]} {' '.join(args[1:3])} did not answer within {timeout} s")
        if check and r.returncode != 0:
            raise StepFailed(f"{' '.join(args)} failed: {r.stderr.decode(errors='replace').strip()}")
        return r.stdout

    def xdo(self, *args):
        return self.run(["xdotool"] + [str(a) for a in args])

    def alive(self):
        if self.app.poll() is not None:
            raise StepFailed(f"the program ended (exit code {self.app.returncode})")

    def grab(self):
        self.alive()
        return Frame(self.run(["import", "-display", self.display, "-window", "root", "-depth", "8",
                               "rgb:-"]))

    def windows(self):
        """The program's visible windows: (id, name, x, y, width, height)."""
        r = self.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.app.pid)], check=False)
        out = []
        for wid in r.decode().split():
            name = self.run(["xdotool", "getwindowname", wid], check=False).decode().strip()
            geo = {}
            for line in self.run(["xdotool", "getwindowgeometry", "--shell", wid],
                                 check=False).decode().split():
                k, _, v = line.partition("=")
                geo[k] = int(v) if v.lstrip("-").isdigit() else v
            if "WIDTH" in geo:
                out.append((wid, name, geo["X"], geo["Y"], geo["WIDTH"], geo["HEIGHT"]))
        return out

    def dialogs(self):
        return [w for w in self.windows() if w[0] != self.main]

    def wait_focus(self, d, what):
        """Keys go where the keyboard focus is: waits until it is in window d."""
        self.wait(f"{what}: the keyboard focus in its window",
                  lambda: self.run(["xdotool", "getwindowfocus"], check=False).decode().strip() == d[0])

    def wait(self, what, cond, timeout=WAIT, interval=0.1):
        """Polls cond() until it gives something true; fails naming what."""
        deadline = time.monotonic() + timeout
        while True:
            self.alive()
            v = cond()
            if v:
                return v
            if time.monotonic() > deadline:
                raise StepFailed(f"{what}: not there after {timeout} s")
            time.sleep(interval)

    def wait_screen(self, what, pred, timeout=WAIT):
        def cond():
            f = self.grab()
            return f if pred(f) else None
        return self.wait(what, cond, timeout)

    def wait_dialog(self, what, pred, timeout=WAIT):
        def cond():
            for d in self.dialogs():
                if pred(d):
                    return d
            return None
        return self.wait(what, cond, timeout)

    def wait_no_dialog(self, what, timeout=WAIT):
        self.wait(what, lambda: not [d for d in self.dialogs() if d[4] > 60 and d[5] > 40], timeout)

    def click(self, xy, double=False, park=True):
        x, y = xy
        args = ["mousemove", x, y, "click"] + (["--repeat", 2, "--delay", 80] if double else []) + [1]
        if park:
            args += ["mousemove", *PARK]
        self.xdo(*args)

    def type(self, text):
        self.xdo("type", "--delay", 15, "--", text)

    def key(self, *keys):
        self.xdo("key", "--delay", 30, *keys)

    def shot(self, name, frame=None):
        self.shots += 1
        f = frame or self.grab()
        path = os.path.join(self.out, f"{self.shots:02d}-{name}.png")
        f.save_png(path)
        return f

    def log(self, text):
        print(f"[{time.monotonic() - self.t0:5.1f} s] {text}", flush=True)

    @contextlib.contextmanager
    def step(self, name):
        self.step_name = name
        self.log(f"step: {name}")
        yield

    # ---- the generic dialog -------------------------------------------------------

    def custom_dialog(self, d):
        return d[1] not in (TITLE_KIND, TITLE_QUESTION, TITLE_SAVE, TITLE_OPEN, TITLE_MESSAGE,
                            TITLE_TEXT) and \
            d[4] == CUSTOM_DIALOG_WIDTH

    def fields(self, frame, d):
        """The edit fields of the generic dialog d, top to bottom, as (top, bottom)."""
        _, _, x, y, w, h = d
        cx = x + 500  # the right end of every field, beyond the texts typed here
        runs, start = [], None
        for yy in range(y + 1, y + h - 1):
            on = frame.is_(cx, yy, EDIT, 4)
            if on and start is None:
                start = yy
            if not on and start is not None:
                if 20 <= yy - start <= 26:  # a field is 23 high, a button 32
                    runs.append((start, yy))
                start = None
        return runs

    def field_text(self, frame, d, field):
        _, _, x, _, _, _ = d
        top, bottom = field
        return frame.count(x + 30, top + 2, x + 500, bottom - 2, whitish)

    def input_dialog(self, what, nfields, values, clear=False, empty_first=True):
        """Waits for the generic dialog with nfields fields (the first one empty
        unless told otherwise), types the values field by field and confirms."""
        def ready():
            for d in self.dialogs():
                if not self.custom_dialog(d):
                    continue
                f = self.grab()
                fs = self.fields(f, d)
                if len(fs) == nfields and (not empty_first or self.field_text(f, d, fs[0]) < 40):
                    return d, f
            return None
        d, _ = self.wait(f"{what}: the dialog with {nfields} field(s)", ready)
        self.wait_focus(d, what)
        for i, v in enumerate(values):
            if i:
                self.key("Tab")
            if clear:
                self.key("ctrl+a", "BackSpace")
            self.type(v)
        f = self.wait_screen(f"{what}: the typed text in every field",
                             lambda f: all(self.field_text(f, d, fld) >= min(25, 6 * len(v))
                                           for fld, v in zip(self.fields(f, d), values)))
        self.shot(what.replace(" ", "-"), f)
        self.key("Return")
        return d

    def message_dialog(self, what):
        """Waits for the generic dialog without fields (a message or a question)."""
        def ready():
            for d in self.dialogs():
                if self.custom_dialog(d) and d[5] < 200:
                    f = self.grab()
                    if not self.fields(f, d):
                        return d
            return None
        return self.wait(f"{what}: the message", ready)

    # ---- common moves ---------------------------------------------------------------

    def open_menu(self):
        self.click(MENU_BUTTON)
        self.wait_screen("the main menu panel", lambda f: f.is_(MENU_X, 700, EDIT, 4) and
                         f.is_(W - 5, 450, TEAL, 4))

    def choose(self, row, what):
        self.open_menu()
        self.click(menu_row(row))
        self.log(f"  menu: {what}")

    def open_catalogue(self):
        self.click(CATALOGUE_BUTTON)
        self.wait_screen("the catalogue panel", lambda f: f.is_(5, 450, TEAL, 4) and
                         f.is_(TREE_ROW_X, TREE_TOP + 195, EDIT, 4))

    def mode_with_catalogue(self, f):
        """The catalogue button shows in the top bar (teacher and student modes)."""
        return f.button_at(*CATALOGUE_BUTTON, r=16)

    def select_subtopic(self):
        """Opens the catalogue and selects the first subtopic of the first topic."""
        self.open_catalogue()
        self.click((TREE_ROW_X, TREE_TOP + 25), double=True)
        child = (TREE_ROW_X, TREE_TOP + 75)
        self.wait_screen("the subtopic row under the expanded topic",
                         lambda f: f.count(60, child[1] - 10, 300, child[1] + 10, whitish) > 20)
        self.click(child)
        self.wait_screen("the subtopic selected", lambda f: f.is_(TREE_PROBE_X, child[1], NORMAL, 4) and
                         f.is_(TREE_PROBE_X, TREE_TOP + 25, EDIT, 4))

    def login_teacher(self):
        self.choose(GUEST_TEACHER_LOGIN, "teacher login")
        self.input_dialog("teacher login", 2, [TEACHER[0], TEACHER[2]])
        self.wait_no_dialog("the login dialog closes")
        self.wait_screen("the lecture management mode (catalogue button)", self.mode_with_catalogue)

    def slide_path(self, name, ext):
        return os.path.join(self.root, "teacher", TEACHER[0], TOPIC, SUBTOPIC, name + ext)

    def new_slide(self, what, slug):
        """The list's add button, the kind dialog (picture), then the slide being made."""
        self.click(ADD_SLIDE)
        d = self.wait_dialog(f"{what}: the kind dialog", lambda d: d[1] == TITLE_KIND)
        self.shot(f"{slug}-kind-dialog")
        _, _, x, y, _, _ = d
        self.click((x + 83, y + 272))  # ОК
        self.wait_screen(f"{what}: the slide being made (save button)",
                         lambda f: f.button_at(*SAVE_SLIDE, r=16) and f.button_at(*EDIT_NAME))

    def rename_slide(self, name, slug):
        self.click(EDIT_NAME)
        self.input_dialog(f"{slug} name", 1, [name], clear=True, empty_first=False)
        self.wait_no_dialog("the name dialog closes")

    def text_button(self, f):
        """The y of the text's edit button: the run of button colour in a column
        of its face, searched from the bottom of the window."""
        x = EDIT_TEXT_X - 13
        bottom = None
        for y in range(H - 5, 400, -1):
            on = f.is_(x, y, NORMAL, 5) or f.is_(x, y, EDIT, 3)
            if on and bottom is None:
                bottom = y
            if not on and bottom is not None:
                return (y + 1 + bottom) // 2 if bottom - y >= 15 else None
        return None

    def save_slide(self, what, path):
        self.click(SAVE_SLIDE)
        self.wait(f"{what}: {os.path.relpath(path, self.root)} on disk", lambda: os.path.isfile(path))
        self.wait_screen(f"{what}: the slide view after saving (no edit buttons)",
                         lambda f: not f.button_at(*EDIT_NAME))


class Seat(Lesson):
    """Another computer of the lab: a program of its own on an X server of its
    own, on the lesson's storage root. Its screenshots are numbered with the
    lesson's and named for it."""

    def __init__(self, lesson, name):
        super().__init__(lesson.exe, lesson.out)
        self.lesson = lesson
        self.name = name
        self.root = lesson.root

    def start_app(self):
        os.makedirs(self.appdir)
        exe = os.path.join(self.appdir, "lektavia")
        shutil.copy2(self.exe, exe)
        self.applog = open(os.path.join(self.tmp, "app.log"), "w")
        self.app = subprocess.Popen([exe, "--root", self.root], cwd=self.appdir, env=self.env,
                                    stdout=self.applog, stderr=subprocess.STDOUT, start_new_session=True)

    def shot(self, name, frame=None):
        self.lesson.shots += 1
        f = frame or self.grab()
        f.save_png(os.path.join(self.out, f"{self.lesson.shots:02d}-{self.name}-{name}.png"))
        return f


def start_program(L):
    """The X server, the keyboard and the program at full screen, in the neutral mode."""
    L.start_x()
    L.prepare_keyboard()
    L.start_app()
    main = L.wait("the main window", lambda: [w for w in L.windows() if w[1] == TITLE_MESSAGE], 30)
    L.main = main[0][0]
    # No window manager: the window is given the whole screen by hand.
    L.xdo("windowmove", L.main, 0, 0, "windowsize", L.main, W, H)
    return L.wait_screen("the neutral mode at full screen (menu button at the right edge)",
                         lambda f: f.button_at(*MENU_BUTTON, r=16) and f.is_(800, 450, WINDOW, 4) and
                         not f.button_at(*CATALOGUE_BUTTON, r=16), 30)


# ---- the lesson ---------------------------------------------------------------------------

def lesson(L):
    with L.step("start"):
        L.shot("start", start_program(L))

    with L.step("administrator's first login"):
        L.choose(GUEST_TEACHER_LOGIN, "teacher login")
        L.input_dialog("admin login", 2, ["admin", "first"])
        L.input_dialog("new admin password", 2, [ADMIN_PASSWORD, ADMIN_PASSWORD])
        L.wait_no_dialog("the password dialog closes")
        L.wait("the administrator password on disk", lambda: os.path.isfile(os.path.join(L.root, "adminpass")))
        L.open_menu()
        L.shot("admin-menu")
        L.click((W - 320, 450))  # the dimming layer closes the menu

    with L.step("teacher registered by the administrator"):
        L.choose(ADMIN_ADD_TEACHER, "add teacher")
        L.input_dialog("add teacher", 3, list(TEACHER))
        L.wait_no_dialog("the add-teacher dialog closes")
        L.wait("the teacher registry on disk", lambda: os.path.isfile(os.path.join(L.root, "teachers")))
        L.choose(ADMIN_LOGOUT, "administrator logs out")

    with L.step("teacher logs in"):
        L.login_teacher()
        L.shot("teacher-lectures")

    with L.step("teacher registers a student"):
        L.choose(TEACHER_ADD_STUDENT, "add student")
        L.input_dialog("add student", 3, list(STUDENT))
        L.wait_no_dialog("the add-student dialog closes")
        L.wait("the student registry on disk", lambda: os.path.isfile(os.path.join(L.root, "students")))

    with L.step("topic"):
        L.open_catalogue()
        L.shot("catalogue-empty")
        L.click(ADD_TOPIC)
        L.input_dialog("new topic", 1, [TOPIC])
        topic_dir = os.path.join(L.root, "teacher", TEACHER[0], TOPIC)
        L.wait("the topic folder on disk", lambda: os.path.isdir(topic_dir))

    with L.step("subtopic"):
        L.open_catalogue()
        L.wait_screen("the new topic selected in the tree",
                      lambda f: f.is_(TREE_PROBE_X, TREE_TOP + 25, NORMAL, 4))
        L.click(ADD_SUBTOPIC)
        L.input_dialog("new subtopic", 1, [SUBTOPIC])
        L.wait("the subtopic folder on disk", lambda: os.path.isdir(os.path.join(topic_dir, SUBTOPIC)))
        L.select_subtopic()
        L.shot("catalogue-subtopic")

    with L.step("picture slide"):
        L.new_slide("picture slide", "picture-slide")
        L.rename_slide(PICTURE_SLIDE, "picture-slide")
        # A stroke of the brush across the board.
        x0, y0 = BOARD_STROKE[0]
        moves = ["mousemove", x0, y0, "mousedown", 1]
        for x, y in BOARD_STROKE[1:]:
            for k in range(1, 5):
                moves += ["mousemove", x0 + (x - x0) * k // 4, y0 + (y - y0) * k // 4, "sleep", 0.02]
            x0, y0 = x, y
        L.xdo(*moves, "mouseup", 1, "mousemove", *PARK)
        L.wait_screen("the stroke on the board", lambda f: dark_along_stroke(f) >= 4)
        place_text(L)
        L.shot("picture-slide-making")
        # Saved while the text still floats: asked whether to cancel placing it,
        # "Нет" puts it into the picture that is saved.
        L.click(SAVE_SLIDE)
        d = L.message_dialog("the question whether to cancel placing the text")
        L.shot("cancel-placing-question")
        _, _, x, y, _, h = d
        L.click((x + 400, y + h - 36))  # Нет
        jpg = L.slide_path(PICTURE_SLIDE, ".d.jpg")
        L.wait(f"picture slide: {os.path.relpath(jpg, L.root)} on disk", lambda: os.path.isfile(jpg))
        L.wait_screen("picture slide: the slide view after saving (no edit buttons)",
                      lambda f: not f.button_at(*EDIT_NAME))
        L.wait("the placed text in the saved picture", lambda: text_in_picture(L, jpg) >= 40)
        f = L.wait_screen("the saved picture shown again from its file", lambda f: dark_along_stroke(f) >= 4)
        L.shot("picture-slide-saved", f)

    with L.step("lecture imported from a PDF"):
        import_pdf(L)

    with L.step("quiz of three questions"):
        L.choose(TEACHER_QUIZZES, "quiz management")
        L.wait_screen("the quiz management mode", L.mode_with_catalogue)
        L.select_subtopic()
        for k, (name, text, variants, right, _) in enumerate(QUESTIONS):
            if k:
                L.open_catalogue()
            slug = f"question-{k + 1}"
            L.new_slide(name, slug)
            L.rename_slide(name, slug)
            f = L.grab()
            y = L.text_button(f)
            if y is None:
                raise StepFailed(f"{name}: the text's edit button is not on screen")
            L.click((EDIT_TEXT_X, y))
            d = L.wait_dialog(f"{name}: the question dialog", lambda d: d[1] == TITLE_QUESTION)
            L.wait_focus(d, f"{name}: the question dialog")
            _, _, x, yd, _, _ = d
            L.key("ctrl+a")
            L.type(text)
            for i in range(1, 6):
                top = yd + 176 + 8 + 32 * (i - 1) + 11
                L.click((x + 24 + 32 + 172, top), park=False)
                L.key("ctrl+a", "BackSpace")
                if i <= len(variants):
                    L.type(variants[i - 1])
                if i in right:
                    L.click((x + 24 + 11, top), park=False)
            L.shot(f"{slug}-text-and-variants")
            L.click((x + 24 + 84, yd + 364 + 16))  # ОК
            L.wait("the question dialog closes",
                   lambda: not [d for d in L.dialogs() if d[1] == TITLE_QUESTION])
            L.save_slide(name, L.slide_path(name, ".v"))
        L.shot("quiz-made")
        for name, _, variants, right, _ in QUESTIONS:
            check_quiz_slide(L, name, variants, right)

    with L.step("student logs in"):
        L.choose(TEACHER_LOGOUT, "teacher logs out")
        L.wait_screen("the neutral mode", lambda f: not L.mode_with_catalogue(f))
        L.choose(GUEST_STUDENT_LOGIN, "student login")
        L.input_dialog("student login", 3, list(STUDENT))
        L.wait_no_dialog("the login dialog closes")
        L.wait_screen("the quiz mode (catalogue button)", L.mode_with_catalogue)

    with L.step("student takes the quiz"):
        take_quiz(L)

    with L.step("teacher sees the result"):
        L.choose(STUDENT_LOGOUT, "student logs out")
        L.wait_screen("the neutral mode", lambda f: not L.mode_with_catalogue(f))
        L.login_teacher()
        L.choose(TEACHER_RESULTS, "results")
        f = L.wait_screen("the results view: a data row in the grid and the delete button",
                          lambda f: f.button_at(*TOOL_FOURTH) and
                          f.count(70, GRID_ROW1[0] + 4, 1500, GRID_ROW1[1] - 4, whitish) > 100)
        L.shot("results", f)

    with L.step("statistics and CSV"):
        L.click(TOOL_FIRST)
        f = L.wait_screen("the statistics view: no delete button, a group row in the grid",
                          lambda f: not f.button_at(*TOOL_FOURTH) and f.button_at(*TOOL_SAVE) and
                          f.count(70, GRID_ROW1[0] + 4, 1500, GRID_ROW1[1] - 4, whitish) > 100)
        L.shot("statistics", f)
        L.click(TOOL_SAVE)
        d = L.wait_dialog("the save dialog", lambda d: d[1] == TITLE_SAVE)
        L.wait_focus(d, "the save dialog")
        csv = os.path.join(L.export, "statistics.csv")
        L.key("ctrl+a")
        L.type(csv)
        L.shot("csv-save-dialog")
        L.key("Return")
        d = L.wait_dialog("the message that the file is saved", lambda d: d[1] == TITLE_MESSAGE)
        L.wait_focus(d, "the message that the file is saved")
        L.shot("csv-saved")
        L.key("Return")
        L.wait_no_dialog("the message closes")
        L.wait(f"the CSV file {csv}", lambda: os.path.isfile(csv))
        L.csv = csv

    with L.step("class quiz with two students"):
        class_quiz(L)

    with L.step("program closed through its menu"):
        L.choose(TEACHER_CLOSE, "close the program")
        try:
            code = L.app.wait(WAIT)
        except subprocess.TimeoutExpired:
            raise StepFailed(f"the program is still running {WAIT} s after \"Закрыть программу\"")
        if code != 0:
            raise StepFailed(f"the program ended with exit code {code}")

    with L.step("files on disk"):
        check_files(L)


def place_text(L):
    """The text tool, the text typed into its dialog, ОК: the text floats
    centred on the board, its first line at the top left of the object (a
    quarter of the board in from its left and top edges)."""
    L.click(TOOL_TEXT)
    d = L.wait_dialog("the text dialog", lambda d: d[1] == TITLE_TEXT)
    L.wait_focus(d, "the text dialog")
    _, _, x, y, _, _ = d
    L.type(PLACED_TEXT)
    f = L.wait_screen("the typed text in the text dialog",
                      lambda f: f.count(x + 26, y + 50, x + 390, y + 80, whitish) > 40)
    L.shot("text-dialog", f)
    L.click((x + 100, y + 296))  # ОК
    L.wait("the text dialog closes", lambda: not [d for d in L.dialogs() if d[1] == TITLE_TEXT])


def text_in_picture(L, jpg):
    """Dark pixels where the placed text's first line lies in the saved picture
    (clear of the brush stroke), read with ImageMagick."""
    data = L.run(["convert", jpg, "ppm:-"])
    m = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", data)
    if not m:
        raise StepFailed(f"{jpg} did not convert to a picture")
    w, h, pixels = int(m.group(1)), int(m.group(2)), data[m.end():]
    n = 0
    for y in range(h // 4, h // 4 + 30):
        for x in range(w // 4, w // 4 + 120):
            i = (y * w + x) * 3
            if max(pixels[i:i + 3]) < 120:
                n += 1
    return n


# ---- a lecture imported from a PDF ---------------------------------------------------------

# Three pages of different sizes, each with a band of its own colour over its
# middle and a line of text above it: (width, height in points, colour, text).
PDF_NAME = "Лекция 1"
PDF_PAGES = [
    (842, 595, (26, 77, 204), "Electric current: page one"),
    (595, 842, (26, 153, 51), "Voltage: page two"),
    (960, 540, (217, 51, 26), "Resistance: page three"),
]


def write_pdf(path, pages):
    """A PDF file of the pages, written object by object (Helvetica text)."""
    objs = ["<< /Type /Catalog /Pages 2 0 R >>",
            "<< /Type /Pages /Kids [%s] /Count %d >>" % (
                " ".join(f"{4 + 2 * i} 0 R" for i in range(len(pages))), len(pages)),
            "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"]
    for i, (w, h, (r, g, b), text) in enumerate(pages):
        band = f"{r / 255:.3f} {g / 255:.3f} {b / 255:.3f} rg {w * 0.2:.1f} {h * 0.25:.1f} {w * 0.6:.1f} {h * 0.5:.1f} re f"
        content = f"{band}\n0 g BT /F1 24 Tf 30 {h - 50} Td ({text}) Tj ET\n"
        objs.append(f"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 {w} {h}] "
                    f"/Resources << /Font << /F1 3 0 R >> >> /Contents {5 + 2 * i} 0 R >>")
        objs.append(f"<< /Length {len(content)} >>\nstream\n{content}endstream")
    out = b"%PDF-1.4\n"
    offsets = []
    for n, o in enumerate(objs, 1):
        offsets.append(len(out))
        out += f"{n} 0 obj\n{o}\nendobj\n".encode("latin-1")
    xref = len(out)
    out += f"xref\n0 {len(objs) + 1}\n0000000000 65535 f \n".encode()
    out += b"".join(f"{o:010d} 00000 n \n".encode() for o in offsets)
    out += f"trailer\n<< /Size {len(objs) + 1} /Root 1 0 R >>\nstartxref\n{xref}\n%%EOF\n".encode()
    with open(path, "wb") as f:
        f.write(out)


def board_shows(f, colour):
    """The middle of the board frame shows the page's band."""
    return all(f.is_(x, y, colour, 30) for x, y in ((830, 450), (830, 500), (780, 480), (880, 480)))


def import_pdf(L):
    """The teacher imports a three-page PDF into the subtopic through the slide
    list's import button and pages through the slides it made."""
    pdf = os.path.join(L.export, PDF_NAME + ".pdf")
    write_pdf(pdf, PDF_PAGES)
    L.open_catalogue()
    L.shot("import-catalogue")
    L.click(IMPORT_SLIDES)
    d = L.wait_dialog("the open dialog", lambda d: d[1] == TITLE_OPEN)
    L.wait_focus(d, "the open dialog")
    L.key("ctrl+a")
    L.type(pdf)
    L.shot("import-open-dialog")
    L.key("Return")
    names = [f"{PDF_NAME} — стр. {i + 1}" for i in range(len(PDF_PAGES))]
    for name in names:
        L.wait(f"{name}.d and its picture on disk",
               lambda: os.path.isfile(L.slide_path(name, ".d")) and os.path.isfile(L.slide_path(name, ".d.jpg")))
    # The first page is shown (its name sorts first in the list), then the
    # next button pages through the others and on to the picture slide, the
    # last one of the list, which has no next button.
    for i, (_, _, colour, _) in enumerate(PDF_PAGES):
        if i:
            L.click(NEXT_SLIDE)
        f = L.wait_screen(f"page {i + 1} of the PDF on the board", lambda f: board_shows(f, colour))
        L.shot(f"imported-page-{i + 1}", f)
    L.click(NEXT_SLIDE)
    f = L.wait_screen("the picture slide after the pages, without a next button",
                      lambda f: dark_along_stroke(f) >= 4 and not f.button_at(*NEXT_SLIDE, r=16))
    L.shot("after-imported-pages", f)
    for name, (w, h, _, text) in zip(names, PDF_PAGES):
        lines = read_lines(L.slide_path(name, ".d"))
        expect(f"{name}.d line count", len(lines), 13)
        expect(f"{name}.d kind, attachment and text (lines 1-3)", lines[:3], ["2", "1", text])
        with open(L.slide_path(name, ".d.jpg"), "rb") as f:
            head = f.read(3)
        expect(f"{name}.d.jpg starts as a JPEG", head, b"\xff\xd8\xff")


def dark_along_stroke(f):
    """How many points along the brush stroke are dark (the stroke is drawn)."""
    n = 0
    for (x0, y0), (x1, y1) in zip(BOARD_STROKE, BOARD_STROKE[1:]):
        x, y = (x0 + x1) // 2, (y0 + y1) // 2
        if any(max(f.px(x + dx, y + dy)) < 120 for dx in (-1, 0, 1) for dy in (-1, 0, 1)):
            n += 1
    return n


def take_quiz(L):
    L.open_catalogue()
    L.wait_screen("the teacher's quiz in the list",
                  lambda f: f.count(40, LIST_TOP + 10, 300, LIST_TOP + 40, whitish) > 20)
    L.shot("student-catalogue")
    L.click((LIST_ROW_X, LIST_TOP + 25), double=True)
    d = L.message_dialog("the question whether to start the quiz")
    L.shot("start-question")
    _, _, x, y, _, h = d
    L.click((x + 128, y + h - 36))  # Да
    # The questions come in the order the folder lists them.
    folder = os.path.dirname(L.slide_path("x", ".v"))
    order = [n[:-2] for n in os.listdir(folder) if n.endswith(".v")]
    plan = {q[0]: q for q in QUESTIONS}
    for k, name in enumerate(order):
        _, _, variants, right, marks = plan[name]
        L.wait_screen(f"question {k + 1} ({name}) open: three variant buttons and a teal strip",
                      lambda f: f.is_(*STRIP_PROBE, TEAL, 4) and
                      all(f.button_at(*VARIANT_CENTRES[i], r=12) for i in (1, 2, 3)) and
                      f.is_(NEXT_ANSWER[0] - 140, NEXT_ANSWER[1], NORMAL, 5))
        for i in sorted(marks):
            L.click(VARIANT_CENTRES[i], park=False)
        L.xdo("mousemove", *PARK)
        L.wait_screen(f"question {k + 1}: the marked variants pressed",
                      lambda f: all(f.is_(VARIANT_CENTRES[i][0] - 12, VARIANT_CENTRES[i][1], DOWN, 5)
                                    for i in marks))
        if k == 0:
            L.shot("question-marked")
        L.click(NEXT_ANSWER)
        expected = GREEN if marks == right else RED
        f = L.wait_screen(f"question {k + 1}: the strip turns {'green' if expected == GREEN else 'red'}",
                          lambda f: f.is_(*STRIP_PROBE, expected, 6))
        L.shot(f"answer-{k + 1}-{'right' if expected == GREEN else 'wrong'}", f)
    d = L.message_dialog("the summary after the last answer")
    L.shot("quiz-summary")
    _, _, x, y, _, h = d
    L.click((x + 400, y + h - 36))  # OK
    L.wait_no_dialog("the summary closes")
    results = os.path.join(L.root, "student")
    L.wait("the result file", lambda: os.path.isdir(results) and
           [n for n in os.listdir(results) if n.endswith(".sv")])


def projector_button(f, centre):
    """A projector's button: its face above and below its text."""
    cx, cy = centre
    return all(any(f.is_(cx, y, c, 5) for c in BUTTON) for y in (cy - 24, cy + 24))


def lowest_tool(f):
    """The centre of the lowest button of the tool column, or None."""
    for y in range(H - 5, 80, -1):
        if any(f.is_(19, y, c, 5) for c in BUTTON):
            for cy in range(y - 17, y - 9):
                if f.button_at(31, cy):
                    return (31, cy)
            return None
    return None


def class_quiz(L):
    """The teacher runs a class quiz of the subtopic; two students join from
    programs of their own, answer the first question (one right, one wrong)
    and the teacher ends it."""
    L.choose(TEACHER_ADD_STUDENT, "add the second student")
    L.input_dialog("add the second student", 3, list(STUDENT2))
    L.wait_no_dialog("the add-student dialog closes")
    seats = []
    for k, student in enumerate((STUDENT, STUDENT2)):
        S = Seat(L, f"student{k + 1}")
        L.seats.append(S)
        S.step_name = L.step_name
        start_program(S)
        S.choose(GUEST_STUDENT_LOGIN, "student login")
        S.input_dialog("student login", 3, list(student))
        S.wait_no_dialog("the login dialog closes")
        S.wait_screen("the quiz mode (catalogue button)", S.mode_with_catalogue)
        seats.append(S)

    L.choose(TEACHER_QUIZZES, "quiz management")
    L.wait_screen("the quiz management mode", L.mode_with_catalogue)
    L.select_subtopic()
    L.click((W - 320, 450))  # the dimming layer closes the catalogue
    f = L.wait_screen("the class quiz button in the tool column", lambda f: lowest_tool(f))
    L.shot("class-quiz-button", f)
    L.click(lowest_tool(f))

    def settings():
        for d in L.dialogs():
            if L.custom_dialog(d) and len(L.fields(L.grab(), d)) == 2:
                return d
        return None
    d = L.wait("the class quiz dialog with its two fields", settings)
    L.wait_focus(d, "the class quiz dialog")
    L.shot("class-quiz-dialog")
    L.key("Return")  # 30 seconds, the counts shown
    L.wait_no_dialog("the class quiz dialog closes")
    classes = os.path.join(L.root, "class")
    folder = L.wait("the class quiz folder", lambda: os.path.isdir(classes) and os.listdir(classes))
    folder = os.path.join(classes, folder[0])
    L.wait_screen("the projector's waiting room (its buttons, no catalogue button)",
                  lambda f: projector_button(f, PROJECTOR_NEXT) and projector_button(f, PROJECTOR_END) and
                  not L.mode_with_catalogue(f))

    for S in seats:
        S.open_catalogue()
        S.wait_screen("the class quiz first in the quiz list",
                      lambda f: f.count(40, LIST_TOP + 10, 390, LIST_TOP + 40, whitish) > 60)
        S.shot("quiz-list-with-class-quiz")
        S.click((LIST_ROW_X, LIST_TOP + 25), double=True)
        S.wait_screen("the waiting screen (the catalogue panel gone)",
                      lambda f: f.is_(5, 450, WINDOW, 4) and f.count(300, 400, 1300, 520, whitish) > 100)
        S.shot("waiting")
    joined = os.path.join(folder, "joined")
    L.wait("both students joined", lambda: os.path.isdir(joined) and len(os.listdir(joined)) == 2)
    L.shot("projector-waiting-room", L.wait_screen("two names in the waiting room",
                                                    lambda f: f.count(20, 200, 1580, 280, whitish) > 200))

    L.click(PROJECTOR_NEXT)
    # The first question is the one the folder lists first.
    subtopic = os.path.dirname(L.slide_path("x", ".v"))
    first = [n[:-2] for n in os.listdir(subtopic) if n.endswith(".v")][0]
    plan = {q[0]: q for q in QUESTIONS}
    _, _, _, right, _ = plan[first]
    wrong = {1, 2, 3} - right
    for S, marks in zip(seats, (right, {min(wrong)})):
        S.wait_screen("the question with its strip, three variant buttons and the answer button",
                      lambda f: f.is_(*STRIP_PROBE, TEAL, 4) and
                      all(f.button_at(*VARIANT_CENTRES[i], r=12) for i in (1, 2, 3)) and
                      f.is_(NEXT_ANSWER[0] - 140, NEXT_ANSWER[1], NORMAL, 5))
        for i in sorted(marks):
            S.click(VARIANT_CENTRES[i], park=False)
        S.xdo("mousemove", *PARK)
        S.wait_screen("the marked variant pressed",
                      lambda f: all(f.is_(VARIANT_CENTRES[i][0] - 12, VARIANT_CENTRES[i][1], DOWN, 5)
                                    for i in marks))
        S.shot("question-marked")
        S.click(NEXT_ANSWER)
    f = L.wait_screen("the reveal on the projector: a right variant in green",
                      lambda f: f.count(20, 300, 960, 800, lambda c: near(c, GREEN, 6)) > 2000)
    L.shot("projector-reveal", f)
    for S, colour, slug in zip(seats, (GREEN, RED), ("right", "wrong")):
        S.shot(f"reveal-{slug}", S.wait_screen(f"the strip turns {slug}", lambda f: f.is_(*STRIP_PROBE, colour, 6)))

    L.click(PROJECTOR_END)
    for S in seats:
        d = S.message_dialog("the summary at the end of the class quiz")
        S.shot("class-quiz-summary")
        _, _, x, y, _, h = d
        S.click((x + 400, y + h - 36))  # OK
        S.wait_no_dialog("the summary closes")
    results = os.path.join(L.root, "student")
    L.wait("the students' result files", lambda: len([n for n in os.listdir(results) if n.endswith(".sv")]) == 3)
    L.shot("projector-end")
    L.click(PROJECTOR_END)  # Закрыть
    L.wait_screen("back in quiz management", L.mode_with_catalogue)
    for S in seats:
        S.stop()


def read_lines(path):
    with open(path, "rb") as f:
        data = f.read()
    if data.startswith(b"\xef\xbb\xbf"):
        raise StepFailed(f"{path} starts with a byte-order mark")
    text = data.decode("utf-8")
    if not text.endswith("\r\n"):
        raise StepFailed(f"{path} does not end with CR LF")
    return text[:-2].split("\r\n")


def expect(what, got, want):
    if got != want:
        raise StepFailed(f"{what}: {got!r}, expected {want!r}")


def check_quiz_slide(L, name, variants, right):
    lines = read_lines(L.slide_path(name, ".v"))
    expect(f"{name}.v line count", len(lines), 13)
    expect(f"{name}.v kind (line 1)", lines[0], "1")
    expect(f"{name}.v variants (lines 4-8)", lines[3:8], variants + [""] * (5 - len(variants)))
    flags = [lines[8 + i] not in ("0", "false", "False") for i in range(5)]
    expect(f"{name}.v right answers (lines 9-13)", {i + 1 for i in range(5) if flags[i]}, right)


def check_files(L):
    root = L.root
    t = read_lines(os.path.join(root, "teachers"))
    expect("teachers registry", t[:2], [TEACHER[0], TEACHER[1]])
    expect("teachers registry length", len(t), 3)
    if t[2] == TEACHER[2]:
        raise StepFailed("the teacher's password is stored as typed")
    s = read_lines(os.path.join(root, "students"))
    expect("students registry (name, group, class)", s,
           [STUDENT[0], STUDENT[2], STUDENT[1], STUDENT2[0], STUDENT2[2], STUDENT2[1]])
    with open(os.path.join(root, "adminpass"), "rb") as f:
        if ADMIN_PASSWORD.encode() in f.read():
            raise StepFailed("the administrator password is stored as typed")

    d = read_lines(L.slide_path(PICTURE_SLIDE, ".d"))
    expect("picture slide line count", len(d), 13)
    expect("picture slide kind and attachment (lines 1-2)", d[:2], ["2", "1"])
    jpg = L.slide_path(PICTURE_SLIDE, ".d.jpg")
    with open(jpg, "rb") as f:
        head = f.read(3)
    expect("picture file starts as a JPEG", head, b"\xff\xd8\xff")
    if os.path.getsize(jpg) < 2000:
        raise StepFailed(f"the picture file is only {os.path.getsize(jpg)} bytes")
    for name, _, variants, right, _ in QUESTIONS:
        check_quiz_slide(L, name, variants, right)
        if not os.path.isfile(L.slide_path(name, ".v.jpg")):
            raise StepFailed(f"{name}: its picture file is missing")

    results = os.path.join(root, "student")
    # The quiz taken alone first, then the two of the class quiz.
    files = sorted(n for n in os.listdir(results) if n.endswith(".sv"))
    expect("result files", len(files), 3)
    for n in files[1:]:
        r = read_lines(os.path.join(results, n))
        if len(r) < 7 or r[2] != f"{TOPIC}/{SUBTOPIC}" or r[5] != str(len(QUESTIONS)):
            raise StepFailed(f"class quiz result {n}: {r}")
        if not os.path.isfile(os.path.join(results, n[:-3] + ".sva")):
            raise StepFailed(f"class quiz result {n}: its answers file is missing")
    expect("class quiz results: students and right answers",
           sorted((read_lines(os.path.join(results, n))[0], read_lines(os.path.join(results, n))[6])
                  for n in files[1:]), [("0", "1"), ("1", "0")])
    r = read_lines(os.path.join(results, files[0]))
    expect("result file line count", len(r), 7)
    right = sum(1 for q in QUESTIONS if q[3] == q[4])
    expect("result: student id, teacher id, quiz", r[:3], ["0", "0", f"{TOPIC}/{SUBTOPIC}"])
    expect("result: questions and right answers (lines 6-7)", r[5:7], [str(len(QUESTIONS)), str(right)])
    if not files[0].startswith(r[3][:10]):
        raise StepFailed(f"result file {files[0]} and its end time {r[3]} are not of one day")

    c = read_lines(L.csv)
    expect("CSV line count", len(c), 2)
    expect("CSV header", c[0].split(";")[:3], ["Класс", "Подгруппа", "Наименование викторины"])
    cells = c[1].split(";")
    expect("CSV group row: class, subgroup, quiz", cells[:3], [STUDENT[1], STUDENT[2], f"{TOPIC}/{SUBTOPIC}"])
    expect("CSV group row: best result", cells[4], f"{right} / {len(QUESTIONS)}")
    expect("CSV group row: students", cells[6], "1")


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip().splitlines()[-2], file=sys.stderr)
        return 2
    exe, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    for n in os.listdir(out):
        if n.endswith(".png"):
            os.remove(os.path.join(out, n))
    L = Lesson(exe, out)
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    ok = False
    try:
        lesson(L)
        ok = True
    except StepFailed as e:
        L.log(f"FAILED at step \"{L.step_name}\": {e}")
        with contextlib.suppress(Exception):
            L.shot("FAILED")
        with contextlib.suppress(Exception):
            shutil.copytree(L.root, os.path.join(out, "source-at-failure"), dirs_exist_ok=True)
        with contextlib.suppress(Exception):
            shutil.copy(os.path.join(L.tmp, "app.log"), os.path.join(out, "app.log"))
    finally:
        L.stop()
        shutil.rmtree(L.tmp, ignore_errors=True)
    if ok:
        L.log(f"lesson passed: {L.shots} screenshots in {out}")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
