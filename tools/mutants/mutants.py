#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The mutation run: each mutant in mutants.txt is one exact text replacement
in one product file. For every mutant a private clone of the tree gets the
replacement, is rebuilt incrementally (g++, the suite's Release build) and runs
the test suite with a home and runtime folder of its own, up to its first
failed test; a mutant is killed when a test fails (and fails again on a second
run) or when the suite runs past its time cap (killed by a timeout, the tests
still running named), survived when the whole suite passes. The file is then
put back byte for byte. The clones live outside the tree, so the tree itself is
never changed.

Usage: tools/mutants/run.sh [--list | --check] [NAME...]
"""

import argparse
import codecs
import dataclasses
import os
import queue
import re
import selectors
import shutil
import signal
import subprocess
import sys
import threading
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
LIST = HERE / "mutants.txt"
KEYS = ("file", "notice", "from", "to")
RERUN = 5  # failed tests run a second time to confirm a kill
STOP = threading.Event()  # set when the run is interrupted
KILLS = ("killed", "timeout")  # the results that count as a kill


class Interrupted(Exception):
    """The run was stopped from outside; every file is put back."""


class ListError(Exception):
    """A fault in the list itself: the run cannot mean anything."""


@dataclasses.dataclass
class Mutant:
    name: str
    line: int  # where its entry starts in the list
    file: str = ""
    notice: str = ""
    before: str = ""
    after: str = ""

    @property
    def folder(self) -> str:
        return self.file.split("/", 1)[0]


@dataclasses.dataclass
class Result:
    mutant: Mutant
    status: str  # killed, timeout (a kill: the suite hung), survived, flaky (failed once, passed again), unbuilt
    failed: list
    seconds: float


def unescape(value: str) -> str:
    """`\\n` in a value is a line break, `\\\\` one backslash."""
    return re.sub(r"\\(.)", lambda m: "\n" if m.group(1) == "n" else m.group(1), value)


def parse_list(path: Path) -> list:
    """Entries: a line `[name]`, then `file:`, `notice:`, `from:` and `to:`,
    each value the rest of its line with the spaces after the colon dropped
    (`\\n` a line break, `\\\\` a backslash). `from` must stand exactly once
    in the file as it is; `to` may be empty."""
    mutants, seen = [], set()
    current = None
    for number, raw in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if not raw.strip() or raw.lstrip().startswith("#"):
            continue
        header = re.fullmatch(r"\[([a-z0-9][a-z0-9-]*)\]\s*", raw)
        if header:
            name = header.group(1)
            if name in seen:
                raise ListError(f"{path.name}:{number}: mutant '{name}' is listed twice")
            seen.add(name)
            current = Mutant(name, number)
            mutants.append(current)
            continue
        key, colon, value = raw.partition(":")
        if current is None or not colon or key not in KEYS:
            raise ListError(f"{path.name}:{number}: expected '[name]' or one of {', '.join(KEYS)}: {raw}")
        value = unescape(value.lstrip(" "))
        attribute = {"from": "before", "to": "after"}.get(key, key)
        setattr(current, attribute, value)
    for m in mutants:
        missing = [k for k in ("file", "notice", "from") if not getattr(m, {"from": "before"}.get(k, k))]
        if missing:
            raise ListError(f"{path.name}:{m.line}: mutant '{m.name}' has no {', '.join(missing)}")
        if m.before == m.after:
            raise ListError(f"{path.name}:{m.line}: mutant '{m.name}' changes nothing")
    return mutants


def check_texts(root: Path, mutants: list) -> list:
    """Every mutant's text must stand exactly once in its file."""
    problems = []
    for m in mutants:
        path = root / m.file
        if not path.is_file():
            problems.append(f"{m.name}: {m.file} does not exist")
            continue
        count = path.read_text(encoding="utf-8").count(m.before)
        if count != 1:
            where = "is no longer in" if count == 0 else f"stands {count} times in"
            problems.append(f"{m.name}: its text {where} {m.file}: {m.before!r}")
    return problems


def git(root: Path, *args, check=True) -> str:
    done = subprocess.run(["git", "-C", str(root), *args], check=check, text=True,
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    return done.stdout


def choose_cpus(wanted: int) -> set:
    """The last `wanted` cores this process may run on; every build and test
    started from here inherits them, so the run never takes more."""
    allowed = sorted(os.sched_getaffinity(0))
    chosen = set(allowed[-wanted:])
    os.sched_setaffinity(0, chosen)
    return chosen


def cmake_escape(text: str) -> str:
    """`text` as a literal in CMake's regular expressions."""
    return re.sub(r"([.^$*+?()\[\]\\|])", r"\\\1", text)


# ctest's lines as the tests start and end ("Start 12: name", "3/800 Test #12:
# name ....   Passed  0.01 sec"); a parametrised test's name goes on with
# "  # GetParam() = ...", so the name is its first word.
STARTED = re.compile(r"^\s*Start\s+(\d+): (\S+)")
ENDED = re.compile(r"^\s*\d+/\d+ Test\s+#(\d+): (\S+).*?[\s.](Passed|\*\*\*Not Run|\*\*\*[A-Za-z]+|Failed)\b")


@dataclasses.dataclass
class SuiteRun:
    """What one run of the suite found: the failed tests (with how each failed
    unless it simply failed), and, when the run was cut short at its time cap,
    the tests still running then."""
    failed: list
    rerunnable: list  # failed tests whose second run tells a fault from bad luck
    hung: list
    seconds: float


def ended(line: str):
    """(number, name, how it failed or None when it passed) for a line that ends a test."""
    match = ENDED.match(line)
    if not match:
        return None
    status = match.group(3).lstrip("*")
    return match.group(1), match.group(2), None if status in ("Passed", "Skipped") else status


class Worker:
    """One private clone with its own build, home and runtime folder."""

    def __init__(self, index: int, base: Path, root: Path, commit: str, jobs: int, test_jobs: int, timeout: int):
        self.dir = base / f"w{index}"
        self.src, self.build, self.logs = self.dir / "src", self.dir / "build", self.dir / "logs"
        self.root, self.commit = root, commit
        self.jobs, self.test_jobs, self.timeout = jobs, test_jobs, timeout
        self.child = None  # the command running now
        self.suite_cap = None  # seconds one run of the suite may take against a mutant
        home = self.dir / "home"
        self.env = dict(os.environ,
                        HOME=str(home), XDG_CONFIG_HOME=str(home / "config"), XDG_DATA_HOME=str(home / "data"),
                        XDG_CACHE_HOME=str(home / "cache"), XDG_RUNTIME_DIR=str(self.dir / "run"),
                        TMPDIR=str(self.dir / "tmp"),
                        CCACHE_BASEDIR=str(self.dir))  # the clones share their compiled objects
        self.env.pop("DISPLAY", None)
        self.env.pop("WAYLAND_DISPLAY", None)
        self.env.pop("DBUS_SESSION_BUS_ADDRESS", None)

    def prepare(self) -> None:
        self.dir.mkdir(parents=True, exist_ok=True)
        self.fresh_folders()
        self.logs.mkdir(exist_ok=True)
        if not (self.src / ".git").exists():
            shutil.rmtree(self.src, ignore_errors=True)
            subprocess.run(["git", "clone", "-q", "--no-checkout", str(self.root), str(self.src)], check=True)
        git(self.src, "fetch", "-q", "--no-tags", str(self.root), "HEAD")
        git(self.src, "checkout", "-q", "--force", "--detach", self.commit)
        git(self.src, "clean", "-q", "-f", "-d", "-x")
        if not (self.build / "build.ninja").exists():
            launcher = ["-DCMAKE_CXX_COMPILER_LAUNCHER=ccache", "-DCMAKE_C_COMPILER_LAUNCHER=ccache"] \
                if shutil.which("ccache") else []
            self.run(["cmake", "-S", str(self.src), "-B", str(self.build), "-G", "Ninja",
                      "-DCMAKE_BUILD_TYPE=Release", "-DCMAKE_CXX_COMPILER=g++", "-DSHTORMAL_WERROR=ON", *launcher],
                     self.logs / "configure.log", must=True)
        self.run(["cmake", "--build", str(self.build), "-j", str(self.jobs)], self.logs / "build.log", must=True)

    def run(self, command, log: Path, must=False) -> subprocess.CompletedProcess:
        output = []
        returncode = self.stream(command, log, output.append)
        if must and returncode != 0:
            raise RuntimeError(f"{' '.join(command)} failed; see {log}")
        return subprocess.CompletedProcess(command, returncode, "".join(output))

    def stream(self, command, log: Path, on_line, deadline=None):
        """Runs `command`, handing each line of its output to `on_line` as it
        comes; `on_line` returning True, or the monotonic `deadline` passing,
        ends the command with everything it started. The whole output goes to
        `log`. Returns the exit code, or None when the command was ended."""
        # A session of its own, so that the command ends with every test it started.
        child = subprocess.Popen(command, env=self.env, start_new_session=True,
                                 stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        self.child = child
        decoder = codecs.getincrementaldecoder("utf-8")(errors="replace")
        ended_early, pending = False, ""
        try:
            with open(log, "w", encoding="utf-8") as out, selectors.DefaultSelector() as chooser:

                def take(chunk: bytes) -> None:
                    """Writes the whole lines of `chunk` and hands each to on_line
                    (after the command's end too, so that no line is missed)."""
                    nonlocal pending, ended_early
                    pending += decoder.decode(chunk)
                    *lines, pending = pending.split("\n")
                    for line in lines:
                        out.write(line + "\n")
                        if not ended_early and on_line(line + "\n"):
                            ended_early = child.poll() is None  # a command already ended needs no stopping

                chooser.register(child.stdout, selectors.EVENT_READ)
                while True:
                    if deadline is not None and time.monotonic() >= deadline:
                        ended_early = True
                        break
                    wait = 1.0 if deadline is None else min(1.0, max(0.0, deadline - time.monotonic()))
                    if not chooser.select(wait):
                        if child.poll() is not None:
                            break  # ended; a test's child that left the session may still hold the pipe
                        continue
                    chunk = os.read(child.stdout.fileno(), 65536)
                    if not chunk:
                        break
                    take(chunk)
                    if ended_early:
                        break
                if ended_early:
                    self.stop()
                child.wait()
                # What is still in the pipe; a test's child that left the session
                # may hold it open, so this does not wait for its end.
                stopped = ended_early
                while chooser.select(0.5 if stopped else 5.0):
                    chunk = os.read(child.stdout.fileno(), 65536)
                    if not chunk:
                        break
                    if stopped:
                        pending += decoder.decode(chunk)  # the rest of a run cut short is only logged
                    else:
                        take(chunk)
                out.write(pending + decoder.decode(b"", final=True))
        finally:
            self.child = None
            child.stdout.close()
            if child.poll() is None:
                self.stop()
                child.wait()
        if STOP.is_set():
            raise Interrupted()
        return None if ended_early else child.returncode

    def stop(self) -> None:
        child = self.child
        if child is not None:
            try:
                os.killpg(child.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass

    def fresh_folders(self) -> None:
        """Empties the home, runtime and temporary folders, so that nothing a
        test left behind when its run was cut short meets the next run."""
        for folder in (self.dir / "home", self.dir / "run", self.dir / "tmp"):
            shutil.rmtree(folder, ignore_errors=True)
        for folder in ("config", "data", "cache"):
            (self.dir / "home" / folder).mkdir(parents=True, exist_ok=True)
        (self.dir / "run").mkdir(mode=0o700)
        os.chmod(self.dir / "run", 0o700)
        (self.dir / "tmp").mkdir()

    def suite(self, log: Path, only=None, first_failure=False, cap=None) -> SuiteRun:
        """Runs the whole suite, or the tests named in `only`. With
        `first_failure` the run ends at the first test that fails; after `cap`
        seconds it ends with the tests still running named as hung."""
        command = ["ctest", "--test-dir", str(self.build), "-j", str(self.test_jobs),
                   "--timeout", str(self.timeout), "--output-on-failure"]
        if only:
            # A parametrised test's name goes on with "  # GetParam() = ...".
            command += ["-R", "^(" + "|".join(cmake_escape(name) for name in only) + ")( |$)"]
        running, failed, rerunnable = {}, [], []

        def on_line(line: str) -> bool:
            start = STARTED.match(line)
            if start:
                running[start.group(1)] = start.group(2)
                return False
            end = ended(line)
            if not end:
                return False
            number, name, how = end
            running.pop(number, None)
            if how is None:
                return False
            failed.append(name if how == "Failed" else f"{name} ({how})")
            if how in ("Failed", "Exception"):  # a timeout is not run again: it would cost its whole limit twice
                rerunnable.append(name)
            return first_failure

        self.fresh_folders()
        begun = time.monotonic()
        code = self.stream(command, log, on_line, None if cap is None else begun + cap)
        seconds = time.monotonic() - begun
        hung = [] if failed else sorted(running.values())
        if code not in (None, 0) and not failed:
            failed = ["(ctest failed without naming a failed test)"]
        if code is None and not failed and not hung:
            hung = ["(no test had started)"]
        return SuiteRun(failed, rerunnable, hung, seconds)

    def judge(self, m: Mutant):
        """Runs the suite against the mutant built now: killed at the first
        failure that a second run of the failed test confirms, or when the
        suite runs past its cap (the tests still running then hung); a failure
        that does not come again sends the whole suite round once more."""
        unconfirmed = []
        for attempt in (1, 2):
            name = m.name if attempt == 1 else f"{m.name}.again"
            run = self.suite(self.logs / f"{name}.log", first_failure=True, cap=self.suite_cap)
            if run.hung:
                return "timeout", [f"{test} (running at the {self.suite_cap:.0f} s cap)" for test in run.hung]
            if not run.failed:
                return ("flaky", unconfirmed) if unconfirmed else ("survived", [])
            if len(run.rerunnable) < len(run.failed):
                return "killed", run.failed  # a timeout or a crash of ctest itself needs no second run
            again = self.suite(self.logs / f"{name}.rerun.log", run.rerunnable[:RERUN], cap=self.suite_cap)
            if again.failed or again.hung:
                return "killed", again.failed or [f"{test} (hung on its second run)" for test in again.hung]
            unconfirmed += run.failed
        return "flaky", unconfirmed

    def try_mutant(self, m: Mutant) -> Result:
        start = time.monotonic()
        path = self.src / m.file
        original = path.read_bytes()
        text = original.decode("utf-8")
        if text.count(m.before) != 1:
            raise ListError(f"{m.name}: its text is no longer exactly once in {m.file}")
        try:
            path.write_bytes(text.replace(m.before, m.after, 1).encode("utf-8"))
            built = self.run(["cmake", "--build", str(self.build), "-j", str(self.jobs)],
                             self.logs / f"{m.name}.build.log")
            if built.returncode != 0:
                return Result(m, "unbuilt", [], time.monotonic() - start)
            status, failed = self.judge(m)
            return Result(m, status, failed, time.monotonic() - start)
        finally:
            path.write_bytes(original)
            if path.read_bytes() != original or git(self.src, "status", "--porcelain", "--", m.file).strip():
                raise RuntimeError(f"{m.file} in {self.src} was not put back as it was")


def print_table(results: list, out) -> None:
    width = max(len(r.mutant.name) for r in results)
    print(f"\n{'mutant':<{width}}  {'result':<8}  failing tests", file=out)
    for r in sorted(results, key=lambda r: (r.mutant.folder, r.mutant.name)):
        shown = ", ".join(r.failed[:3]) + (f" … ({len(r.failed)} in all)" if len(r.failed) > 3 else "")
        print(f"{r.mutant.name:<{width}}  {r.status:<8}  {shown}", file=out)
    survivors = [r for r in results if r.status in ("survived", "flaky")]
    if survivors:
        print("\nSurvivors (what a player would notice, and no test does):", file=out)
        for r in survivors:
            print(f"  {r.mutant.name} [{r.status}] ({r.mutant.file}): {r.mutant.notice}", file=out)
    print(f"\n{'folder':<10} {'killed':>6} {'of':>4} {'rate':>7}", file=out)
    folders = sorted({r.mutant.folder for r in results})
    counted = [r for r in results if r.status != "unbuilt"]
    for folder in folders + ["all"]:
        mine = [r for r in counted if folder == "all" or r.mutant.folder == folder]
        killed = sum(r.status in KILLS for r in mine)
        rate = f"{100.0 * killed / len(mine):.1f} %" if mine else "-"
        print(f"{folder + '/' if folder != 'all' else 'all':<10} {killed:>6} {len(mine):>4} {rate:>7}", file=out)


def main() -> int:
    parser = argparse.ArgumentParser(description="Runs the whole suite against each mutant in tools/mutants/mutants.txt.")
    parser.add_argument("names", nargs="*", help="mutants to run (all when none is named)")
    parser.add_argument("--list", action="store_true", help="print the mutants and what each breaks, run nothing")
    parser.add_argument("--check", action="store_true", help="only check that every mutant's text is in its file")
    parser.add_argument("--no-baseline", action="store_true", help="skip the run of the unchanged suite first")
    args = parser.parse_args()

    root = Path(git(HERE, "rev-parse", "--show-toplevel").strip())
    try:
        mutants = parse_list(LIST)
        known = {m.name: m for m in mutants}
        unknown = [n for n in args.names if n not in known]
        if unknown:
            raise ListError(f"no such mutant: {', '.join(unknown)}")
        chosen = [known[n] for n in args.names] if args.names else mutants
        if args.list:
            for m in chosen:
                print(f"{m.name:<40} {m.file}: {m.notice}")
            return 0
        problems = check_texts(root, chosen)
        if problems:
            raise ListError("the list no longer matches the code; re-target these mutants:\n  " + "\n  ".join(problems))
    except ListError as error:
        print(f"mutants: {error}", file=sys.stderr)
        return 2
    if args.check:
        print(f"mutants: all {len(chosen)} texts found, each once")
        return 0

    dirty = git(root, "status", "--porcelain", "--untracked-files=normal")
    if dirty.strip():
        print("mutants: the tree has changes that are not committed; the run tests a commit, so commit or stash"
              " them first:\n" + dirty, file=sys.stderr)
        return 2
    commit = git(root, "rev-parse", "HEAD").strip()

    cpus = choose_cpus(int(os.environ.get("MUTANTS_CPUS", "6")))
    workers_wanted = max(1, min(int(os.environ.get("MUTANTS_WORKERS", "3")), len(cpus), len(chosen)))
    jobs = max(1, len(cpus) // workers_wanted)
    test_jobs = 2 * jobs  # many tests wait on sockets and timers more than they compute
    timeout = int(os.environ.get("MUTANTS_TIMEOUT", "60"))
    suite_cap = float(os.environ.get("MUTANTS_SUITE_TIMEOUT", "0"))
    base = Path(os.environ.get("MUTANTS_DIR", Path(os.environ.get("TMPDIR", "/tmp")) / f"shtormal-mutants-{os.getuid()}"))
    base.mkdir(parents=True, exist_ok=True)
    workers = [Worker(i + 1, base, root, commit, jobs, test_jobs, timeout) for i in range(workers_wanted)]
    print(f"mutants: {len(chosen)} mutants of {commit[:10]}, {len(workers)} clones in {base}, "
          f"cores {','.join(map(str, sorted(cpus)))}", flush=True)

    started = time.monotonic()
    errors = []
    run_side_by_side([threading.Thread(target=safe, args=(w.prepare, errors)) for w in workers], workers)
    if errors:
        return report_errors(errors)
    print(f"mutants: clones built in {time.monotonic() - started:.0f} s", flush=True)

    if not args.no_baseline:
        begun = time.monotonic()
        try:
            baseline = workers[0].suite(workers[0].logs / "baseline.log")
        except KeyboardInterrupt:
            STOP.set()
            workers[0].stop()
            raise
        if baseline.failed:
            print("mutants: the unchanged suite fails, so no mutant can be judged:\n  " + "\n  ".join(baseline.failed),
                  file=sys.stderr)
            return 2
        print(f"mutants: the unchanged suite passes ({time.monotonic() - begun:.0f} s)", flush=True)
        # The clones run side by side, so a suite may take longer than it did alone.
        suite_cap = suite_cap or 2 * baseline.seconds + 2 * timeout
    suite_cap = suite_cap or 1200
    for w in workers:
        w.suite_cap = suite_cap
    print(f"mutants: a mutant's suite ends at its first confirmed failure, or as hung after {suite_cap:.0f} s",
          flush=True)

    todo = queue.Queue()
    for m in chosen:
        todo.put(m)
    results, lock = [], threading.Lock()

    def serve(worker: Worker) -> None:
        while not errors:
            try:
                m = todo.get_nowait()
            except queue.Empty:
                return
            try:
                result = worker.try_mutant(m)
            except Exception as error:  # a broken list or clone ends the whole run
                errors.append(error)
                return
            with lock:
                results.append(result)
                print(f"[{len(results)}/{len(chosen)}] {result.status:<8} {m.name} "
                      f"({len(result.failed)} failing, {result.seconds:.0f} s)", flush=True)

    run_side_by_side([threading.Thread(target=serve, args=(w,)) for w in workers], workers)
    if errors:
        return report_errors(errors)

    print_table(results, sys.stdout)
    with open(base / "last-run.txt", "w", encoding="utf-8") as out:
        print(f"commit {commit}, {len(results)} mutants, {time.monotonic() - started:.0f} s", file=out)
        print_table(results, out)
    print(f"\nmutants: {time.monotonic() - started:.0f} s in all; the table is also in {base / 'last-run.txt'}")
    if any(r.status == "unbuilt" for r in results):
        print("mutants: some mutants do not build (see their .build.log): mend them in the list", file=sys.stderr)
        return 2
    return 0 if all(r.status in KILLS for r in results) else 1


def run_side_by_side(threads: list, workers: list) -> None:
    """Runs the threads to their end; an interrupt (Ctrl+C, a TERM signal)
    ends the commands they run, and each thread puts its file back."""
    for t in threads:
        t.start()
    try:
        while any(t.is_alive() for t in threads):
            for t in threads:
                t.join(0.2)
    except KeyboardInterrupt:
        STOP.set()
        for w in workers:
            w.stop()
        for t in threads:
            t.join()
        raise


def safe(action, errors: list) -> None:
    try:
        action()
    except Exception as error:
        errors.append(error)


def report_errors(errors: list) -> int:
    for error in errors:
        print(f"mutants: {error}", file=sys.stderr)
    return 2


def interrupted(signum, frame) -> None:
    raise KeyboardInterrupt


if __name__ == "__main__":
    signal.signal(signal.SIGTERM, interrupted)
    try:
        sys.exit(main())
    except KeyboardInterrupt:
        print("mutants: interrupted; every changed file was put back", file=sys.stderr)
        sys.exit(130)
