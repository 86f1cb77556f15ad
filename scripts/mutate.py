"""The mutation check behind scripts/mutate; see there for how to call it.

Each line of the list names a file, a text that occurs in it exactly once and the text to
put in its place, separated by tabs. Blank lines and lines starting with "#" are skipped.
Every change is applied in one scratch copy of the tree, the unit test programs are built
incrementally and run, and the file is put back before the next change.
"""

import os
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
WORK = os.path.join(ROOT, "build-mutate")
TREE = os.path.join(WORK, "tree")
BUILD = os.path.join(WORK, "build")
PROGRAMS = ["app", "core", "settings", "ui", "platform"]  # the unit test programs, tests/<name>
SKIPPED = {".git", ".cache"}


def skipped(name):
    return name in SKIPPED or name == "build" or name.startswith("build-")


def sync_tree():
    """Makes TREE hold the files of ROOT. A file is rewritten only when its bytes differ,
    so it gets a new time and the build redoes exactly what changed."""
    wanted = set()
    for folder, dirs, files in os.walk(ROOT):
        rel = os.path.relpath(folder, ROOT)
        dirs[:] = [d for d in dirs if not (rel == "." and skipped(d))]
        for name in files:
            path = os.path.normpath(os.path.join(rel, name))
            wanted.add(path)
            source = os.path.join(ROOT, path)
            copy = os.path.join(TREE, path)
            with open(source, "rb") as f:
                data = f.read()
            if os.path.exists(copy):
                with open(copy, "rb") as f:
                    if f.read() == data:
                        continue
            os.makedirs(os.path.dirname(copy), exist_ok=True)
            with open(copy, "wb") as f:
                f.write(data)
            os.chmod(copy, os.stat(source).st_mode)
    for folder, _, files in os.walk(TREE):
        for name in files:
            path = os.path.normpath(os.path.relpath(os.path.join(folder, name), TREE))
            if path not in wanted:
                os.remove(os.path.join(TREE, path))


def read_list(path):
    mutations = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            parts = line.split("\t")
            if len(parts) != 3:
                sys.exit(f"{path}:{number}: want file, text and replacement separated by tabs")
            mutations.append((number, *parts))
    return mutations


def build(jobs):
    """Builds the test programs twice. AUTOUIC rewrites ui_NAME.h during the build, but tells
    ninja of it under include/DIR/ui_NAME.h, a name the sources do not include; ninja looks at
    the real header only before the build, so the objects that include it are recompiled by
    the next build, not by this one. The second build, with nothing to do otherwise, does it."""
    targets = [f"{p}_tests" for p in PROGRAMS] + ["store_save_loop"]
    command = ["cmake", "--build", BUILD, "--parallel", str(jobs), "--target", *targets]
    output = ""
    for _ in range(2):
        result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        output += result.stdout
        if result.returncode != 0:
            return False, output
    return True, output


def order_for(file):
    """The test programs, the one of the changed subsystem first."""
    parts = file.split("/")
    own = parts[1] if len(parts) > 2 and parts[0] == "src" else None
    return sorted(PROGRAMS, key=lambda p: p != own)


def run_tests(file, home):
    """The first program that fails, or None when all pass."""
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"))
    for program in order_for(file):
        path = os.path.join(BUILD, "tests", f"{program}_tests")
        try:
            result = subprocess.run([path, "--gtest_fail_fast=1", "--gtest_brief=1"], env=env, cwd=home,
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=300)
        except subprocess.TimeoutExpired:
            return f"{program}_tests (timed out)"
        if result.returncode != 0:
            return f"{program}_tests"
    return None


def main():
    args = sys.argv[1:]
    list_file = args[0] if args else os.path.join(ROOT, "scripts", "mutations.txt")
    only = args[1] if len(args) > 1 else ""
    jobs = int(os.environ.get("QUARN_JOBS") or os.cpu_count() or 1)
    mutations = [m for m in read_list(list_file) if only in "\t".join(m[1:])]

    os.makedirs(TREE, exist_ok=True)
    sync_tree()
    subprocess.run(["cmake", "-S", TREE, "-B", BUILD, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Debug",
                    "-DCMAKE_CXX_FLAGS_DEBUG=-O0", "-DQUARN_WERROR=OFF"], check=True, stdout=subprocess.DEVNULL)
    ok, log = build(jobs)
    if not ok:
        sys.exit("the unchanged tree does not build:\n" + log)
    with tempfile.TemporaryDirectory(prefix="quarn-mutate-") as home:
        failing = run_tests("", home)
    if failing:
        sys.exit(f"the unchanged tree fails its tests ({failing}); fix that first")

    caught, survived, broken = [], [], []
    started = time.monotonic()
    for number, file, text, replacement in mutations:
        label = f"line {number}: {file}: {text!r} -> {replacement!r}"
        path = os.path.join(TREE, file)
        with open(path, encoding="utf-8") as f:
            original = f.read()
        count = original.count(text)
        if count != 1:
            print(f"BAD       {label}: the text occurs {count} times", flush=True)
            broken.append(label)
            continue
        try:
            with open(path, "w", encoding="utf-8") as f:
                f.write(original.replace(text, replacement))
            ok, _ = build(jobs)
            if not ok:
                print(f"NO BUILD  {label}", flush=True)
                broken.append(label)
                continue
            with tempfile.TemporaryDirectory(prefix="quarn-mutate-") as home:
                failing = run_tests(file, home)
        finally:
            with open(path, "w", encoding="utf-8") as f:
                f.write(original)
        if failing:
            print(f"caught    {label}  [{failing}]", flush=True)
            caught.append(label)
        else:
            print(f"SURVIVED  {label}", flush=True)
            survived.append(label)

    print(f"\n{len(caught)} caught, {len(survived)} survived, {len(broken)} not applied "
          f"({time.monotonic() - started:.0f} s)")
    if survived:
        print("Survivors:")
        for label in survived:
            print(f"  {label}")
    if broken:
        print("Not applied (the list needs mending):")
        for label in broken:
            print(f"  {label}")
    return 1 if broken else 0


if __name__ == "__main__":
    sys.exit(main())
