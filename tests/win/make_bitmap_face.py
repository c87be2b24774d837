# A byte-coded bitmap face of our own for the tests, under the family name
# the program looks for: a box for every byte from 0x20, those at 0x80-0x83
# 4, 8, 12 and 16 pixels wide at 16 pixels, the others 8.  Writes an .sfd
# that make_bitmap_face.pe turns into a .FON (FontForge's Python cannot set
# the bitmap sizes in Debian 12's version).
#   fontforge -lang=py -script make_bitmap_face.py OUT.sfd
import sys

import fontforge

font = fontforge.font()
font.encoding = "iso8859-1"
font.fontname = "VelnorTestBitmapFace"
font.familyname = font.fullname = "Iran System Navid"
font.em, font.ascent, font.descent = 1000, 800, 200


def box(code, width):
    glyph = font.createChar(code)
    pen = glyph.glyphPen()
    pen.moveTo((0, 0))
    pen.lineTo((0, 600))
    pen.lineTo((width - 60, 600))
    pen.lineTo((width - 60, 0))
    pen.closePath()
    pen = None  # the contour is written when the pen goes
    glyph.width = width


for code in range(0x20, 0x100):
    box(code, 250 * (code - 0x7F) if 0x80 <= code <= 0x83 else 500)
font.save(sys.argv[1])
