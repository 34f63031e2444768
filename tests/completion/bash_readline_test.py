#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Tab completion in a real interactive bash, readline and all.

Starts bash on a pseudo-terminal, loads the script odd-words writes (and bash-completion,
unless --plain), then for each line of the cases types it, presses Tab and Enter. odd-words
prints every argument it got, so the test sees what the completed line really passes: the
inserted word must arrive as exactly one argument, and nothing in it may run.

Usage: bash_readline_test.py BIN_DIR ODD_CASES_FILE [--plain]
"""
import os
import pty
import select
import shutil
import sys
import tempfile
import time


def read_until(fd, marker, timeout=20.0):
    out = b""
    deadline = time.monotonic() + timeout
    while marker not in out:
        left = deadline - time.monotonic()
        if left <= 0:
            sys.exit(f"bash did not answer; last output: {out[-400:]!r}")
        ready, _, _ = select.select([fd], [], [], left)
        if ready:
            try:
                out += os.read(fd, 4096)
            except OSError:
                sys.exit(f"bash ended; last output: {out[-400:]!r}")
    return out.decode("utf-8", "replace").replace("\r", "")


def main():
    bin_dir = os.path.abspath(sys.argv[1])
    cases = os.path.abspath(sys.argv[2])
    plain = "--plain" in sys.argv[3:]
    work = tempfile.mkdtemp()
    here = os.path.join(work, "here")
    os.mkdir(here)
    for name in ("alpha.txt", "beta.md"):
        open(os.path.join(here, name), "w").close()
    env = {
        "PATH": bin_dir + os.pathsep + os.environ.get("PATH", "/usr/bin:/bin"),
        "HOME": work,
        "TERM": "dumb",
        "INPUTRC": "/dev/null",
        "LANG": "C.UTF-8",
    }
    pid, fd = pty.fork()
    if pid == 0:
        os.chdir(here)
        os.execvpe("bash", ["bash", "--norc", "--noprofile", "-i"], env)

    step = 0

    def run(keys):
        # Sends keys, then a command whose output (not its echo) marks that bash is done.
        nonlocal step
        step += 1
        os.write(fd, (keys + f"echo MARK$(( {step} * 7 ))\n").encode())
        return read_until(fd, f"\nMARK{step * 7}".encode())

    setup = "PS1='$ '; PS2=''\n"
    if not plain:
        setup += "source /usr/share/bash-completion/bash_completion\n"
    setup += "source <(ODD_WORDS_COMPLETE=bash odd-words)\n"
    run(setup)

    failures = 0
    count = 0
    with open(cases, encoding="utf-8") as f:
        rows = [r.rstrip("\n") for r in f]
    rows = [r.partition("\t") for r in rows if r and not r.startswith("#")]

    def check(line, expected):
        nonlocal failures, count
        count += 1
        out = run(line + "\t\n")
        got = [l for l in out.split("\n") if l.startswith("[") and l.endswith("]")]
        last = got[-1][1:-1] if got else None
        # Nothing offered: the word stays as typed.
        want = expected if expected else line.split(" ")[-1]
        if last != want:
            failures += 1
            print(f"FAIL  {line}\n  expected: {want!r}\n  got:      {got!r}")

    for line, _, expected in rows:
        check(line, expected)
    # A value after '=' once more where bash does not split the line at '='.
    run("COMP_WORDBREAKS=${COMP_WORDBREAKS//=/}\n")
    for line, _, expected in rows:
        if "=" in line:
            check(line, expected)

    if os.path.exists(os.path.join(here, "pwned")):
        failures += 1
        print("FAIL  a word was run by the shell")
    os.write(fd, b"exit\n")
    os.waitpid(pid, 0)
    shutil.rmtree(work, ignore_errors=True)
    print(f"bash readline{' --plain' if plain else ''}: {count} lines, {failures} failed")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
