# SPDX-License-Identifier: MIT
"""Runs the examples of a Markdown page and compares what they print.

In a fenced block, a line starting with "$ " is a command (a line ending in
a backslash goes on to the next), and the lines after it, up to the next
command or the end of the block, are what it prints: its standard output,
then its standard error. Commands run in order, with bash, in one empty
folder for the whole page, so that a file one example writes is there for
the next. A block without "$ " lines is prose, and is not run.

    docs_examples.py PAGE PROGRAM_FOLDER
"""
import os
import subprocess
import sys
import tempfile


def examples(page):
    """(line number, command, expected output) in the page's order."""
    found = []
    in_block = False
    command = None
    for number, line in enumerate(open(page, encoding="utf-8"), 1):
        line = line.rstrip("\n")
        if line.startswith("```"):
            if in_block and command:
                found.append(command)
            in_block = not in_block
            command = None
            continue
        if not in_block:
            continue
        if command and command[1].endswith("\\"):
            command[1] += "\n" + line
        elif line.startswith("$ "):
            if command:
                found.append(command)
            command = [number, line[2:], ""]
        elif command:
            command[2] += line + "\n"
    return found


def main():
    page, programs = sys.argv[1], os.path.abspath(sys.argv[2])
    env = dict(os.environ)
    env["PATH"] = programs + os.pathsep + env.get("PATH", "")
    env.setdefault("LC_ALL", "C.UTF-8")
    failures = 0
    found = examples(page)
    with tempfile.TemporaryDirectory() as folder:
        for number, command, expected in found:
            run = subprocess.run(["bash", "-o", "pipefail", "-c", command], cwd=folder, env=env,
                                 capture_output=True)
            printed = (run.stdout + run.stderr).decode("utf-8", "backslashreplace")
            if printed != expected:
                failures += 1
                print(f"{page}:{number}: {command}\n--- the page says\n{expected}--- it prints "
                      f"(exit {run.returncode})\n{printed}---")
    print(f"{len(found) - failures} passed, {failures} failed")
    return 1 if failures or not found else 0


if __name__ == "__main__":
    sys.exit(main())
