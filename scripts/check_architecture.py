#!/usr/bin/env python3
"""Checks that ARCHITECTURE.md names only what the tree has.

Every name in backticks outside the page's code blocks must exist: a path (a folder or a file,
from the repository root), a CMake library or keyword, a class or other type (declared by
class, struct, union, enum, using or typedef in the C++ sources), a namespace or function (its
last part a word of the C++ sources; `Sexy` and `ImageLib` are namespaces, which count as
types), a constant or variable (a word of the sources, scripts or
CMake files). Names with a placeholder (`tests/<suite>`), flags, commands and code lines are
not names and go unchecked.

It also holds the page's rule for the tests: a suite (tests/<suite>) includes only its own files
and those of tests/support.

Usage: scripts/check_architecture.py [--self-test] [ROOT]
  exit 1 and one line per name the tree does not have; --self-test plants a class and a folder
  that do not exist in a copy of the page and fails unless the check reports both.
"""
import os
import re
import sys

CODE_EXTENSIONS = (".h", ".cpp", ".in")
SKIPPED_FOLDERS = {".git", ".cache", "node_modules"}
TYPE_DECLARATION = re.compile(
    r"\b(?:class|struct|union|enum(?:\s+class)?)\s+(?:alignas\([^)]*\)\s*)?([A-Za-z_]\w*)"
    r"|\busing\s+([A-Za-z_]\w*)\s*="
    r"|\btypedef\b[^;]*?\b([A-Za-z_]\w*)\s*;"
    r"|\bnamespace\s+(?:[A-Za-z_]\w*::)*([A-Za-z_]\w*)")
WORD = re.compile(r"[A-Za-z_]\w*")
FENCE = re.compile(r"^```.*?^```", re.M | re.S)
TICKED = re.compile(r"`([^`\n]+)`")
IDENTIFIER = re.compile(r"^[A-Za-z_]\w*$")
QUALIFIED = re.compile(r"^[A-Za-z_]\w*(::[A-Za-z_]\w*)+$")


def is_build_folder(root, folder):
    return os.path.exists(os.path.join(root, folder, "CMakeCache.txt"))


class Tree:
    """What the tree declares: types, words of the code, words of the scripts and CMake files."""

    def __init__(self, root):
        self.root = root
        self.types = set()
        self.code_words = set()
        self.other_words = set()
        for folder, subfolders, files in os.walk(root):
            subfolders[:] = [s for s in subfolders if s not in SKIPPED_FOLDERS
                             and not is_build_folder(root, os.path.join(folder, s))]
            for name in files:
                path = os.path.join(folder, name)
                is_code = name.endswith(CODE_EXTENSIONS)
                if not (is_code or name.endswith((".py", ".sh", ".cmake", ".txt", ".json"))
                        or name == "run"):
                    continue
                try:
                    with open(path, encoding="utf-8", errors="replace") as f:
                        text = f.read()
                except OSError:
                    continue
                words = set(WORD.findall(text))
                if is_code:
                    self.code_words |= words
                    for m in TYPE_DECLARATION.finditer(text):
                        self.types.add(next(g for g in m.groups() if g))
                else:
                    self.other_words |= words

    def has_path(self, name):
        return os.path.exists(os.path.join(self.root, name.rstrip("/")))

    def fault(self, name):
        """Why the tree does not have the name, or None when it has it (or it is no name)."""
        name = name.strip()
        if "<" in name or " " in name or name.startswith(("-", ".", "#")) or "=" in name:
            return None
        if "/" in name or re.search(r"\.(h|cpp|py|sh|md|cmake|txt)$", name):
            return None if self.has_path(name) else "no such file or folder"
        if QUALIFIED.match(name):
            last = name.rsplit("::", 1)[1]
            if last[0].isupper():
                return None if last in self.types else "no such class"
            return None if last in self.code_words else "no such namespace or function"
        if not IDENTIFIER.match(name):
            return None
        if self.has_path(name):
            return None
        if name[0].isupper() and any(c.islower() for c in name):
            return None if name in self.types else "no such class"
        if name in self.code_words or name in self.other_words:
            return None
        return "no such name"


def faults(text, tree):
    found = []
    for line_number, line in enumerate(FENCE.sub(lambda m: "\n" * m.group(0).count("\n"),
                                                 text).splitlines(), 1):
        for m in TICKED.finditer(line):
            why = tree.fault(m.group(1))
            if why:
                found.append(f"ARCHITECTURE.md:{line_number}: `{m.group(1)}`: {why}")
    return found


TEST_INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*"(tests/[^/"]+)/[^"]*"', re.M)


def suite_faults(root):
    """Includes of another suite's files, one line each."""
    found = []
    tests = os.path.join(root, "tests")
    for suite in sorted(os.listdir(tests)):
        folder = os.path.join(tests, suite)
        if suite == "support" or not os.path.isdir(folder):
            continue
        for name in sorted(os.listdir(folder)):
            if not name.endswith((".h", ".cpp")):
                continue
            with open(os.path.join(folder, name), encoding="utf-8", errors="replace") as f:
                text = f.read()
            for m in TEST_INCLUDE.finditer(text):
                if m.group(1) not in ("tests/" + suite, "tests/support"):
                    line = text.count("\n", 0, m.start()) + 1
                    found.append(f"tests/{suite}/{name}:{line}: includes another suite's "
                                 f"file; share it through tests/support")
    return found


def main(argv):
    self_test = "--self-test" in argv
    args = [a for a in argv if a != "--self-test"]
    root = os.path.abspath(args[0] if args else os.path.join(os.path.dirname(__file__), ".."))
    with open(os.path.join(root, "ARCHITECTURE.md"), encoding="utf-8") as f:
        text = f.read()
    tree = Tree(root)
    if self_test:
        planted = ("`NoSuchClassInTheTree`", "`Gui/no_such_folder`")
        found = faults(text + "\n" + " ".join(planted) + "\n", tree)
        missed = [p for p in planted if not any(p in line for line in found)]
        if missed:
            print("check_architecture self-test: not reported: " + ", ".join(missed))
            return 1
        print("check_architecture self-test: planted names reported")
        return 0
    found = faults(text, tree) + suite_faults(root)
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
