#!/usr/bin/env python3
"""Writes a synthetic karaoke media tree for the song index benchmark and tests.

usage: make-media-corpus.py OUT_DIR COUNT [SEED]

File names follow "Catalog Artist {i mod 1000} - Venue Standard {i}.mp3". About
10% of the mp3 files carry an ID3v2.4 KARAOKE_PROVIDER frame, 5% have a .cdg
companion, and a few songs come as ZIP packages or UltraStar folders. Files sit
3 to 5 folder levels deep and are a few dozen bytes each.
"""
import io
import os
import random
import sys
import zipfile

MPEG_FRAME = bytes([0xFF, 0xFB, 0x90, 0x64]) + bytes(28)
CDG_PACKETS = bytes([0x09, 0x01] + [0] * 22) * 4


def syncsafe(n):
    return bytes([(n >> 21) & 0x7F, (n >> 14) & 0x7F, (n >> 7) & 0x7F, n & 0x7F])


def id3_with_provider(code):
    body = b"\x03KARAOKE_PROVIDER\x00" + code.encode()
    frame = b"TXXX" + syncsafe(len(body)) + b"\x00\x00" + body
    return b"ID3\x04\x00\x00" + syncsafe(len(frame)) + frame


def folder(out, i, rng):
    depth = 3 + i % 3
    parts = ["Disc %02d" % (i % 17), "Vol %d" % (i % 7), "Set %d" % (i % 5), "Box %d" % (i % 3), "Shelf %d" % (i % 2)]
    path = os.path.join(out, *parts[:depth])
    os.makedirs(path, exist_ok=True)
    return path


def ultrastar(path, title, artist):
    os.makedirs(path, exist_ok=True)
    with open(os.path.join(path, "song.mp3"), "wb") as f:
        f.write(MPEG_FRAME)
    notes = "".join(": %d 2 5 la\n" % (k * 4) for k in range(8))
    text = "#TITLE:%s\n#ARTIST:%s\n#MP3:song.mp3\n#BPM:300\n#GAP:0\n%sE\n" % (title, artist, notes)
    with open(os.path.join(path, "song.txt"), "w", encoding="utf-8") as f:
        f.write(text)


def package(path, stem):
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w", zipfile.ZIP_STORED) as z:
        z.writestr(stem + ".mp3", MPEG_FRAME)
        z.writestr(stem + ".cdg", CDG_PACKETS)
    with open(path, "wb") as f:
        f.write(buffer.getvalue())


def main():
    if len(sys.argv) < 3:
        sys.stderr.write(__doc__)
        return 2
    out, count = sys.argv[1], int(sys.argv[2])
    rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 1)
    for i in range(count):
        where = folder(out, i, rng)
        stem = "Catalog Artist %d - Venue Standard %d" % (i % 1000, i)
        roll = rng.random()
        if roll < 0.01:
            package(os.path.join(where, stem + ".zip"), "Song")
            continue
        if roll < 0.02:
            ultrastar(os.path.join(where, stem), "Venue Standard %d" % i, "Catalog Artist %d" % (i % 1000))
            continue
        with open(os.path.join(where, stem + ".mp3"), "wb") as f:
            if roll < 0.12:
                f.write(id3_with_provider(rng.choice(["SC", "SF", "CB", "ZZ"])))
            f.write(MPEG_FRAME)
        if 0.12 <= roll < 0.17:
            with open(os.path.join(where, stem + ".cdg"), "wb") as f:
                f.write(CDG_PACKETS)
    return 0


if __name__ == "__main__":
    sys.exit(main())
