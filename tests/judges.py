#!/usr/bin/env python3
"""Judges the example problem packages as each judging system does: its own
build line (no definitions of ours but CMS's), its calls, its wiring of
standard streams and pipes, its reading of exit statuses, feedback files and
result files. Every submission must land in its expected category, no run may
be a judge error, the message must be where the judge shows it, and no file of
a package may change.

    judges.py SOURCE_DIR WORK_DIR
"""
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

TIMEOUT = 20  # seconds for any one process: no run may hang
failures = []


def fail(what):
    failures.append(what)
    print("FAIL", what)


def expect(condition, what):
    if not condition:
        fail(what)
    return condition


def compile_line(command, cwd):
    """Runs a judge's build line; its warnings count as faults."""
    p = subprocess.run(command, cwd=cwd, capture_output=True, text=True, timeout=300)
    expect(p.returncode == 0 and p.stderr == "", f"{' '.join(command)} in {cwd}: {p.stderr[:2000]}")


def snapshot(folder):
    digests = {}
    for root, _, files in os.walk(folder):
        for name in files:
            path = os.path.join(root, name)
            with open(path, "rb") as f:
                digests[os.path.relpath(path, folder)] = hashlib.sha256(f.read()).hexdigest()
    return digests


def tests_of(package):
    for group in ("sample", "secret"):
        folder = os.path.join(package, "data", group)
        for name in sorted(os.listdir(folder)):
            if name.endswith(".in"):
                base = os.path.join(folder, name[:-3])
                yield base + ".in", base + ".ans"


def submissions_of(package):
    root = os.path.join(package, "submissions")
    for category in sorted(os.listdir(root)):
        for name in sorted(os.listdir(os.path.join(root, category))):
            yield category, os.path.join(root, category, name)


def mutations(text):
    """Broken copies of a valid input, as problemtools makes them."""
    yield "a space at the end", text[:-1] + " \n"
    yield "a blank line at the end", text + "\n"
    yield "no line feed at the end", text[:-1]
    yield "a leading zero", "0" + text
    yield "junk after it", text + "junk\n"
    yield "Windows line ends", text.replace("\n", "\r\n")
    if " " in text:
        yield "a doubled space", text.replace(" ", "  ", 1)
    yield "a tab for a line feed", text.replace("\n", "\t", 1)


def run_batch(program, infile, out_path):
    with open(infile, "rb") as stdin, open(out_path, "wb") as stdout:
        p = subprocess.run([program], stdin=stdin, stdout=stdout, stderr=subprocess.DEVNULL,
                           timeout=TIMEOUT)
    return p.returncode


def run_interactive(judge_argv, contestant, judge_stdin=None, fifos=None, contestant_first=False):
    """Runs the judge's program and the contestant joined by two pipes (or by
    CMS's two FIFOs); returns the judge's (status, stdout, stderr) and the
    contestant's status."""
    err = tempfile.TemporaryFile()
    out = tempfile.TemporaryFile()
    if fifos is None:
        to_contestant = os.pipe()
        to_judge = os.pipe()
        judge = subprocess.Popen(judge_argv, stdin=to_judge[0], stdout=to_contestant[1], stderr=err)
        player = subprocess.Popen([contestant], stdin=to_contestant[0], stdout=to_judge[1],
                                  stderr=subprocess.DEVNULL)
        for fd in to_contestant + to_judge:
            os.close(fd)
    else:
        from_user, to_user = fifos
        judge = subprocess.Popen(judge_argv + [from_user, to_user], stdin=judge_stdin, stdout=out,
                                 stderr=err)
        order = [(1, from_user, os.O_WRONLY), (0, to_user, os.O_RDONLY)]
        if not contestant_first:
            order.reverse()

        def wire():  # in the contestant's process, as CMS's sandbox does
            for fd, path, mode in order:
                opened = os.open(path, mode)
                os.dup2(opened, fd)
                os.close(opened)

        player = subprocess.Popen([contestant], preexec_fn=wire, stderr=subprocess.DEVNULL)
    try:
        status = judge.wait(timeout=TIMEOUT)
        player_status = player.wait(timeout=TIMEOUT)
    except subprocess.TimeoutExpired:
        judge.kill()
        player.kill()
        judge.wait()
        player.wait()
        return None, b"", b"timeout", None
    out.seek(0)
    err.seek(0)
    return status, out.read(), err.read(), player_status


class Judge:
    """Builds submissions alike on every judge (they are not what is tested)."""

    def __init__(self, work):
        self.work = work

    def submission(self, source):
        target = os.path.join(self.work, "sub-" + os.path.basename(os.path.dirname(source)) + "-" +
                              os.path.basename(source)[:-4])
        if not os.path.exists(target):
            compile_line(["g++", "-O2", "-std=gnu++17", "-o", target, source], self.work)
        return target


def verdict_of(categories):
    for v in ("JE", "RTE", "WA", "PE"):
        if v in categories:
            return v
    return "AC"


def check_category(judge, name, category, verdicts):
    final = verdict_of(verdicts)
    wanted = {"accepted": {"AC"}, "wrong_answer": {"WA", "PE"}, "run_time_error": {"RTE"}}[category]
    expect(final in wanted, f"{judge}: {name} ({category}) was judged {final} ({verdicts})")


class Problemtools(Judge):
    """Kattis problemtools: every source of a validator's folder built with
    its own line; 42 and 43; feedback files; the interactive runner."""
    name = "kattis"

    def build(self, folder):
        sources = sorted(os.path.join(folder, f) for f in os.listdir(folder) if f.endswith(".cpp"))
        target = os.path.join(self.work, "kattis-" + os.path.basename(folder))
        compile_line(["g++", "-g", "-O2", "-std=gnu++23", "-static", "-o", target] + sources,
                     self.work)
        return target

    def validate(self, validator, text):
        p = subprocess.run([validator], input=text.encode(), capture_output=True, timeout=TIMEOUT)
        return p.returncode

    def valid_statuses(self):
        return 42, 43

    def judge_output(self, validator, infile, ansfile, output):
        feedback = tempfile.mkdtemp(dir=self.work)
        with open(output, "rb") as stdin:
            p = subprocess.run([validator, infile, ansfile, feedback + "/"], stdin=stdin,
                               capture_output=True, timeout=TIMEOUT)
        message = read(os.path.join(feedback, "judgemessage.txt"))
        shutil.rmtree(feedback)
        if p.returncode not in (42, 43):
            fail(f"kattis: output validator exit {p.returncode} on {infile}: {p.stderr!r}")
            return "JE"
        expect(message.strip() != "", f"kattis: no judgemessage.txt on {infile}")
        return "AC" if p.returncode == 42 else "WA"

    def judge_interactive(self, interactor, contestant, infile, ansfile):
        feedback = tempfile.mkdtemp(dir=self.work)
        status, _, err, player = run_interactive([interactor, infile, ansfile, feedback],
                                                 contestant)
        message = read(os.path.join(feedback, "judgemessage.txt"))
        shutil.rmtree(feedback)
        if status not in (42, 43):
            fail(f"kattis: interactor exit {status} on {infile}: {err!r}")
            return "JE"
        expect(message.strip() != "", f"kattis: no judgemessage.txt on {infile}")
        if status == 43:
            return "WA"
        return "RTE" if player != 0 else "AC"


class Domjudge(Problemtools):
    """DOMjudge's judgehost: the folder flattened and built with its line; the
    jury's message is judgemessage.txt, judgeerror.txt, stdout and stderr."""
    name = "domjudge"

    def build(self, folder):
        flat = tempfile.mkdtemp(dir=self.work)
        for root, _, files in os.walk(folder):
            for f in files:
                shutil.copy(os.path.join(root, f), flat)
        sources = [f for f in os.listdir(flat) if f.endswith(".cpp")]
        expect(len(sources) == 1, f"domjudge: {folder} has {len(sources)} sources")
        compile_line(["g++", "-Wall", "-O2", "-std=gnu++20", sources[0], "-o", "run"], flat)
        return os.path.join(flat, "run")

    def jury_message(self, feedback, p_out, p_err):
        parts = [read(os.path.join(feedback, f)) for f in ("judgemessage.txt", "judgeerror.txt")]
        return "".join(parts) + p_out.decode(errors="replace") + p_err.decode(errors="replace")

    def judge_output(self, validator, infile, ansfile, output):
        feedback = tempfile.mkdtemp(dir=self.work)
        with open(output, "rb") as stdin:
            p = subprocess.run([validator, infile, ansfile, feedback + "/"], stdin=stdin,
                               capture_output=True, timeout=TIMEOUT)
        message = self.jury_message(feedback, p.stdout, p.stderr)
        shutil.rmtree(feedback)
        if p.returncode not in (42, 43):
            fail(f"domjudge: COMPARE_ERROR (exit {p.returncode}) on {infile}: {message!r}")
            return "JE"
        line = message.strip().split("\n")[0] if message.strip() else ""
        expect(line != "" and message.count(line) == 1,
               f"domjudge: the jury's message {message!r} on {infile} is not there once")
        return "AC" if p.returncode == 42 else "WA"

    def judge_interactive(self, interactor, contestant, infile, ansfile):
        feedback = tempfile.mkdtemp(dir=self.work)
        status, out, err, player = run_interactive([interactor, infile, ansfile, feedback],
                                                   contestant)
        message = self.jury_message(feedback, out, err)
        shutil.rmtree(feedback)
        if status not in (42, 43):
            fail(f"domjudge: interactor exit {status} on {infile}: {message!r}")
            return "JE"
        line = message.strip().split("\n")[0] if message.strip() else ""
        expect(line != "" and message.count(line) == 1,
               f"domjudge: the jury's message {message!r} on {infile} is not there once")
        if status == 43:
            return "WA"
        return "RTE" if player != 0 else "AC"


XML = re.compile(r'^<\?xml version="1.0" encoding="windows-1251"\?><result outcome = "([a-z-]+)"'
                 r'(?: points = "[0-9.]+")?>(.*)</result>$', re.S)
OUTCOMES = {"accepted": "AC", "wrong-answer": "WA", "presentation-error": "PE", "fail": "JE"}
STATUSES = {0: "accepted", 1: "wrong-answer", 2: "presentation-error", 3: "fail"}


class Polygon(Judge):
    """Polygon and Codeforces: the package's files built alone with g++; the
    checker called with RESULT and -appes; the validator with --testset and
    --group; the contestant's output with Windows line ends (the judges run
    on Windows)."""
    name = "polygon"

    def build(self, source):
        target = os.path.join(self.work, "polygon-" + os.path.basename(source)[:-4])
        compile_line(["g++", "-O2", "-std=c++17", "-o", target, source], self.work)
        return target

    def validate(self, validator, text):
        p = subprocess.run([validator, "--testset", "tests", "--group", "1"], input=text.encode(),
                           capture_output=True, timeout=TIMEOUT)
        if p.returncode != 0:
            expect(p.stderr.strip() != b"", "polygon: an invalid test without a message")
        return p.returncode

    def valid_statuses(self):
        return 0, 3

    def result_of(self, argv, status, result):
        text = read(result)
        m = XML.match(text)
        if not expect(m is not None, f"polygon: {argv[0]} wrote {text!r}"):
            return "JE"
        outcome = m.group(1)
        expect(STATUSES.get(status) == outcome, f"polygon: exit {status} with outcome {outcome}")
        expect(m.group(2) != "", f"polygon: an empty message from {argv[0]}")
        return OUTCOMES.get(outcome, "JE")

    def check(self, checker, infile, output, ansfile):
        result = os.path.join(tempfile.mkdtemp(dir=self.work), "result.xml")
        argv = [checker, infile, output, ansfile, result, "-appes"]
        p = subprocess.run(argv, capture_output=True, timeout=TIMEOUT)
        expect(p.stderr == b"See file to check exit message\n", f"polygon: stderr {p.stderr!r}")
        return self.result_of(argv, p.returncode, result)

    def judge_output(self, checker, infile, ansfile, output):
        with open(output, "rb") as f:
            text = f.read()
        windows = output + ".crlf"
        with open(windows, "wb") as f:
            f.write(text.replace(b"\n", b"\r\n"))
        verdicts = {self.check(checker, infile, output, ansfile),
                    self.check(checker, infile, windows, ansfile)}
        expect(len(verdicts) == 1, f"polygon: line ends change the verdict on {infile}")
        return verdicts.pop()

    def judge_interactive(self, programs, contestant, infile, ansfile):
        interactor, checker = programs
        folder = tempfile.mkdtemp(dir=self.work)
        output, result = os.path.join(folder, "output"), os.path.join(folder, "result.xml")
        argv = [interactor, infile, output, ansfile, result, "-appes"]
        status, _, err, player = run_interactive(argv, contestant)
        verdict = self.result_of(argv, status, result)
        if verdict == "AC" and player != 0:
            return "RTE"
        if verdict != "AC":
            return verdict
        return self.check(checker, infile, output, ansfile)


class Cms(Judge):
    """CMS: the Polygon package's check.cpp copied alone and built with -DCMS;
    stdout line 1 the score, stderr line 1 the contestant's text, then
    ADMIN_MESSAGE lines; a Communication manager on two FIFOs."""
    name = "cms"

    def build(self, source):
        alone = tempfile.mkdtemp(dir=self.work)
        shutil.copy(source, os.path.join(alone, "check.cpp"))
        compile_line(["g++", "-x", "c++", "-O2", "-static", "-DCMS", "check.cpp", "-o", "checker"],
                     alone)
        return os.path.join(alone, "checker")

    def parse(self, status, out, err, where):
        if not expect(status == 0, f"cms: exit {status} on {where}: {err!r}"):
            return "JE"
        lines = err.decode(errors="replace").split("\n")
        score = out.decode().split("\n")[0]
        expect(re.fullmatch(r"[01](\.[0-9]+)?", score) is not None, f"cms: score {score!r}")
        expect(lines[0] in ("translate:success", "translate:wrong", "translate:partial"),
               f"cms: contestant's text {lines[0]!r}")
        admin = [line for line in lines[1:] if line]
        expect(admin and all(line.startswith("ADMIN_MESSAGE: ") for line in admin),
               f"cms: stderr lines {lines[1:]!r} on {where}")
        return "AC" if float(score) == 1 else "WA"

    def judge_output(self, checker, infile, ansfile, output):
        sandbox = tempfile.mkdtemp(dir=self.work)
        for src, name in ((infile, "input.txt"), (ansfile, "correct_output.txt"),
                          (output, "user_output.txt")):
            shutil.copy(src, os.path.join(sandbox, name))
        p = subprocess.run([checker, "input.txt", "correct_output.txt", "user_output.txt"],
                           cwd=sandbox, capture_output=True, timeout=TIMEOUT)
        return self.parse(p.returncode, p.stdout, p.stderr, infile)

    def judge_interactive(self, manager, contestant, infile, ansfile, contestant_first=False):
        folder = tempfile.mkdtemp(dir=self.work)
        fifos = [os.path.join(folder, "u0_to_manager"), os.path.join(folder, "manager_to_u0")]
        for f in fifos:
            os.mkfifo(f)
        with open(infile, "rb") as stdin:
            status, out, err, player = run_interactive([manager], contestant, stdin, fifos,
                                                       contestant_first)
        verdict = self.parse(status, out, err, infile)
        return "RTE" if verdict == "AC" and player != 0 else verdict


def read(path):
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            return f.read()
    except OSError:
        return ""


def judge_batch_package(package, work):
    """The largest-number task on each judge."""
    kattis, domjudge, polygon, cms = (Problemtools(work), Domjudge(work), Polygon(work), Cms(work))
    outputs = {}
    for category, source in submissions_of(package):
        program = kattis.submission(source)
        for infile, _ in tests_of(package):
            out = os.path.join(work, os.path.basename(source) + "-" +
                               os.path.basename(os.path.dirname(infile)) + "-" +
                               os.path.basename(infile) + ".out")
            outputs[(source, infile)] = (run_batch(program, infile, out), out)
    files = os.path.join(package, "polygon", "files")
    judges = [
        (kattis, kattis.build(os.path.join(package, "input_validators", "validate")),
         kattis.build(os.path.join(package, "output_validators", "check"))),
        (domjudge, domjudge.build(os.path.join(package, "input_validators", "validate")),
         domjudge.build(os.path.join(package, "output_validators", "check"))),
        (polygon, polygon.build(os.path.join(files, "validator.cpp")),
         polygon.build(os.path.join(files, "check.cpp"))),
        (cms, None, cms.build(os.path.join(files, "check.cpp"))),
    ]
    for judge, validator, checker in judges:
        if validator is not None:
            validate_tests(judge, validator, package)
        for category, source in submissions_of(package):
            verdicts = []
            for infile, ansfile in tests_of(package):
                status, out = outputs[(source, infile)]
                verdicts.append("RTE" if status != 0 else
                                judge.judge_output(checker, infile, ansfile, out))
            check_category(judge.name, os.path.basename(source), category, verdicts)
            if source.endswith("format.cpp") and judge is polygon:
                expect("PE" in verdicts, f"polygon: format.cpp judged {verdicts}")
    # Polygon's generator writes the same tests as the package's.
    gen = polygon.build(os.path.join(files, "gen.cpp"))
    p = subprocess.run([gen, "7", "1000"], capture_output=True, timeout=TIMEOUT)
    expect(p.stdout == open(os.path.join(package, "data", "secret", "2.in"), "rb").read(),
           "polygon: gen 7 1000 differs from data/secret/2.in")


def validate_tests(judge, validator, package):
    valid, invalid = judge.valid_statuses()
    for infile, _ in tests_of(package):
        text = read(infile)
        expect(judge.validate(validator, text) == valid, f"{judge.name}: {infile} rejected")
        for what, broken in mutations(text):
            status = judge.validate(validator, broken)
            expect(status == invalid, f"{judge.name}: {infile} with {what}: exit {status}")


def judge_interactive_package(package, work):
    """The guessing game on each judge."""
    kattis, domjudge, polygon, cms = (Problemtools(work), Domjudge(work), Polygon(work), Cms(work))
    files = os.path.join(package, "polygon", "files")
    judges = [
        (kattis, kattis.build(os.path.join(package, "input_validators", "validate")),
         kattis.build(os.path.join(package, "output_validators", "interactor"))),
        (domjudge, domjudge.build(os.path.join(package, "input_validators", "validate")),
         domjudge.build(os.path.join(package, "output_validators", "interactor"))),
        (polygon, polygon.build(os.path.join(files, "validator.cpp")),
         (polygon.build(os.path.join(files, "interactor.cpp")),
          polygon.build(os.path.join(files, "check.cpp")))),
        (cms, None, cms.build(os.path.join(files, "interactor.cpp"))),
    ]
    for judge, validator, program in judges:
        if validator is not None:
            validate_tests(judge, validator, package)
        for category, source in submissions_of(package):
            contestant = judge.submission(source)
            verdicts = [judge.judge_interactive(program, contestant, infile, ansfile)
                        for infile, ansfile in tests_of(package)]
            check_category(judge.name, os.path.basename(source), category, verdicts)
    # CMS's contestant may open its FIFOs in either order.
    accepted = cms.submission(os.path.join(package, "submissions", "accepted", "binary.cpp"))
    for infile, ansfile in tests_of(package):
        expect(cms.judge_interactive(judges[3][2], accepted, infile, ansfile, True) == "AC",
               f"cms: {infile} with the output FIFO opened first")


class Bapctools(Problemtools):
    """BAPCtools (problem_format_version 2025-09): every C++ source of a
    program's folder built together with its line; the input validator run
    with a fresh feedback directory as its working directory; 42 and 43; the
    output validator and the interactor called as problemtools calls them."""
    name = "bapctools"

    def build(self, folder):
        sources = sorted(os.path.join(folder, f) for f in os.listdir(folder) if f.endswith(".cpp"))
        target = os.path.join(self.work, "bapctools-" + os.path.basename(folder))
        compile_line(["g++", "-g", "-O2", "-std=gnu++23", "-o", target] + sources +
                     ["-Wall", "-Wfatal-errors"], self.work)
        return target

    def build_generator(self, package, name):
        """A generator's one file, generators/NAME.cpp, built with the same line."""
        target = os.path.join(self.work, "bapctools-generator-" + name)
        compile_line(["g++", "-g", "-O2", "-std=gnu++23", "-o", target,
                      os.path.join(package, "generators", name + ".cpp"), "-Wall",
                      "-Wfatal-errors"], self.work)
        return target

    def validate(self, validator, text, arguments=()):
        feedback = tempfile.mkdtemp(dir=self.work)
        p = subprocess.run([validator] + list(arguments), input=text.encode(), cwd=feedback,
                           capture_output=True, timeout=TIMEOUT)
        shutil.rmtree(feedback)
        return p.returncode


CONSTRAINT = re.compile(r"(\S+) (\S+) ([01]) ([01]) (\S+) (\S+) (\S+) (\S+)")


def judge_bapctools_package(package, work):
    """A package in BAPCtools' layout: its problem.yaml, its programs built
    and called as bt builds and calls them (validate, constraints, run,
    generate), every submission in its folder's verdict."""
    bapctools = Bapctools(work)
    config = read(os.path.join(package, "problem.yaml"))
    expect("problem_format_version: 2025-09\n" in config and "\ntype: " in config and
           "validation:" not in config, f"bapctools: {package}/problem.yaml: {config!r}")
    for legacy in ("output_validators", "problem_statement"):
        expect(not os.path.exists(os.path.join(package, legacy)), f"bapctools: {legacy}/ is legacy")
    interactive = "interactive" in config
    validator = bapctools.build(os.path.join(package, "input_validators", "validate"))
    judge = bapctools.build(os.path.join(package, "output_validator"))
    validate_tests(bapctools, validator, package)
    # bt constraints: the validator's source mentions constraints_file, so it
    # is called with --constraints_file PATH appended; one line per bound.
    source = read(os.path.join(package, "input_validators", "validate", "validate.cpp"))
    expect("constraints_file" in source, "bapctools: the validator is not called for constraints")
    names = set()
    for infile, ansfile in tests_of(package):
        constraints = os.path.join(tempfile.mkdtemp(dir=work), "constraints")
        status = bapctools.validate(validator, read(infile), ["--constraints_file", constraints])
        lines = read(constraints).splitlines()
        expect(status == 42 and lines, f"bapctools: constraints on {infile}: exit {status}, {lines}")
        for line in lines:
            m = CONSTRAINT.fullmatch(line)
            if expect(m is not None, f"bapctools: constraints line {line!r}"):
                low, high, lo, hi = (float(m.group(i)) for i in (5, 6, 7, 8))
                expect(lo <= low <= high <= hi and m.group(3) == str(int(low == lo)) and
                       m.group(4) == str(int(high == hi)), f"bapctools: constraints {line!r}")
                names.add(m.group(2))
        if interactive:
            expect(os.path.getsize(ansfile) == 0, f"bapctools: {ansfile} of an interactive test "
                                                  "is not empty")
    expect(len(names) >= 2, f"bapctools: constraints named only {sorted(names)}")
    for category, source in submissions_of(package):
        program = bapctools.submission(source)
        verdicts = []
        for infile, ansfile in tests_of(package):
            if interactive:
                verdicts.append(bapctools.judge_interactive(judge, program, infile, ansfile))
                continue
            out = os.path.join(work, "bapctools-" + os.path.basename(source) + ".out")
            status = run_batch(program, infile, out)
            verdicts.append("RTE" if status != 0 else
                            bapctools.judge_output(judge, infile, ansfile, out))
        check_category(bapctools.name, os.path.basename(source), category, verdicts)
    # bt generate: each test of generators.yaml is what its command writes
    # (a generator's output is the test's input) or the text given.
    recipe = os.path.join(package, "generators", "generators.yaml")
    if not os.path.exists(recipe):
        return
    programs = {}
    group, number = None, None
    for line in read(recipe).splitlines():
        m = re.fullmatch(r"  (\w+):", line)
        if m:
            group = m.group(1)
        m = re.fullmatch(r'      "(\w+)":(?: (\w+) (.*))?', line)
        if m:
            number = m.group(1)
            if m.group(2) is None:
                continue
            name = m.group(2)
            if name not in programs:
                programs[name] = bapctools.build_generator(package, name)
            p = subprocess.run([programs[name]] + m.group(3).split(" "), capture_output=True,
                               timeout=TIMEOUT)
            written = p.stdout
        elif re.fullmatch(r"        in: (.*)", line):
            written = json.loads(line.split(": ", 1)[1]).encode()
        else:
            continue
        infile = os.path.join(package, "data", group, number + ".in")
        expect(os.path.exists(infile) and written == open(infile, "rb").read(),
               f"bapctools: generators.yaml's {group}/{number} differs from {infile}")
    expect(programs, "bapctools: generators.yaml runs no generator")


def judge_bapctools_packages(source_dir, work):
    """The two packages in BAPCtools' layout, which leaves them unchanged."""
    for name in ("largest", "guess"):
        package = os.path.join(work, "packages", "bapctools", name)
        shutil.copytree(os.path.join(source_dir, "examples", "packages", "bapctools", name), package)
        before = snapshot(package)
        judge_bapctools_package(package, work)
        after = snapshot(package)
        changed = sorted(k for k in set(before) | set(after) if before.get(k) != after.get(k))
        expect(not changed, f"bapctools/{name}: files of the package changed: {changed}")
        print(f"bapctools/{name}: judged as bt builds and calls its programs")


def main(source_dir, work):
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    for name, judge_package in (("largest", judge_batch_package),
                                ("guess", judge_interactive_package)):
        package = os.path.join(work, "packages", name)
        shutil.copytree(os.path.join(source_dir, "examples", "packages", name), package)
        before = snapshot(package)
        judge_package(package, work)
        after = snapshot(package)
        changed = sorted(k for k in set(before) | set(after) if before.get(k) != after.get(k))
        expect(not changed, f"{name}: files of the package changed: {changed}")
        print(f"{name}: judged on kattis, domjudge, polygon and cms")
    judge_bapctools_packages(source_dir, work)
    print(f"{len(failures)} faults" if failures else "every judge judged both packages right")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
