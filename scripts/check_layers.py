#!/usr/bin/env python3
"""Guards the layering of the source tree.

Every folder with a library (a CMakeLists.txt calling tarvo_library) may include only its own
headers and those of the libraries it depends on, directly or through them, so an include that
points up the build order fails here before it can become a circle. The library graph itself
must have no circle, and no library may depend on one of a later place in BUILD_ORDER (nor sit
in no place of it). A library may be made of several sub-folders (FOLDERS in its
tarvo_library call); each folder belongs to one library only. Outside platform/ no code includes an SDL, OpenGL or POSIX header or calls
SDL or GL directly: the platform layer is the one place that talks to the system.

Usage: scripts/check_layers.py [ROOT]   (exit 1 and one line per fault when the tree breaks a rule)
"""
import os
import re
import sys

ROOT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))

# The build order, bottom first: a library may use libraries of its own place or of places
# before it. A library folder belongs to the longest entry that is it or holds it; every
# library folder must belong to one, so a new top-level folder is placed here when it arrives.
BUILD_ORDER = (
    "platform",
    "base",
    "tools/glyphmill",
    "render",
    "popcap",
    "animation",
    "popcap/gui",
    "support",
    "logic/objects",
    "logic",
    "Core",  # session, profiles, campaign
    "Gui",  # game screen, scene rendering, tutor, story, front-end screens
    "minigames",  # the mini-game host, one folder per mini-game
    "editor",  # the level editor and content tools
    "main",  # the program
)

# Folders whose code is not part of the layered libraries.
UNLAYERED = ("tests", "fuzz", "bench", "tools/democontent", "build", ".git", ".cache")

SYSTEM_HEADER = re.compile(
    r"^(SDL|SDL2/|GL/|GLES|EGL/|KHR/|X11/|sys/|unistd\.h|fcntl\.h|dirent\.h|pthread\.h|dlfcn\.h|"
    r"pwd\.h|grp\.h|poll\.h|termios\.h|sched\.h|semaphore\.h|spawn\.h|libgen\.h|glob\.h|"
    r"signal\.h|netinet/|arpa/|netdb\.h|AL/|ivorbis)")
SYSTEM_CALL = re.compile(r"(?<![\w:.>])(SDL_[A-Z]\w*|gl[A-Z]\w*|egl[A-Z]\w*)\s*\(")
# Stripping comments and string literals, so a message or a note does not count as a call.
COMMENT_OR_STRING = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)
INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*([<"])([^>"]+)[>"]', re.M)
LIBRARY = re.compile(r"tarvo_library\(\s*(\w+)([^)]*)\)", re.S)


def rel(path):
    return os.path.relpath(path, ROOT).replace(os.sep, "/")


def unlayered(relpath):
    return any(relpath == u or relpath.startswith(u + "/") for u in UNLAYERED)


def read_libraries():
    """folder -> (target, [dependency targets])"""
    folders = {}
    for dirpath, dirnames, filenames in os.walk(ROOT):
        dirnames[:] = [d for d in dirnames if not unlayered(rel(os.path.join(dirpath, d)))]
        if "CMakeLists.txt" not in filenames:
            continue
        with open(os.path.join(dirpath, "CMakeLists.txt"), encoding="utf-8") as f:
            text = re.sub(r"#[^\n]*", "", f.read())
        for m in LIBRARY.finditer(text):
            words = m.group(2).split()
            deps = [w for w in words if w.startswith("tarvo_")]
            # "FOLDERS a b c": one library made of those sub-folders.
            sub = []
            if "FOLDERS" in words:
                for w in words[words.index("FOLDERS") + 1:]:
                    if w.isupper() or w.startswith("tarvo_"):
                        break
                    sub.append(w)
            here = rel(dirpath)
            for folder in [os.path.normpath(here + "/" + s) for s in sub] or [here]:
                if folder in folders:
                    sys.exit(f"check_layers: {folder} is in two libraries, {folders[folder][0]} and {m.group(1)}")
                folders[folder] = (m.group(1), deps)
    return folders


def closure(target, deps_of):
    seen, stack = set(), [target]
    while stack:
        t = stack.pop()
        for d in deps_of.get(t, []):
            if d not in seen:
                seen.add(d)
                stack.append(d)
    return seen


def build_rank(folder):
    """The index of the build-order entry a folder belongs to; None when it belongs to none."""
    best = None
    for i, entry in enumerate(BUILD_ORDER):
        if folder == entry or folder.startswith(entry + "/"):
            if best is None or len(entry) > len(BUILD_ORDER[best]):
                best = i
    return best


def find_cycle(deps_of):
    state = {}

    def visit(t, path):
        state[t] = 1
        for d in deps_of.get(t, []):
            if state.get(d) == 1:
                return path + [t, d]
            if d not in state:
                found = visit(d, path + [t])
                if found:
                    return found
        state[t] = 2
        return None

    for t in sorted(deps_of):
        if t not in state:
            found = visit(t, [])
            if found:
                return found[found.index(found[-1]):]
    return None


def owning_folder(path, folders):
    """The deepest library folder that holds a path (a file or an include target)."""
    best = None
    for folder in folders:
        if path == folder or path.startswith(folder + "/"):
            if best is None or len(folder) > len(best):
                best = folder
    return best


def main():
    faults = []
    folders = read_libraries()
    deps_of = {target: deps for target, deps in folders.values()}
    folders_of = {}
    for folder, (target, _) in sorted(folders.items()):
        folders_of.setdefault(target, []).append(folder)
    for target, deps in sorted(deps_of.items()):
        for d in deps:
            if d not in deps_of:
                faults.append(f"{folders_of[target][0]}/CMakeLists.txt: {target} depends on {d}, which is no library of this tree")
    for folder, (target, deps) in sorted(folders.items()):
        rank = build_rank(folder)
        if rank is None:
            faults.append(f"{folder}/CMakeLists.txt: {target} is in no place of the build order"
                          " (BUILD_ORDER in scripts/check_layers.py)")
            continue
        for d in deps:
            for dep_folder in folders_of.get(d, []):
                dep_rank = build_rank(dep_folder)
                if dep_rank is not None and dep_rank > rank:
                    faults.append(f"{folder}/CMakeLists.txt: {target} depends on {d} of {dep_folder},"
                                  f" which comes later in the build order ({BUILD_ORDER[dep_rank]}"
                                  f" after {BUILD_ORDER[rank]})")
    cycle = find_cycle(deps_of)
    if cycle:
        faults.append("library circle: " + " -> ".join(cycle))

    for dirpath, dirnames, filenames in os.walk(ROOT):
        dirnames[:] = sorted(d for d in dirnames if not unlayered(rel(os.path.join(dirpath, d))))
        for name in sorted(filenames):
            if not name.endswith((".h", ".hpp", ".cpp", ".cc", ".inl")):
                continue
            path = os.path.join(dirpath, name)
            relpath = rel(path)
            if unlayered(relpath):
                continue
            with open(path, encoding="utf-8", errors="replace") as f:
                text = f.read()
            in_platform = relpath.startswith("platform/")
            home = owning_folder(relpath, folders)
            allowed = None
            if home is not None:
                target = folders[home][0]
                allowed = {f for t in closure(target, deps_of) | {target} for f in folders_of.get(t, [])}
            for m in INCLUDE.finditer(text):
                kind, header = m.group(1), m.group(2)
                line = text.count("\n", 0, m.start()) + 1
                where = f"{relpath}:{line}"
                if not in_platform and SYSTEM_HEADER.match(header):
                    faults.append(f"{where}: includes <{header}>; system calls belong in platform/")
                    continue
                if kind != '"' or allowed is None:
                    continue
                if header.startswith("../"):
                    faults.append(f"{where}: includes \"{header}\" by a relative path")
                    continue
                # A project include names its folder from the root ("base/log/Log.h"); a bare name
                # is a header of the same folder.
                target_path = header if "/" in header else rel(os.path.join(dirpath, header))
                owner = owning_folder(target_path, folders)
                if owner is None or owner in allowed:
                    continue
                faults.append(f"{where}: includes \"{header}\" of {owner}, which {home} does not depend on"
                              " (an include up the build order)")
            if not in_platform:
                code = COMMENT_OR_STRING.sub("", text)
                for m in SYSTEM_CALL.finditer(code):
                    faults.append(f"{relpath}: calls {m.group(1)} directly; system calls belong in platform/")
    for fault in faults:
        print(fault)
    if faults:
        print(f"check_layers: {len(faults)} fault(s)", file=sys.stderr)
        return 1
    print(f"check_layers: {len(folders)} libraries, layering holds")
    return 0


if __name__ == "__main__":
    sys.exit(main())
