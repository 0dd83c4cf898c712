#!/usr/bin/env python3
"""Packs PNG files tighter for the web build's download, without changing a pixel.

The generator (tools/assetgen) writes its PNGs with a simple deflate of its own (fixed codes);
this compresses each picture's pixel data again with zlib at its best level, trying its
strategies, and keeps whichever stream is smallest (the original too). Every other chunk stays
as it is, and the pixel data decompresses to the same bytes as before, which is checked.

    pngpack.py OUT_DIR PNG...
"""
import os
import struct
import sys
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"


def chunks(data, name):
    if not data.startswith(SIGNATURE):
        raise ValueError(f"{name}: not a PNG file")
    at = len(SIGNATURE)
    while at < len(data):
        if at + 12 > len(data):
            raise ValueError(f"{name}: a chunk is cut short")
        (length,) = struct.unpack(">I", data[at:at + 4])
        kind = data[at + 4:at + 8]
        body = data[at + 8:at + 8 + length]
        if len(body) != length:
            raise ValueError(f"{name}: the {kind!r} chunk is cut short")
        yield kind, body
        at += 12 + length


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def pack(data, name):
    parts = list(chunks(data, name))
    idat = b"".join(body for kind, body in parts if kind == b"IDAT")
    raw = zlib.decompress(idat)
    best = idat
    for strategy in (zlib.Z_DEFAULT_STRATEGY, zlib.Z_FILTERED, zlib.Z_RLE):
        packer = zlib.compressobj(9, zlib.DEFLATED, 15, 9, strategy)
        stream = packer.compress(raw) + packer.flush()
        if len(stream) < len(best):
            best = stream
    if zlib.decompress(best) != raw:
        raise ValueError(f"{name}: the packed pixels differ")
    out = [SIGNATURE]
    wrote = False
    for kind, body in parts:
        if kind == b"IDAT":
            if not wrote:
                out.append(chunk(b"IDAT", best))
                wrote = True
            continue
        out.append(chunk(kind, body))
    return b"".join(out)


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    out_dir = argv[0]
    os.makedirs(out_dir, exist_ok=True)
    before = after = 0
    for path in argv[1:]:
        with open(path, "rb") as f:
            data = f.read()
        try:
            packed = pack(data, path)
        except (ValueError, zlib.error) as e:
            print(f"pngpack: {e}", file=sys.stderr)
            return 1
        with open(os.path.join(out_dir, os.path.basename(path)), "wb") as f:
            f.write(packed)
        before += len(data)
        after += len(packed)
    print(f"pngpack: {len(argv) - 1} pictures, {before} -> {after} bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
