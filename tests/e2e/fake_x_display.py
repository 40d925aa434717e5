#!/usr/bin/env python3
"""An X display that lets one client in and then no other: the first connection is relayed to
a real server, each later one is closed at once ("refuse") or finds no server at all
("vanish"). A program that probes the display and then connects again sees the display
answer and then fail. Prints the display number it took once it listens, then "relayed" for
the first connection and "refused" for each later one; runs until killed.

usage: fake_x_display.py REAL_DISPLAY_NUMBER refuse|vanish
"""
import os
import signal
import socket
import sys
import threading

SOCKET_DIR = "/tmp/.X11-unix"


def reserve_display():
    """A display number nobody holds, reserved with the lock file X servers use."""
    os.makedirs(SOCKET_DIR, mode=0o1777, exist_ok=True)
    for number in range(600, 1000):
        lock = f"/tmp/.X{number}-lock"
        if os.path.exists(f"{SOCKET_DIR}/X{number}"):
            continue
        try:
            fd = os.open(lock, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o444)
        except FileExistsError:
            continue
        os.write(fd, b"%10d\n" % os.getpid())
        os.close(fd)
        return number, lock
    sys.exit("no free display number")


def pump(source, target):
    try:
        while data := source.recv(65536):
            target.sendall(data)
    except OSError:
        pass
    for end in (source, target):
        try:
            end.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass


def main():
    real, mode = sys.argv[1], sys.argv[2]
    number, lock = reserve_display()
    path = f"{SOCKET_DIR}/X{number}"

    def clean_up(*_):
        for name in (path, lock):
            try:
                os.unlink(name)
            except FileNotFoundError:
                pass
        os._exit(0)

    signal.signal(signal.SIGTERM, clean_up)
    signal.signal(signal.SIGINT, clean_up)
    listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    listener.bind(path)
    listener.listen(16)
    print(number, flush=True)

    first, _ = listener.accept()
    print("relayed", flush=True)
    if mode == "vanish":
        listener.close()
        os.unlink(path)
    upstream = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    upstream.connect(f"{SOCKET_DIR}/X{real}")
    threading.Thread(target=pump, args=(first, upstream), daemon=True).start()
    threading.Thread(target=pump, args=(upstream, first), daemon=True).start()
    if mode == "vanish":
        signal.pause()
    while True:
        later, _ = listener.accept()
        print("refused", flush=True)
        later.close()


if __name__ == "__main__":
    main()
