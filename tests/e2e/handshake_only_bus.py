#!/usr/bin/env python3
"""A session bus whose daemon answers the authentication and then nothing: each connection's
first line gets "OK", and whatever follows (BEGIN, the Hello call) is read and never answered.
Listens at PATH, prints "ready" once it does, and runs until killed.

usage: handshake_only_bus.py PATH
"""
import socket
import sys
import threading


def serve(client):
    with client:
        if client.recv(512):
            client.sendall(b"OK 0123456789abcdef0123456789abcdef\r\n")
        while client.recv(512):
            pass


def main():
    listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    listener.bind(sys.argv[1])
    listener.listen(8)
    print("ready", flush=True)
    while True:
        client, _ = listener.accept()
        threading.Thread(target=serve, args=(client,), daemon=True).start()


if __name__ == "__main__":
    main()
