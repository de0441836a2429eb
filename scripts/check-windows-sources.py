#!/usr/bin/env python3
"""Compiles the console's Windows-only code with the MinGW-w64 cross compiler, syntax only.

    python3 scripts/check-windows-sources.py BUILD_DIR

The Windows code (every *_win.cpp, and every source that tests Q_OS_WIN or _WIN32) is built only by the
Windows workflow, an hour after a push. Here the cross compiler reads it against Debian's Qt headers:
it defines _WIN32, so Qt defines Q_OS_WIN and the Windows branches are the ones compiled, with the
Windows SDK headers of MinGW-w64. A typo, a missing include or a wrong Win32 call fails here.

What it cannot see: whatever differs between MSVC and GCC (MSVC's own warnings, /W4 /WX), and linking.

The include directories and definitions come from BUILD_DIR/compile_commands.json (any configured tree
of this project): the union over every target, so a Windows file keeps compiling wherever it moves.
Debian's own /usr/include comes after MinGW's headers (-idirafter), for the header-only libraries
installed there. moc's output for a file's own classes (#include "x.moc") is not made on Linux for
Windows-only files; an empty stand-in is enough for a syntax check.
"""
import json
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile

COMPILER = "x86_64-w64-mingw32-g++-posix"
WINDOWS_MARK = re.compile(r"\bQ_OS_WIN\b|\b_WIN32\b")
MOC_INCLUDE = re.compile(r'^\s*#\s*include\s+"((?:moc_[\w.]+\.cpp)|(?:[\w.]+\.moc))"', re.M)
SKIPPED_DIRS = {".git", "build", "node_modules"}


def project_sources(root):
    """Tracked and untracked (not ignored) C++ sources, or every one below root outside a checkout."""
    try:
        listed = subprocess.run(
            ["git", "-C", root, "ls-files", "--cached", "--others", "--exclude-standard", "*.cpp"],
            check=True, capture_output=True, text=True).stdout.split("\n")
        return sorted(os.path.join(root, path) for path in listed
                      if path and os.path.exists(os.path.join(root, path)))
    except (OSError, subprocess.CalledProcessError):
        found = []
        for folder, dirs, files in os.walk(root):
            dirs[:] = [d for d in dirs if d not in SKIPPED_DIRS and not d.startswith("build-")]
            found += [os.path.join(folder, f) for f in files if f.endswith(".cpp")]
        return sorted(found)


def windows_sources(root):
    picked = []
    for path in project_sources(root):
        with open(path, encoding="utf-8", errors="replace") as source:
            text = source.read()
        if path.endswith("_win.cpp") or WINDOWS_MARK.search(text):
            picked.append((path, text))
    return picked


def build_flags(build_dir):
    """Include directories and definitions of every compile command, each once, in first-seen order."""
    with open(os.path.join(build_dir, "compile_commands.json"), encoding="utf-8") as commands:
        entries = json.load(commands)
    includes, defines, seen_macros = [], [], set()
    for entry in entries:
        args = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
        i = 0
        while i < len(args):
            arg = args[i]
            if arg in ("-I", "-isystem"):
                path, i = args[i + 1], i + 1
            elif arg.startswith("-isystem"):
                path = arg[len("-isystem"):]
            elif arg.startswith("-I"):
                path = arg[2:]
            elif arg.startswith("-D"):
                path = None
                macro = arg[2:].split("=", 1)[0]
                if macro not in seen_macros:
                    seen_macros.add(macro)
                    defines.append(arg)
            else:
                path = None
            # The Linux mkspec's qplatformdefs.h would be taken for the Windows one.
            if path and "/mkspecs/" not in path:
                path = os.path.normpath(path)
                if path not in includes:
                    includes.append(path)
            i += 1
    return includes, defines


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__.strip().split("\n\n")[1].strip())
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    build_dir = os.path.abspath(sys.argv[1])
    compiler = shutil.which(COMPILER)
    if not compiler:
        sys.exit(f"{COMPILER} is missing (Debian package g++-mingw-w64-x86-64-posix, see .ci/deps.sh)")
    includes, defines = build_flags(build_dir)
    sources = windows_sources(root)
    if not sources:
        sys.exit("no Windows sources found: the file naming (*_win.cpp, Q_OS_WIN) has changed?")

    failed = []
    with tempfile.TemporaryDirectory() as stubs:
        for _, text in sources:
            for name in MOC_INCLUDE.findall(text):
                open(os.path.join(stubs, name), "a").close()
        # Project folders with -I; library headers with -isystem, where warnings are not ours.
        flags = [("-I" if p.startswith((root, build_dir)) else "-isystem") + p for p in includes]
        command = [compiler, "-std=c++20", "-fsyntax-only", "-Wall", "-Wextra",
                   # Debian's Qt was configured for Linux: its exported inline functions draw
                   # "dllimport ignored" warnings that say nothing about this code.
                   "-Wno-attributes",
                   *defines, *flags, "-idirafter", stubs, "-idirafter", "/usr/include"]
        for path, _ in sources:
            shown = os.path.relpath(path, root)
            result = subprocess.run([*command, path], capture_output=True, text=True)
            output = (result.stdout + result.stderr).strip()
            print(("ok    " if result.returncode == 0 else "FAIL  ") + shown)
            if output:
                print(output)
            if result.returncode != 0:
                failed.append(shown)
    print(f"Windows sources: {len(sources) - len(failed)} compiled, {len(failed)} with errors")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
