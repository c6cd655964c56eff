#!/usr/bin/env python3
"""Writes the signal-light materials and their flat-coloured textures into content/.

    content/Textures/{Green,DarkGreen,Red,DarkRed}.png   8 x 8 pixels, one colour each
    content/Materials/{GreenLight,RedLight}.json         each showing its lit or unlit texture

The blinking light swaps the textures at run time; the files give it its starting look.
Run from anywhere: python3 tools/materials/make_light_materials.py
"""
import json
import struct
import zlib
from pathlib import Path

CONTENT = Path(__file__).resolve().parents[2] / "content"
SIZE = 8

TEXTURES = {
    "Green": (0, 255, 0),
    "DarkGreen": (0, 90, 0),
    "Red": (255, 0, 0),
    "DarkRed": (90, 0, 0),
}

MATERIALS = {
    "GreenLight": "Green",
    "RedLight": "DarkRed",
}


def png(width, height, rgb):
    """An 8-bit RGB PNG of one colour."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    row = b"\x00" + bytes(rgb) * width  # filter type 0, then the pixels
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(row * height, 9)) + chunk(b"IEND", b""))


def main():
    textures = CONTENT / "Textures"
    materials = CONTENT / "Materials"
    textures.mkdir(parents=True, exist_ok=True)
    materials.mkdir(parents=True, exist_ok=True)
    for name, rgb in TEXTURES.items():
        (textures / f"{name}.png").write_bytes(png(SIZE, SIZE, rgb))
    for name, texture in MATERIALS.items():
        material = {
            "shader": "Diffuse",
            "color": [1, 1, 1, 1],
            "textures": {"_MainTex": {"texture": f"Textures/{texture}", "offset": [0, 0],
                                      "scale": [1, 1]}},
        }
        (materials / f"{name}.json").write_text(json.dumps(material, indent=2) + "\n")


if __name__ == "__main__":
    main()
