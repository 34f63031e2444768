#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""bash_tab.py [--prefix DIR] [--words] KEYS...

What an interactive login bash, started as a user's terminal starts it, shows on a
pseudo-terminal after each KEYS (Tabs among them), typed on a fresh line: one line each,
the line as the keys left it, between brackets (it is made an echo to print it). With
--words, a line before it holds the words bash wrote meanwhile (the candidates two Tabs
list). With --prefix, DIR/bin is put on PATH once the login's profile has set it, and
DIR/share is XDG_DATA_DIRS, where bash-completion's loader finds a script by itself;
without it the shell finds only what is installed on the system. HOME must be set (a
folder of the caller's).
"""
import os
import pty
import select
import sys
import time

args = sys.argv[1:]
prefix = None
words = False
while args and args[0].startswith("--"):
    if args[0] == "--prefix" and len(args) > 1:
        prefix, args = args[1], args[2:]
    elif args[0] == "--words":
        words, args = True, args[1:]
    else:
        sys.exit(__doc__)
if not args:
    sys.exit(__doc__)

pid, fd = pty.fork()
if pid == 0:
    env = {"HOME": os.environ["HOME"], "PATH": "/usr/bin:/bin", "TERM": "dumb",
           "INPUTRC": "/dev/null", "LANG": "C.UTF-8", "PS1": "$ "}
    if prefix is not None:
        env.update({"XDG_DATA_DIRS": prefix + "/share", "TAB_BIN": prefix + "/bin"})
    os.execvpe("bash", ["bash", "--login", "-i"], env)


def until(marker, timeout=20.0):
    out, deadline = b"", time.monotonic() + timeout
    while marker not in out and time.monotonic() < deadline:
        if select.select([fd], [], [], 0.5)[0]:
            try:
                out += os.read(fd, 4096)
            except OSError:
                break
    return out.decode("utf-8", "replace").replace("\r", "")


# A marker the shell computes, so that the echo of the typed line never matches it.
setup = b"PATH=$TAB_BIN:$PATH; " if prefix is not None else b""
os.write(fd, setup + b"echo READY$((6 * 7))\n")
until(b"READY42")
for step, keys in enumerate(args):
    marker = "DONE%d" % (step + 42)
    # Ctrl-U clears the line; Ctrl-A, Ctrl-E put the echo around what the keys left.
    os.write(fd, b"\x15" + keys.encode() + b"\x01echo [\x05]; echo DONE$((%d + 42))\n" % step)
    out = until(marker.encode())
    lines = out.split("\n")
    at = max((i for i, l in enumerate(lines) if l.startswith("[")), default=None)
    if words:
        print(" ".join(" ".join(lines[:at] if at is not None else lines).split()))
    print(lines[at] if at is not None else "(nothing) " + repr(out[-300:]))
os.write(fd, b"exit\n")
