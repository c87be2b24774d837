#!/usr/bin/env python3
"""Writes a copy of a TrueType font under another family name, for tests
that install a face and check that the program draws with it.

    make_test_font.py SOURCE.ttf OUTPUT FAMILY
"""
import sys

from fontTools.ttLib import TTFont


def main(source, output, family):
    font = TTFont(source)
    postscript = family.replace(" ", "")
    for record in font["name"].names:
        if record.nameID in (1, 16):
            record.string = family
        elif record.nameID in (2, 17):
            record.string = "Regular"
        elif record.nameID in (3, 4):
            record.string = family
        elif record.nameID == 6:
            record.string = postscript
    font.save(output)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
