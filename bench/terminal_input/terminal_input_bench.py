#!/usr/bin/env python3
"""Whole-process figures of the terminal front end, in a pseudo-terminal:
bytes written per key press, and the time a bracketed paste of 1 MB takes
from its first byte until the program, told to quit right after it, has
ended.

  terminal_input_bench.py KELVORA [PASTE_BYTES]
"""
import os
import pty
import select
import struct
import sys
import termios
import fcntl
import time


def spawn(kelvora, cols=80, rows=24):
    pid, fd = pty.fork()
    if pid == 0:
        env = dict(os.environ, TERM="xterm-256color", LANG="C.UTF-8")
        env.pop("DISPLAY", None)
        os.execve(kelvora, [kelvora, "--terminal"], env)
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", rows, cols, 0, 0))
    return pid, fd


def drain(fd, silence=0.15, limit=10.0):
    """Reads until the program has written nothing for `silence` seconds."""
    total = 0
    end = time.monotonic() + limit
    while time.monotonic() < end:
        ready, _, _ = select.select([fd], [], [], silence)
        if not ready:
            break
        try:
            data = os.read(fd, 65536)
        except OSError:
            break
        if not data:
            break
        total += len(data)
    return total


def main():
    kelvora = sys.argv[1]
    paste_bytes = int(sys.argv[2]) if len(sys.argv) > 2 else 1 << 20
    pid, fd = spawn(kelvora)
    drain(fd, silence=0.5)
    keys = "1234567890" * 3
    written = 0
    for ch in keys:
        os.write(fd, ch.encode())
        written += drain(fd)
        os.write(fd, b"\x1b")  # Esc clears: every key changes the display
        written += drain(fd, silence=0.4)
    print(f"bytes per key press: {written / (2 * len(keys)):.1f}")

    paste = b"\x1b[200~" + b"7" * paste_bytes + b"\x1b[201~" + b"\x11"
    start = time.monotonic()
    view = memoryview(paste)
    while view:
        _, ready, _ = select.select([fd], [fd], [], 30)
        if not ready:
            try:
                os.read(fd, 65536)
            except OSError:
                break
            continue
        n = os.write(fd, view[:4096])
        view = view[n:]
        # Keep the program's output flowing.
        while select.select([fd], [], [], 0)[0]:
            try:
                if not os.read(fd, 65536):
                    break
            except OSError:
                break
    while True:
        done, status = os.waitpid(pid, os.WNOHANG)
        if done:
            break
        if select.select([fd], [], [], 0.01)[0]:
            try:
                os.read(fd, 65536)
            except OSError:
                pass
    elapsed = time.monotonic() - start
    print(f"paste of {paste_bytes} bytes then Ctrl+Q: {elapsed:.3f} s, exit status {status >> 8}")


if __name__ == "__main__":
    main()
