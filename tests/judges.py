#!/usr/bin/env python3
"""Tests tools/qel-judges, which builds a package's programs as each judge's
tooling builds them and calls them as each judge calls them. The example
packages, and copies of them in the 2025-09 layout, must agree with every
judge that reads them (exit 0, with --strict: no compiler diagnostic, every
message where the judge shows it). Copies with one planted fault each must
be reported: exit 1 and exactly the fault's rows flagged. A package the tool
cannot read, or a missing compiler, is exit 2. Polygon's generator, which
the tool only builds, is checked here: `gen 7 1000` writes data/secret/2.in.

    judges.py SOURCE_DIR WORK_DIR
"""
import hashlib
import os
import re
import shutil
import signal
import subprocess
import sys

TOOL_TIMEOUT = 600  # seconds for one run of the tool: no run may hang
JOBS = "4"  # the machine is shared
LEGACY_JUDGES = ("problemtools", "domjudge", "polygon", "cms")
NEW_JUDGES = ("domjudge", "bapctools", "polygon", "cms")
ROW = re.compile(r"^  (ok|FAIL|warn|skip)\s+(build|scan|validator|answer validator|submissions|"
                 r"submission|message|files|generate)\s+(\S+)\s+(.*)$")
failures = []


def expect(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL", what)
    return condition


def snapshot(folder):
    digests = {}
    for root, _, files in os.walk(folder):
        for name in files:
            path = os.path.join(root, name)
            with open(path, "rb") as f:
                digests[os.path.relpath(path, folder)] = hashlib.sha256(f.read()).hexdigest()
    return digests


class Tool:
    def __init__(self, source_dir, work):
        self.path = os.path.join(source_dir, "tools", "qel-judges")
        self.work = work
        self.runs = 0

    def __call__(self, package, *args, env=None):
        """Runs the tool; returns (exit status, stdout, stderr)."""
        self.runs += 1
        command = [sys.executable, self.path, "--jobs", JOBS, "--work",
                   os.path.join(self.work, f"tool{self.runs}")] + list(args) + [package]
        p = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env,
                             start_new_session=True)
        try:
            out, err = p.communicate(timeout=TOOL_TIMEOUT)
        except subprocess.TimeoutExpired:
            p.send_signal(signal.SIGINT)  # the tool stops the groups of its runs
            try:
                out, err = p.communicate(timeout=30)
            except subprocess.TimeoutExpired:
                os.killpg(p.pid, signal.SIGKILL)
                out, err = p.communicate()
            expect(False, f"qel-judges {' '.join(args)} {package}: no end in {TOOL_TIMEOUT} s")
        return p.returncode, out.decode(errors="replace"), err.decode(errors="replace")


def rows_of(stdout):
    """The tables: (judge, status, kind, name, detail) per row."""
    rows, judge = [], None
    for line in stdout.split("\n"):
        if line.startswith("== "):
            judge = line[3:].split(":")[0]
            continue
        m = ROW.match(line)
        if m and judge:
            rows.append((judge,) + m.groups())
        elif line.startswith("  skip  ") and judge:
            rows.append((judge, "skip", "judge", "-", line[8:]))
    return rows


def flagged(rows):
    return {(judge, kind, name) for judge, status, kind, name, _ in rows if status == "FAIL"}


# --- packages: the examples, their 2025-09 copies, planted faults ---------

def copy_example(source_dir, work, name, as_name):
    target = os.path.join(work, "packages", as_name)
    shutil.rmtree(target, ignore_errors=True)
    shutil.copytree(os.path.join(source_dir, "examples", "packages", name), target)
    return target


def write(path, text, mode="w"):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, mode) as f:
        f.write(text)


def to_2025_09(package, interactive, empty_answers=True):
    """The package in the layout BAPCtools reads: the version and `type:` in
    problem.yaml, one output_validator/; an interactive test's .ans empty.
    The library's own Random::rand line draws bt's random-number warning; the
    copy silences it as a setter would, with `// bt ignore`."""
    kind = "[pass-fail, interactive]" if interactive else "pass-fail"
    name = "Guess the number" if interactive else "Largest number"
    write(os.path.join(package, "problem.yaml"),
          f"# converted for the test\nproblem_format_version: 2025-09\nname: '{name}'\n"
          f"type: {kind}\nlimits:\n  time_limit: 1.5  # seconds\n")
    old = os.path.join(package, "output_validators")
    (inner,) = os.listdir(old)
    os.rename(os.path.join(old, inner), os.path.join(package, "output_validator"))
    os.rmdir(old)
    if interactive and empty_answers:
        for root, _, files in os.walk(os.path.join(package, "data")):
            for f in files:
                if f.endswith(".ans"):
                    write(os.path.join(root, f), "")
    for root, _, files in os.walk(package):
        for f in files:
            if f.endswith(".cpp") and "submissions" not in root:
                path = os.path.join(root, f)
                with open(path) as src:
                    text = src.read()
                write(path, text.replace("  int rand() {\n", "  int rand() {  // bt ignore\n"))
    return package


CHECKER_WRITES_ANSWER = r"""// Accepts the right number, but appends to the answer file.
#include <cstdio>
int main(int argc, char* argv[]) {
  if (argc < 4) return 1;
  long long want = 0, got = 0;
  std::FILE* answer = std::fopen(argv[2], "r");
  if (!answer || std::fscanf(answer, "%lld", &want) != 1) return 1;
  std::fclose(answer);
  answer = std::fopen(argv[2], "a");
  if (answer) std::fputs("\n", answer), std::fclose(answer);
  if (std::scanf("%lld", &got) != 1) return 43;
  return got == want ? 42 : 43;
}
"""

CHECKER_FIRST_TOKEN = r"""// Reads the answer and the output's first token, and nothing after it.
#include <cstdio>
int main(int argc, char* argv[]) {
  if (argc < 4) return 1;
  long long want = 0, got = 0;
  std::FILE* answer = std::fopen(argv[2], "r");
  if (!answer || std::fscanf(answer, "%lld", &want) != 1) return 1;
  if (std::scanf("%lld", &got) != 1) return 43;
  return got == want ? 42 : 43;
}
"""

CHECKER_WRITES_BESIDE = CHECKER_FIRST_TOKEN.replace(
    "  if (argc < 4) return 1;\n",
    "  if (argc < 4) return 1;\n  std::FILE* log = std::fopen(\"checked.txt\", \"w\");\n"
    "  if (log) std::fputs(\"checked\\n\", log), std::fclose(log);\n")

TRAILING_GARBAGE = r"""// The right number, then garbage.
#include <cstdio>
int main() {
  int n;
  long long x, best = 0;
  if (std::scanf("%d", &n) != 1) return 1;
  for (int i = 0; i < n; ++i) {
    if (std::scanf("%lld", &x) != 1) return 1;
    if (i == 0 || x > best) best = x;
  }
  std::printf("%lld garbage\n", best);
}
"""

CHECKER_EXACT_BYTES = r"""// Polygon's protocol by hand: the output's bytes must be the answer's;
// the paths taken by position, so that --testset and --group are taken for paths.
#include <cstdio>
#include <string>
static std::string bytes(const char* path) {
  std::string text;
  std::FILE* f = std::fopen(path, "rb");
  for (int c; f && (c = std::fgetc(f)) != EOF;) text += static_cast<char>(c);
  if (f) std::fclose(f);
  return text;
}
int main(int argc, char* argv[]) {
  if (argc < 5) return 3;
  const bool same = bytes(argv[2]) == bytes(argv[3]);
  std::FILE* result = std::fopen(argv[4], "w");
  if (!result) return 3;
  std::fprintf(result, "<?xml version=\"1.0\" encoding=\"windows-1251\"?>"
               "<result outcome = \"%s\">%s</result>", same ? "accepted" : "wrong-answer",
               same ? "same bytes" : "other bytes");
  std::fclose(result);
  std::fputs("See file to check exit message\n", stderr);
  return same ? 0 : 1;
}
"""

MANAGER_BLOCKING = r"""// A CMS manager that opens the contestant's output FIFO first: it
// waits there for ever if the contestant opens its input first.
#include <cstdio>
int main(int argc, char* argv[]) {
  if (argc < 3) return 1;
  long long n, x, y;
  char c;
  if (std::scanf("%lld %lld", &n, &x) != 2) return 1;
  std::FILE* from = std::fopen(argv[1], "r");
  std::FILE* to = std::fopen(argv[2], "w");
  if (!from || !to) return 1;
  std::fprintf(to, "%lld\n", n);
  std::fflush(to);
  for (int q = 1; q <= 64 && std::fscanf(from, " %c %lld", &c, &y) == 2 && c == '?'; ++q) {
    std::fputs(y == x ? "=\n" : y < x ? ">\n" : "<\n", to);
    std::fflush(to);
    if (y == x) {
      std::printf("1.0\n");
      std::fputs("translate:success\n", stderr);
      return 0;
    }
  }
  std::printf("0.0\n");
  std::fputs("translate:wrong\n", stderr);
  return 0;
}
"""

SPIN = "int main() { for (volatile unsigned i = 0;; ++i) {} }\n"


def plant_wrong_answer_accepted(p):
    """Also a submission in another language, which is skipped."""
    shutil.copy(os.path.join(p, "submissions", "wrong_answer", "smallest.cpp"),
                os.path.join(p, "submissions", "accepted", "smallest.cpp"))
    write(os.path.join(p, "submissions", "accepted", "largest.py"),
          "input()\nprint(max(map(int, input().split())))\n")


def plant_polygon_validator(p):
    shutil.copy(os.path.join(p, "polygon", "files", "validator.cpp"),
                os.path.join(p, "input_validators", "validate", "validate.cpp"))


def plant_checker_writes_answer(p):
    write(os.path.join(p, "output_validators", "check", "check.cpp"), CHECKER_WRITES_ANSWER)


def plant_checker_writes_beside(p):
    write(os.path.join(p, "output_validators", "check", "check.cpp"), CHECKER_WRITES_BESIDE)


def plant_no_end_of_output_check(p):
    write(os.path.join(p, "output_validators", "check", "check.cpp"), CHECKER_FIRST_TOKEN)
    write(os.path.join(p, "submissions", "wrong_answer", "trailing.cpp"), TRAILING_GARBAGE)


def plant_spinning(p):
    with open(os.path.join(p, "problem.yaml"), "a") as f:
        f.write("limits:\n  time_limit: 0.25\n")
    write(os.path.join(p, "submissions", "time_limit_exceeded", "spin.cpp"), SPIN)
    write(os.path.join(p, "submissions", "accepted", "spin.cpp"), SPIN)


def plant_polygon_checker(p):
    path = os.path.join(p, "output_validators", "check", "check.cpp")
    with open(path) as f:
        text = f.read()
    write(path, "#define QEL_JUDGE_POLYGON 1\n" + text)


def plant_interactive(p):
    """A wrong answer under accepted/, and a submission that never answers."""
    shutil.copy(os.path.join(p, "submissions", "wrong_answer", "linear.cpp"),
                os.path.join(p, "submissions", "accepted", "linear.cpp"))
    with open(os.path.join(p, "problem.yaml"), "a") as f:
        f.write("limits:\n  time_limit: 0.25\n")
    write(os.path.join(p, "submissions", "time_limit_exceeded", "spin.cpp"), SPIN)


def plant_exact_bytes_checker(p):
    write(os.path.join(p, "polygon", "files", "check.cpp"), CHECKER_EXACT_BYTES)


def plant_fifo_order(p):
    """One submission, and a short time limit: the deadlocked runs stop soon."""
    write(os.path.join(p, "polygon", "files", "interactor.cpp"), MANAGER_BLOCKING)
    os.remove(os.path.join(p, "submissions", "accepted", "crlf.cpp"))
    shutil.rmtree(os.path.join(p, "submissions", "wrong_answer"))
    with open(os.path.join(p, "problem.yaml"), "a") as f:
        f.write("limits:\n  time_limit: 0.25\n")


def plant_random_line(p):
    path = os.path.join(p, "input_validators", "validate", "validate.cpp")
    with open(path) as f:
        text = f.read()
    write(path, "// std::uniform_int_distribution<int> draws: none here\n" + text)


def plant_answer(p):
    """An answer beside an interactive test, which the interactor never reads."""
    write(os.path.join(p, "data", "secret", "1.ans"), "5\n")


def every(judges, kind, name):
    return {(j, kind, name) for j in judges}


# (what, example, to 2025-09 (None: keep; else interactive, empty answers), plant, --judge, rows)
FAULTS = [
    ("a wrong answer under accepted/", "largest", None, plant_wrong_answer_accepted, None,
     every(LEGACY_JUDGES, "submission", "accepted/smallest.cpp")),
    ("a validator built for Polygon only", "largest", None, plant_polygon_validator,
     "problemtools,domjudge,polygon",
     every(("problemtools", "domjudge"), "validator", "input_validators/validate")),
    ("a checker that writes into the answer file", "largest", None,
     plant_checker_writes_answer, "problemtools,domjudge",
     every(("problemtools", "domjudge"), "files", "package")),
    ("a checker that writes a file in its working directory", "largest", None,
     plant_checker_writes_beside, "domjudge",
     every(("domjudge",), "files", "accepted/largest.cpp") |
     every(("domjudge",), "files", "wrong_answer/format.cpp") |
     every(("domjudge",), "files", "wrong_answer/smallest.cpp")),
    ("a checker without the end-of-output check", "largest", None,
     plant_no_end_of_output_check, None,
     every(("problemtools", "domjudge"), "submission", "wrong_answer/trailing.cpp")),
    ("a submission that never ends, under accepted/ and time_limit_exceeded/", "largest", None,
     plant_spinning, "problemtools,polygon",
     every(("problemtools", "polygon"), "submission", "accepted/spin.cpp")),
    ("a checker built for Polygon only: a judge error on DOMjudge and Kattis", "largest", None,
     plant_polygon_checker, "problemtools,domjudge",
     {(j, "submission", n) for j in ("problemtools", "domjudge") for n in
      ("accepted/largest.cpp", "wrong_answer/format.cpp", "wrong_answer/smallest.cpp")}),
    ("an interactive package: a wrong answer under accepted/", "guess", None, plant_interactive,
     None, every(LEGACY_JUDGES, "submission", "accepted/linear.cpp")),
    ("a Polygon checker that line ends change, which takes --testset for a path: a judge"
     " error", "largest", None, plant_exact_bytes_checker, "polygon",
     {("polygon", "submission", n) for n in
      ("accepted/largest.cpp", "wrong_answer/format.cpp", "wrong_answer/smallest.cpp")}),
    ("a CMS manager that the order of the FIFOs' opening changes: a judge error", "guess",
     None, plant_fifo_order, "cms", {("cms", "submission", "accepted/binary.cpp")}),
    ("a random-number line in a validator", "largest", (False, True), plant_random_line,
     "bapctools", {("bapctools", "scan", "sources")}),
    ("an interactive test's .ans not empty", "guess", (True, False), plant_answer,
     "bapctools", {("bapctools", "scan", "data")}),
]


def check_agrees(tool, package, judges, what):
    """The package agrees with every judge that reads it: exit 0, every row
    ok, each submission judged by each of those judges."""
    rc, out, err = tool(package, "--strict")
    rows = rows_of(out)
    expect(rc == 0, f"{what}: exit {rc}, 0 expected:\n{out}{err}")
    expect(not flagged(rows), f"{what}: flagged {sorted(flagged(rows))}")
    ran = {judge for judge, status, *_ in rows if status == "ok"}
    expect(ran == set(judges), f"{what}: judged by {sorted(ran)}, {sorted(judges)} expected")
    for root, _, files in os.walk(os.path.join(package, "submissions")):
        for f in files:
            name = os.path.relpath(os.path.join(root, f), os.path.join(package, "submissions"))
            judged = {j for j, status, kind, n, _ in rows
                      if kind == "submission" and n == name and status == "ok"}
            expect(judged == set(judges), f"{what}: {name} judged ok by {sorted(judged)}")
    expect(re.search(r"qel-judges: (\d+)/\1 runs\n$", err) is not None,
           f"{what}: no final progress line in {err[-200:]!r}")
    return rows


def check_examples(source_dir, work, tool):
    for name in ("largest", "guess"):
        package = copy_example(source_dir, work, name, name)
        rows = check_agrees(tool, package, LEGACY_JUDGES, name)
        expect(any(j == "bapctools" and s == "skip" and "bt upgrade" in d
                   for j, s, _, _, d in rows), f"{name}: bapctools not skipped as legacy")
        if name == "largest":
            # Polygon has the presentation error that the others lack.
            detail = {j: d for j, s, k, n, d in rows if n == "wrong_answer/format.cpp"}
            expect(detail.get("polygon", "").startswith("PE first"), f"polygon: {detail}")
            expect(detail.get("problemtools", "").startswith("WA first"), f"kattis: {detail}")
        converted = to_2025_09(copy_example(source_dir, work, name, name + "-2025-09"),
                               name == "guess")
        rc, out, _ = tool(converted, "--judge", "bapctools")
        expect(rc == 0 and "2025-09 layout" in out and "time limit 1.5 s" in out and
               ("interactive" in out) == (name == "guess"), f"{name} 2025-09: {out}")
        check_agrees(tool, converted, NEW_JUDGES, name + " in the 2025-09 layout")
    shipped = os.path.join(source_dir, "examples", "packages", "bapctools")
    if os.path.isdir(shipped):
        for name in sorted(os.listdir(shipped)):
            if os.path.isfile(os.path.join(shipped, name, "problem.yaml")):
                package = os.path.join(work, "packages", "bapctools-" + name)
                shutil.rmtree(package, ignore_errors=True)
                shutil.copytree(os.path.join(shipped, name), package)
                polygon = os.path.isdir(os.path.join(package, "polygon", "files"))
                judges = NEW_JUDGES if polygon else ("domjudge", "bapctools")
                check_agrees(tool, package, judges, f"examples/packages/bapctools/{name}")
                recipe = os.path.join(package, "generators", "generators.yaml")
                if os.path.isfile(recipe):
                    # A test that generators.yaml no longer writes: bt generate
                    # would change the package.
                    with open(recipe) as f:
                        text = f.read()
                    expect("-seed 7" in text, f"{recipe}: no '-seed 7' to change")
                    write(recipe, text.replace("-seed 7", "-seed 8"))
                    rc, out, err = tool(package, "--judge", "bapctools")
                    found = flagged(rows_of(out))
                    expect(rc == 1 and found == {("bapctools", "generate", "generators.yaml")},
                           f"bapctools/{name} with a changed generators.yaml: exit {rc}, "
                           f"flagged {sorted(found)}:\n{out}{err}")


def check_faults(source_dir, work, tool):
    for n, (what, example, layout, plant, judges, rows) in enumerate(FAULTS):
        package = copy_example(source_dir, work, example, f"fault{n}")
        if layout is not None:
            to_2025_09(package, *layout)
        plant(package)
        before = snapshot(package)
        args = ["--judge", judges] if judges else []
        rc, out, err = tool(package, *args)
        found = flagged(rows_of(out))
        expect(rc == 1, f"{what}: exit {rc}, 1 expected:\n{out}{err}")
        expect(found == rows, f"{what}: flagged {sorted(found)}, {sorted(rows)} expected:\n{out}")
        skipped = {(j, n) for j, status, kind, n, _ in rows_of(out)
                   if status == "skip" and kind == "submission"}
        expect(skipped == ({(j, "accepted/largest.py") for j in LEGACY_JUDGES}
                           if plant is plant_wrong_answer_accepted else set()),
               f"{what}: skipped {sorted(skipped)}")
        if "judge error" in what:
            details = [d for _, status, _, _, d in rows_of(out) if status == "FAIL"]
            expect(all(d.startswith("judge error on ") for d in details), f"{what}: {details}")
        expect(snapshot(package) == before, f"{what}: the package itself changed")


def check_refusals(source_dir, work, tool):
    """Exit 2 and a clear message: a package the tool cannot read, no g++."""
    cases = []
    package = copy_example(source_dir, work, "largest", "unread-noyaml")
    os.remove(os.path.join(package, "problem.yaml"))
    cases.append((package, [], None, "no problem.yaml"))
    for n, (text, message) in enumerate((
            ("name: {a: b}\n", "problem.yaml:1: '{a: b}' is YAML this tool does not read"),
            ("name: x\n  limits: 1\n", "problem.yaml:2: the indentation matches no enclosing key"),
            ("name: x\nname: y\n", "problem.yaml:2: 'name' twice"),
            ("problem_format_version: 2030-01\n", "problem_format_version '2030-01'"),
            ("limits:\n  time_limit: fast\n", "time_limit 'fast' is not a number"))):
        package = copy_example(source_dir, work, "largest", f"unread-yaml{n}")
        write(os.path.join(package, "problem.yaml"), text)
        cases.append((package, [], None, message))
    package = copy_example(source_dir, work, "largest", "unread-noans")
    os.remove(os.path.join(package, "data", "secret", "2.ans"))
    cases.append((package, [], None, "data/secret/2.in has no .ans"))
    largest = os.path.join(work, "packages", "largest")
    env = dict(os.environ, PATH=os.path.join(work, "no-such-dir"))
    cases.append((largest, [], env, "no g++ on PATH"))
    cases.append((largest, ["--judge", "polygon,nosuch"], None, "no judge 'nosuch'"))
    for package, args, environment, message in cases:
        rc, out, err = tool(package, *args, env=environment)
        expect(rc == 2 and message in err, f"{package} {args}: exit {rc}, {err!r}; exit 2 and"
               f" {message!r} expected")
    # A judge asked for by name that cannot read the package disagrees.
    rc, out, _ = tool(largest, "--judge", "bapctools", "--judge", "cms")
    expect(rc == 1 and "bt upgrade" in out and "disagreement on bapctools" in out,
           f"--judge bapctools on a legacy package: exit {rc}: {out}")


def check_generator(source_dir, work):
    """Polygon's generator writes the package's test (the tool builds it, but
    cannot know its calls)."""
    package = os.path.join(source_dir, "examples", "packages", "largest")
    target = os.path.join(work, "gen")
    p = subprocess.run(["g++", "-O2", "-std=c++17", "-o", target,
                        os.path.join(package, "polygon", "files", "gen.cpp")],
                       capture_output=True, timeout=300)
    if expect(p.returncode == 0, f"gen.cpp does not build: {p.stderr[:500]!r}"):
        g = subprocess.run([target, "7", "1000"], capture_output=True, timeout=20)
        with open(os.path.join(package, "data", "secret", "2.in"), "rb") as f:
            expect(g.stdout == f.read(), "polygon: gen 7 1000 differs from data/secret/2.in")


def main(source_dir, work):
    source_dir, work = os.path.abspath(source_dir), os.path.abspath(work)
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    examples = snapshot(os.path.join(source_dir, "examples", "packages"))
    tool = Tool(source_dir, work)
    check_examples(source_dir, work, tool)
    check_faults(source_dir, work, tool)
    check_refusals(source_dir, work, tool)
    check_generator(source_dir, work)
    expect(snapshot(os.path.join(source_dir, "examples", "packages")) == examples,
           "examples/packages changed")
    print(f"{len(failures)} faults" if failures else
          f"qel-judges: {tool.runs} runs, every example agrees, every planted fault reported")
    return 1 if failures else 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    sys.exit(main(sys.argv[1], sys.argv[2]))
