#!/usr/bin/python3
"""Decode a PNG file holding one RGBA pixel, strictly and without the writer's code.

Prints "WIDTH HEIGHT R G B A CHUNKS" (chunks comma-separated) or an error on stderr with status 1.
"""
import struct
import sys
import zlib


def fail(msg):
    print(msg, file=sys.stderr)
    sys.exit(1)


def main(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        fail("bad signature")
    pos, chunks, idat = 8, [], b""
    header = None
    while pos < len(data):
        if pos + 8 > len(data):
            fail("truncated chunk header")
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        ctype = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + length]
        if len(body) != length or pos + 12 + length > len(data):
            fail("truncated chunk " + ctype.decode("latin-1"))
        (crc,) = struct.unpack(">I", data[pos + 8 + length:pos + 12 + length])
        if zlib.crc32(ctype + body) != crc:
            fail("bad crc in " + ctype.decode("latin-1"))
        chunks.append(ctype.decode("latin-1"))
        if ctype == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif ctype == b"IDAT":
            idat += body
        pos += 12 + length
        if ctype == b"IEND":
            break
    if pos != len(data):
        fail("bytes after IEND")
    if header is None:
        fail("no IHDR")
    width, height, depth, ctype, comp, filt, interlace = header
    if (depth, ctype, comp, filt, interlace) != (8, 6, 0, 0, 0):
        fail("unexpected IHDR %r" % (header,))
    raw = zlib.decompress(idat)
    if len(raw) != height * (1 + 4 * width):
        fail("unexpected image data length %d" % len(raw))
    if raw[0] > 4:
        fail("bad filter type %d" % raw[0])
    # With a single pixel every filter predicts from zeros (no left or upper neighbour),
    # so the stored bytes are the pixel itself.
    r, g, b, a = raw[1:5]
    print(width, height, r, g, b, a, ",".join(chunks))


if __name__ == "__main__":
    main(sys.argv[1])
