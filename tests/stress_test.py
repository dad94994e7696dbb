#!/usr/bin/env python3
"""qel-stress on a small task with planted faults (tests/stress/): each fault
found, charged to its owner, shrunk to the smallest parameters that show it,
the same at --jobs 1 and --jobs 8; the written test is the one the reported
command writes, and the answer the reference's; a checker and an interactor
judge, and a checker's failure is its own; deletion shrinks a test the
parameters cannot; a correct solution passes; the progress line is redrawn
on a terminal and plain in a log; stopped, it stops the programs it runs;
a source that does not build and a bad command line are refused.

    stress_test.py SOURCE_DIR WORK_DIR
"""
import os
import pty
import re
import select
import shlex
import shutil
import signal
import subprocess
import sys
import time

faults = []


def expect(condition, what):
    if not condition:
        faults.append(what)
        print("FAIL", what)
    return condition


def run(argv, timeout, **kwargs):
    """Runs argv in its own process group, killed whole on timeout."""
    p = subprocess.Popen(argv, stdout=subprocess.PIPE, stderr=subprocess.PIPE, start_new_session=True,
                         **kwargs)
    try:
        out, err = p.communicate(timeout=timeout)
    except subprocess.TimeoutExpired:
        os.killpg(p.pid, signal.SIGKILL)
        out, err = p.communicate()
        faults.append(f"{shlex.join(argv)[:200]}: still running after {timeout} s")
    return p.returncode, out.decode(errors="replace"), err.decode(errors="replace")


class Result:
    def __init__(self, rc, stdout, stderr, out):
        self.rc, self.stdout, self.stderr, self.out = rc, stdout, stderr, out
        self.report = (self.file("report.txt") or b"").decode(errors="replace")
        m = re.search(r"^parameters: (.*), seed (\d+)$", self.report, re.M)
        self.values = dict(kv.split("=") for kv in m.group(1).split()) if m and "=" in m.group(1) else {}
        self.values = {k: int(v) for k, v in self.values.items()}

    def file(self, name):
        try:
            with open(os.path.join(self.out, name), "rb") as f:
                return f.read()
        except OSError:
            return None

    def stable(self):
        """The report and the files, less the count of runs (more at once
        run further ahead)."""
        report = "\n".join(line for line in self.report.replace(self.out, "DIR").split("\n")
                           if not line.startswith("runs: "))
        return report, [self.file(n) for n in ("smallest.in", "smallest.ans", "smallest.out", "generated.in")]


def main(root, work):
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    tool = os.path.join(root, "tools", "qel-stress")
    task = os.path.join(root, "tests", "stress")
    cache = os.path.join(work, "cache")
    counter = [0]

    def stress(*args, jobs=4, tests=200):
        counter[0] += 1
        out = os.path.join(work, f"out{counter[0]}")
        rc, stdout, stderr = run([sys.executable, tool, "--cache", cache, "--out", out, "--jobs", str(jobs),
                                  "--tests", str(tests)] + list(args), timeout=240)
        return Result(rc, stdout, stderr, out)

    def src(name):
        return os.path.join(task, name)

    gen = f"{src('gen.cpp')} -n {{n}} -max {{max}} {{seed}}"
    sizes = ["--param", "n=1..1000", "--param", "max=1..1e9"]

    def sums(test):
        numbers = [int(t) for t in test.split()[1:]]
        return numbers, f"{sum(numbers)} {len(set(numbers))}\n".encode()

    def overflowed(r):
        numbers, answer = sums(r.file("smallest.in") or b"0")
        return (r.values.get("n") == 3 and r.values.get("max", 0) > 715827882
                and sum(numbers) > 2 ** 31 - 1 and r.file("smallest.ans") == answer
                and r.file("smallest.out") != answer)

    # Each planted fault: the exit status, the report's first line, and what
    # the smallest test must be.
    cases = [
        ("overflow past 2^31", [*sizes, "--gen", gen, "--solution", src("overflow.cpp")], 1,
         "the solution fails: wrong answer", overflowed),
        ("a repeated value", [*sizes, "--gen", gen, "--solution", src("repeat.cpp")], 1,
         "the solution fails: wrong answer",
         lambda r: r.values == {"n": 2, "max": 1} and r.file("smallest.in") == b"2\n1 1\n"),
        ("a loop", ["--param", "n=1..1000", "--param", "max=1..1000", "--gen", gen, "--time-limit", "0.4",
                    "--solution", src("loop.cpp")], 1, "the solution fails: time limit exceeded",
         lambda r: r.values == {"n": 3, "max": 1}),
        ("a reference that crashes", [*sizes, "--gen", gen, "--solution", src("good.cpp"),
                                      "--reference", src("crashref.cpp")], 3,
         "the reference fails (its fault, not the solution's): crashed (SIGABRT)",
         lambda r: r.values.get("n") == 1 and r.values.get("max", 0) > 1000 and r.file("smallest.out") is None),
        ("a generator that writes an invalid test",
         [*sizes, "--gen", f"{src('badgen.cpp')} -n {{n}} -max {{max}} {{seed}}", "--solution", src("good.cpp"),
          "--validator", src("validator.cpp")], 3, "the generator fails: an invalid test",
         lambda r: r.values == {"n": 1, "max": 1} and r.file("smallest.in") == b"1\n0\n"
         and "a[1] = 0 is outside [1, 1000000000]" in r.report),
    ]
    for name, args, status, verdict, smallest in cases:
        if "--reference" not in args:
            args = args + ["--reference", src("ref.cpp")]
        results = [stress(*args, jobs=jobs) for jobs in (1, 8)]
        for jobs, r in zip((1, 8), results):
            where = f"{name} (--jobs {jobs})"
            expect(r.rc == status, f"{where}: exit status {r.rc}, not {status}: {r.stderr[-2000:]}")
            expect(r.report.startswith("qel-stress: " + verdict + "\n"), f"{where}: {r.report!r}")
            expect(r.stdout == r.report, f"{where}: the summary is not the report")
            expect(smallest(r), f"{where}: the smallest test is not the smallest: {r.report!r}")
            expect("\r" not in r.stderr and "tests run, first failure: test" in r.stderr,
                   f"{where}: no plain progress line: {r.stderr[-500:]!r}")
            # The command reported writes the test, byte for byte.
            m = re.search(r"^command: (\S+) (.*)\n  \(\S+ built as (\S+)\)$", r.report, re.M)
            if expect(m is not None, f"{where}: no command in the report"):
                rc, written, _ = run([m.group(3)] + shlex.split(m.group(2)), timeout=60)
                expect(rc == 0 and written.encode() == r.file("smallest.in"),
                       f"{where}: the command does not write smallest.in")
        expect(results[0].stable() == results[1].stable(), f"{name}: --jobs 1 and --jobs 8 differ")

    # A checker's verdict and message; an interactor's dialogue, the
    # reference's file the answer of the solution's.
    r = stress(*sizes, "--gen", gen, "--solution", src("overflow.cpp"), "--reference", src("ref.cpp"),
               "--checker", src("checker.cpp"))
    expect(r.rc == 1 and "message: wrong answer the sum is" in r.report and overflowed(r),
           f"with a checker: {r.rc} {r.report!r}")
    guess = os.path.join(root, "examples", "guess")
    player = os.path.join(root, "tests", "guess_solution.cpp")
    interactive = ["--gen", f"{src('guessgen.cpp')} -n {{n}} {{seed}}", "--param", "n=1..1e18",
                   "--interactor", os.path.join(guess, "interactor.cpp"),
                   "--checker", os.path.join(guess, "checker.cpp"),
                   "--validator", os.path.join(guess, "validator.cpp"), "--reference", player + " correct"]
    r = stress(*interactive, "--solution", player + " linear")
    test = (r.file("smallest.in") or b"0 0").split()
    expect(r.rc == 1 and "message: wrong answer more than 64 queries" in r.report
           and r.values.get("n", 0) >= 65 and int(test[1]) >= 65,
           f"with an interactor: {r.rc} {r.report!r} {test}")
    expect(re.fullmatch(rb"[1-9][0-9]*\n", r.file("smallest.ans") or b"") is not None,
           f"the reference's dialogue left no count of queries: {r.file('smallest.ans')!r}")
    r = stress(*interactive, "--solution", player + " correct", tests=40)
    expect(r.rc == 0 and "40 tests run, first failure: none" in r.stderr, f"interactive, correct: {r.rc} {r.stderr}")

    # Programs found on PATH, with arguments: a solution that exits non-zero,
    # and a reference whose answer the checker cannot read (the checker's
    # failure, not the solution's).
    for solution, reference, status, verdict in [
            ("false", src("ref.cpp"), 1, "the solution fails: exit status 1"),
            (src("good.cpp"), "echo x", 3, "the checker fails: the checker failed (exit status 3)")]:
        r = stress(*sizes, "--gen", gen, "--solution", solution, "--reference", reference,
                   "--checker", src("checker.cpp"), tests=20)
        expect(r.rc == status and r.report.startswith("qel-stress: " + verdict + "\n")
               and r.values == {"n": 1, "max": 1}, f"{solution} against {reference}: {r.rc} {r.report!r}")

    # On a terminal the progress line is redrawn in place.
    master, slave = pty.openpty()
    p = subprocess.Popen([sys.executable, tool, "--cache", cache, "--out", os.path.join(work, "tty"), "--tests", "60",
                          *sizes, "--gen", gen, "--solution", src("good.cpp"), "--reference", src("ref.cpp")],
                         stdout=subprocess.DEVNULL, stderr=slave, start_new_session=True)
    os.close(slave)
    shown = b""
    deadline = time.monotonic() + 120
    while time.monotonic() < deadline:
        if not select.select([master], [], [], max(0.0, deadline - time.monotonic()))[0]:
            continue
        try:
            chunk = os.read(master, 4096)
        except OSError:  # the terminal's other end is closed
            break
        if not chunk:
            break
        shown += chunk
    try:
        p.wait(timeout=max(1.0, deadline - time.monotonic()))
    except subprocess.TimeoutExpired:
        os.killpg(p.pid, signal.SIGKILL)
        p.wait()
        faults.append("on a terminal: still running after 120 s")
    os.close(master)
    expect(p.returncode == 0 and b"\r60 tests run, first failure: none" in shown
           and b"qel-stress: " not in shown, f"on a terminal: {p.returncode} {shown[-300:]!r}")

    # Stopped (SIGTERM, as a CI's timeout stops it) while a solution loops:
    # it stops at once, and so do the programs it started.
    def ours():
        """The running programs built in the cache: {pid: path}."""
        found = {}
        for pid in filter(str.isdigit, os.listdir("/proc")):
            try:
                exe = os.readlink(f"/proc/{pid}/exe")
            except OSError:  # gone, or not ours to see
                continue
            if exe.startswith(cache + os.sep):
                found[int(pid)] = exe
        return found

    p = subprocess.Popen([sys.executable, tool, "--cache", cache, "--out", os.path.join(work, "stopped"),
                          "--time-limit", "60", "--param", "n=1..3", "--param", "max=1..1", "--gen", gen,
                          "--solution", src("loop.cpp"), "--reference", src("ref.cpp")],
                         stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, start_new_session=True)
    deadline = time.monotonic() + 60
    looping = set()  # a solution seen twice, half a second apart, loops
    while not looping and time.monotonic() < deadline and p.poll() is None:
        before = {pid for pid, exe in ours().items() if exe.endswith("/loop")}
        time.sleep(0.5)
        looping = before & {pid for pid, exe in ours().items() if exe.endswith("/loop")}
    expect(looping, "the looping solution never ran")
    p.terminate()
    try:
        _, err = p.communicate(timeout=20)
    except subprocess.TimeoutExpired:
        os.killpg(p.pid, signal.SIGKILL)
        _, err = p.communicate()
    time.sleep(0.2)
    left = ours()
    expect(p.returncode == 130 and b"interrupted" in err and not left,
           f"stopped: exit status {p.returncode}, {err[-300:]!r}, still running: {left}")
    for pid in left:
        try:
            os.kill(pid, signal.SIGKILL)
        except OSError:
            pass

    # Deletion: the generator's n is fixed, so only deleting numbers (and
    # lowering n) shrinks the test.
    r = stress("--gen", f"{src('gen.cpp')} -n 50 -max {{max}} {{seed}}", "--param", "max=1..1e9",
               "--solution", src("repeat.cpp"), "--reference", src("ref.cpp"), "--validator", src("validator.cpp"))
    generated = r.file("generated.in") or b""
    expect(r.rc == 1 and r.file("smallest.in") == b"2\n1 1\n" and generated.startswith(b"50\n")
           and "smallest.in was shrunk by deleting" in r.report, f"deletion: {r.rc} {r.report!r}")

    # A correct solution runs every test.
    r = stress(*sizes, "--gen", gen, "--solution", src("good.cpp"), "--reference", src("ref.cpp"),
               "--checker", src("checker.cpp"), "--validator", src("validator.cpp"), tests=150)
    expect(r.rc == 0 and "150 tests run, first failure: none" in r.stderr
           and r.report == "qel-stress: 150 tests, no failure\n", f"correct: {r.rc} {r.stderr[-1000:]}")

    # Refused: a source that does not build (the compiler's message shown),
    # and command lines that do not make sense.
    broken = os.path.join(work, "broken.cpp")
    with open(broken, "w") as f:
        f.write("int main() { return undeclared_name; }\n")
    r = stress(*sizes, "--gen", gen, "--solution", broken, "--reference", src("ref.cpp"))
    expect(r.rc == 2 and "broken.cpp does not build" in r.stderr and "undeclared_name" in r.stderr,
           f"a broken source: {r.rc} {r.stderr!r}")
    usage = [
        ["--param", "n=5..1", "--param", "max=1..2"],
        ["--param", "n=1..x", "--param", "max=1..2"],
        ["--param", "n=1..2"],  # {max} is no parameter
        ["--param", "n=1..2", "--param", "max=1..2", "--param", "k=1..2"],  # {k} is not in the command
        ["--param", "n=1..2", "--param", "n=1..3", "--param", "max=1..2"],
    ]
    for args in usage:
        r = stress(*args, "--gen", gen, "--solution", src("good.cpp"), "--reference", src("ref.cpp"))
        expect(r.rc == 2 and r.stderr.startswith("qel-stress: "), f"{args}: {r.rc} {r.stderr!r}")
    r = stress(*sizes, "--gen", gen, "--solution", os.path.join(work, "missing"), "--reference", src("ref.cpp"))
    expect(r.rc == 2 and "missing" in r.stderr, f"a missing program: {r.rc} {r.stderr!r}")

    print(f"{len(faults)} faults" if faults else "qel-stress: every check held")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
