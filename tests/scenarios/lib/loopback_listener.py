#!/usr/bin/env python3
"""Listens on 127.0.0.1 for anything a program under test should never send: prints its TCP and
UDP port on the first line of stdout, then writes one line to LOG for each TCP connection, each
UDP datagram and each FIFO that a reader opened. Ends with its parent, or after ten minutes.
Usage: loopback_listener.py LOG [FIFO...]"""
import os
import socket
import sys
import threading
import time

LIFETIME_SECONDS = 600
log_lock = threading.Lock()


def note(log, line):
    with log_lock:
        log.write(line + "\n")
        log.flush()


def accept_tcp(server, log):
    while True:
        connection, _ = server.accept()
        note(log, "tcp connection")
        connection.close()


def receive_udp(receiver, log):
    while True:
        data, _ = receiver.recvfrom(65536)
        note(log, f"udp datagram of {len(data)} bytes")


def watch_fifo(path, log):
    # Opening for writing waits until a reader opens the FIFO.
    fd = os.open(path, os.O_WRONLY)
    note(log, f"fifo opened: {path}")
    os.close(fd)


def main():
    log = open(sys.argv[1], "a", encoding="utf-8")
    server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    server.bind(("127.0.0.1", 0))
    server.listen(16)
    receiver = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    receiver.bind(("127.0.0.1", 0))
    for work, argument in [(accept_tcp, server), (receive_udp, receiver)]:
        threading.Thread(target=work, args=(argument, log), daemon=True).start()
    for fifo in sys.argv[2:]:
        threading.Thread(target=watch_fifo, args=(fifo, log), daemon=True).start()
    print(server.getsockname()[1], receiver.getsockname()[1], flush=True)
    parent = os.getppid()
    deadline = time.monotonic() + LIFETIME_SECONDS
    while os.getppid() == parent and time.monotonic() < deadline:
        time.sleep(0.2)


main()
