#include "text/iran_system_code_page.h"

namespace velnor {

const std::array<IranSystemCode, 256> kIranSystemCodePage = {{
    {0x0000, 0x0000, 0x0000, GlyphForm::None, 0},  // 0x00 control NUL
    {0x0001, 0x0001, 0x0000, GlyphForm::None, 0},  // 0x01 control C0 01 (CP437 screen glyph U+263A)
    {0x0002, 0x0002, 0x0000, GlyphForm::None, 0},  // 0x02 control C0 02 (CP437 screen glyph U+263B)
    {0x0003, 0x0003, 0x0000, GlyphForm::None, 0},  // 0x03 control C0 03 (CP437 screen glyph U+2665)
    {0x0004, 0x0004, 0x0000, GlyphForm::None, 0},  // 0x04 control C0 04 (CP437 screen glyph U+2666)
    {0x0005, 0x0005, 0x0000, GlyphForm::None, 0},  // 0x05 control C0 05 (CP437 screen glyph U+2663)
    {0x0006, 0x0006, 0x0000, GlyphForm::None, 0},  // 0x06 control C0 06 (CP437 screen glyph U+2660)
    {0x0007, 0x0007, 0x0000, GlyphForm::None, 0},  // 0x07 control C0 07 (CP437 screen glyph U+2022)
    {0x0008, 0x0008, 0x0000, GlyphForm::None, 0},  // 0x08 control C0 08 (CP437 screen glyph U+25D8)
    {0x0009, 0x0009, 0x0000, GlyphForm::None, 0},  // 0x09 control TAB (CP437 screen glyph U+25CB)
    {0x000A, 0x000A, 0x0000, GlyphForm::None, 0},  // 0x0A control LF (CP437 screen glyph U+25D9)
    {0x000B, 0x000B, 0x0000, GlyphForm::None, 0},  // 0x0B control C0 0B (CP437 screen glyph U+2642)
    {0x000C, 0x000C, 0x0000, GlyphForm::None, 0},  // 0x0C control C0 0C (CP437 screen glyph U+2640)
    {0x000D, 0x000D, 0x0000, GlyphForm::None, 0},  // 0x0D control CR (CP437 screen glyph U+266A)
    {0x000E, 0x000E, 0x0000, GlyphForm::None, 0},  // 0x0E control C0 0E (CP437 screen glyph U+266B)
    {0x000F, 0x000F, 0x0000, GlyphForm::None, 0},  // 0x0F control C0 0F (CP437 screen glyph U+263C)
    {0x0010, 0x0010, 0x0000, GlyphForm::None, 0},  // 0x10 control C0 10 (CP437 screen glyph U+25BA)
    {0x0011, 0x0011, 0x0000, GlyphForm::None, 0},  // 0x11 control C0 11 (CP437 screen glyph U+25C4)
    {0x0012, 0x0012, 0x0000, GlyphForm::None, 0},  // 0x12 control C0 12 (CP437 screen glyph U+2195)
    {0x0013, 0x0013, 0x0000, GlyphForm::None, 0},  // 0x13 control C0 13 (CP437 screen glyph U+203C)
    {0x0014, 0x0014, 0x0000, GlyphForm::None, 0},  // 0x14 control C0 14 (CP437 screen glyph U+00B6)
    {0x0015, 0x0015, 0x0000, GlyphForm::None, 0},  // 0x15 control C0 15 (CP437 screen glyph U+00A7)
    {0x0016, 0x0016, 0x0000, GlyphForm::None, 0},  // 0x16 control C0 16 (CP437 screen glyph U+25AC)
    {0x0017, 0x0017, 0x0000, GlyphForm::None, 0},  // 0x17 control C0 17 (CP437 screen glyph U+21A8)
    {0x0018, 0x0018, 0x0000, GlyphForm::None, 0},  // 0x18 control C0 18 (CP437 screen glyph U+2191)
    {0x0019, 0x0019, 0x0000, GlyphForm::None, 0},  // 0x19 control C0 19 (CP437 screen glyph U+2193)
    {0x001A, 0x001A, 0x0000, GlyphForm::None, 0},  // 0x1A control C0 1A (CP437 screen glyph U+2192)
    {0x001B, 0x001B, 0x0000, GlyphForm::None, 0},  // 0x1B control ESC (CP437 screen glyph U+2190)
    {0x001C, 0x001C, 0x0000, GlyphForm::None, 0},  // 0x1C control C0 1C (CP437 screen glyph U+221F)
    {0x001D, 0x001D, 0x0000, GlyphForm::None, 0},  // 0x1D control C0 1D (CP437 screen glyph U+2194)
    {0x001E, 0x001E, 0x0000, GlyphForm::None, 0},  // 0x1E control C0 1E (CP437 screen glyph U+25B2)
    {0x001F, 0x001F, 0x0000, GlyphForm::None, 0},  // 0x1F control C0 1F (CP437 screen glyph U+25BC)
    {0x0020, 0x0020, 0x0000, GlyphForm::None, 0},  // 0x20 SPACE
    {0x0021, 0x0021, 0x0000, GlyphForm::None, 0},  // 0x21 EXCLAMATION MARK
    {0x0022, 0x0022, 0x0000, GlyphForm::None, 0},  // 0x22 QUOTATION MARK
    {0x0023, 0x0023, 0x0000, GlyphForm::None, 0},  // 0x23 NUMBER SIGN
    {0x0024, 0x0024, 0x0000, GlyphForm::None, 0},  // 0x24 DOLLAR SIGN
    {0x0025, 0x0025, 0x0000, GlyphForm::None, 0},  // 0x25 PERCENT SIGN
    {0x0026, 0x0026, 0x0000, GlyphForm::None, 0},  // 0x26 AMPERSAND
    {0x0027, 0x0027, 0x0000, GlyphForm::None, 0},  // 0x27 APOSTROPHE
    {0x0028, 0x0028, 0x0000, GlyphForm::None, 0},  // 0x28 LEFT PARENTHESIS
    {0x0029, 0x0029, 0x0000, GlyphForm::None, 0},  // 0x29 RIGHT PARENTHESIS
    {0x002A, 0x002A, 0x0000, GlyphForm::None, 0},  // 0x2A ASTERISK
    {0x002B, 0x002B, 0x0000, GlyphForm::None, 0},  // 0x2B PLUS SIGN
    {0x002C, 0x002C, 0x0000, GlyphForm::None, 0},  // 0x2C COMMA
    {0x002D, 0x002D, 0x0000, GlyphForm::None, 0},  // 0x2D HYPHEN-MINUS
    {0x002E, 0x002E, 0x0000, GlyphForm::None, 0},  // 0x2E FULL STOP
    {0x002F, 0x002F, 0x0000, GlyphForm::None, 0},  // 0x2F SOLIDUS
    {0x0030, 0x0030, 0x0000, GlyphForm::None, 0},  // 0x30 DIGIT ZERO
    {0x0031, 0x0031, 0x0000, GlyphForm::None, 0},  // 0x31 DIGIT ONE
    {0x0032, 0x0032, 0x0000, GlyphForm::None, 0},  // 0x32 DIGIT TWO
    {0x0033, 0x0033, 0x0000, GlyphForm::None, 0},  // 0x33 DIGIT THREE
    {0x0034, 0x0034, 0x0000, GlyphForm::None, 0},  // 0x34 DIGIT FOUR
    {0x0035, 0x0035, 0x0000, GlyphForm::None, 0},  // 0x35 DIGIT FIVE
    {0x0036, 0x0036, 0x0000, GlyphForm::None, 0},  // 0x36 DIGIT SIX
    {0x0037, 0x0037, 0x0000, GlyphForm::None, 0},  // 0x37 DIGIT SEVEN
    {0x0038, 0x0038, 0x0000, GlyphForm::None, 0},  // 0x38 DIGIT EIGHT
    {0x0039, 0x0039, 0x0000, GlyphForm::None, 0},  // 0x39 DIGIT NINE
    {0x003A, 0x003A, 0x0000, GlyphForm::None, 0},  // 0x3A COLON
    {0x003B, 0x003B, 0x0000, GlyphForm::None, 0},  // 0x3B SEMICOLON
    {0x003C, 0x003C, 0x0000, GlyphForm::None, 0},  // 0x3C LESS-THAN SIGN
    {0x003D, 0x003D, 0x0000, GlyphForm::None, 0},  // 0x3D EQUALS SIGN
    {0x003E, 0x003E, 0x0000, GlyphForm::None, 0},  // 0x3E GREATER-THAN SIGN
    {0x003F, 0x003F, 0x0000, GlyphForm::None, 0},  // 0x3F QUESTION MARK
    {0x0040, 0x0040, 0x0000, GlyphForm::None, 0},  // 0x40 COMMERCIAL AT
    {0x0041, 0x0041, 0x0000, GlyphForm::None, 0},  // 0x41 LATIN CAPITAL LETTER A
    {0x0042, 0x0042, 0x0000, GlyphForm::None, 0},  // 0x42 LATIN CAPITAL LETTER B
    {0x0043, 0x0043, 0x0000, GlyphForm::None, 0},  // 0x43 LATIN CAPITAL LETTER C
    {0x0044, 0x0044, 0x0000, GlyphForm::None, 0},  // 0x44 LATIN CAPITAL LETTER D
    {0x0045, 0x0045, 0x0000, GlyphForm::None, 0},  // 0x45 LATIN CAPITAL LETTER E
    {0x0046, 0x0046, 0x0000, GlyphForm::None, 0},  // 0x46 LATIN CAPITAL LETTER F
    {0x0047, 0x0047, 0x0000, GlyphForm::None, 0},  // 0x47 LATIN CAPITAL LETTER G
    {0x0048, 0x0048, 0x0000, GlyphForm::None, 0},  // 0x48 LATIN CAPITAL LETTER H
    {0x0049, 0x0049, 0x0000, GlyphForm::None, 0},  // 0x49 LATIN CAPITAL LETTER I
    {0x004A, 0x004A, 0x0000, GlyphForm::None, 0},  // 0x4A LATIN CAPITAL LETTER J
    {0x004B, 0x004B, 0x0000, GlyphForm::None, 0},  // 0x4B LATIN CAPITAL LETTER K
    {0x004C, 0x004C, 0x0000, GlyphForm::None, 0},  // 0x4C LATIN CAPITAL LETTER L
    {0x004D, 0x004D, 0x0000, GlyphForm::None, 0},  // 0x4D LATIN CAPITAL LETTER M
    {0x004E, 0x004E, 0x0000, GlyphForm::None, 0},  // 0x4E LATIN CAPITAL LETTER N
    {0x004F, 0x004F, 0x0000, GlyphForm::None, 0},  // 0x4F LATIN CAPITAL LETTER O
    {0x0050, 0x0050, 0x0000, GlyphForm::None, 0},  // 0x50 LATIN CAPITAL LETTER P
    {0x0051, 0x0051, 0x0000, GlyphForm::None, 0},  // 0x51 LATIN CAPITAL LETTER Q
    {0x0052, 0x0052, 0x0000, GlyphForm::None, 0},  // 0x52 LATIN CAPITAL LETTER R
    {0x0053, 0x0053, 0x0000, GlyphForm::None, 0},  // 0x53 LATIN CAPITAL LETTER S
    {0x0054, 0x0054, 0x0000, GlyphForm::None, 0},  // 0x54 LATIN CAPITAL LETTER T
    {0x0055, 0x0055, 0x0000, GlyphForm::None, 0},  // 0x55 LATIN CAPITAL LETTER U
    {0x0056, 0x0056, 0x0000, GlyphForm::None, 0},  // 0x56 LATIN CAPITAL LETTER V
    {0x0057, 0x0057, 0x0000, GlyphForm::None, 0},  // 0x57 LATIN CAPITAL LETTER W
    {0x0058, 0x0058, 0x0000, GlyphForm::None, 0},  // 0x58 LATIN CAPITAL LETTER X
    {0x0059, 0x0059, 0x0000, GlyphForm::None, 0},  // 0x59 LATIN CAPITAL LETTER Y
    {0x005A, 0x005A, 0x0000, GlyphForm::None, 0},  // 0x5A LATIN CAPITAL LETTER Z
    {0x005B, 0x005B, 0x0000, GlyphForm::None, 0},  // 0x5B LEFT SQUARE BRACKET
    {0x005C, 0x005C, 0x0000, GlyphForm::None, 0},  // 0x5C REVERSE SOLIDUS
    {0x005D, 0x005D, 0x0000, GlyphForm::None, 0},  // 0x5D RIGHT SQUARE BRACKET
    {0x005E, 0x005E, 0x0000, GlyphForm::None, 0},  // 0x5E CIRCUMFLEX ACCENT
    {0x005F, 0x005F, 0x0000, GlyphForm::None, 0},  // 0x5F LOW LINE
    {0x0060, 0x0060, 0x0000, GlyphForm::None, 0},  // 0x60 GRAVE ACCENT
    {0x0061, 0x0061, 0x0000, GlyphForm::None, 0},  // 0x61 LATIN SMALL LETTER A
    {0x0062, 0x0062, 0x0000, GlyphForm::None, 0},  // 0x62 LATIN SMALL LETTER B
    {0x0063, 0x0063, 0x0000, GlyphForm::None, 0},  // 0x63 LATIN SMALL LETTER C
    {0x0064, 0x0064, 0x0000, GlyphForm::None, 0},  // 0x64 LATIN SMALL LETTER D
    {0x0065, 0x0065, 0x0000, GlyphForm::None, 0},  // 0x65 LATIN SMALL LETTER E
    {0x0066, 0x0066, 0x0000, GlyphForm::None, 0},  // 0x66 LATIN SMALL LETTER F
    {0x0067, 0x0067, 0x0000, GlyphForm::None, 0},  // 0x67 LATIN SMALL LETTER G
    {0x0068, 0x0068, 0x0000, GlyphForm::None, 0},  // 0x68 LATIN SMALL LETTER H
    {0x0069, 0x0069, 0x0000, GlyphForm::None, 0},  // 0x69 LATIN SMALL LETTER I
    {0x006A, 0x006A, 0x0000, GlyphForm::None, 0},  // 0x6A LATIN SMALL LETTER J
    {0x006B, 0x006B, 0x0000, GlyphForm::None, 0},  // 0x6B LATIN SMALL LETTER K
    {0x006C, 0x006C, 0x0000, GlyphForm::None, 0},  // 0x6C LATIN SMALL LETTER L
    {0x006D, 0x006D, 0x0000, GlyphForm::None, 0},  // 0x6D LATIN SMALL LETTER M
    {0x006E, 0x006E, 0x0000, GlyphForm::None, 0},  // 0x6E LATIN SMALL LETTER N
    {0x006F, 0x006F, 0x0000, GlyphForm::None, 0},  // 0x6F LATIN SMALL LETTER O
    {0x0070, 0x0070, 0x0000, GlyphForm::None, 0},  // 0x70 LATIN SMALL LETTER P
    {0x0071, 0x0071, 0x0000, GlyphForm::None, 0},  // 0x71 LATIN SMALL LETTER Q
    {0x0072, 0x0072, 0x0000, GlyphForm::None, 0},  // 0x72 LATIN SMALL LETTER R
    {0x0073, 0x0073, 0x0000, GlyphForm::None, 0},  // 0x73 LATIN SMALL LETTER S
    {0x0074, 0x0074, 0x0000, GlyphForm::None, 0},  // 0x74 LATIN SMALL LETTER T
    {0x0075, 0x0075, 0x0000, GlyphForm::None, 0},  // 0x75 LATIN SMALL LETTER U
    {0x0076, 0x0076, 0x0000, GlyphForm::None, 0},  // 0x76 LATIN SMALL LETTER V
    {0x0077, 0x0077, 0x0000, GlyphForm::None, 0},  // 0x77 LATIN SMALL LETTER W
    {0x0078, 0x0078, 0x0000, GlyphForm::None, 0},  // 0x78 LATIN SMALL LETTER X
    {0x0079, 0x0079, 0x0000, GlyphForm::None, 0},  // 0x79 LATIN SMALL LETTER Y
    {0x007A, 0x007A, 0x0000, GlyphForm::None, 0},  // 0x7A LATIN SMALL LETTER Z
    {0x007B, 0x007B, 0x0000, GlyphForm::None, 0},  // 0x7B LEFT CURLY BRACKET
    {0x007C, 0x007C, 0x0000, GlyphForm::None, 0},  // 0x7C VERTICAL LINE
    {0x007D, 0x007D, 0x0000, GlyphForm::None, 0},  // 0x7D RIGHT CURLY BRACKET
    {0x007E, 0x007E, 0x0000, GlyphForm::None, 0},  // 0x7E TILDE
    {0x007F, 0x007F, 0x0000, GlyphForm::None, 0},  // 0x7F control DEL (CP437 screen glyph U+2302)
    {0x06F0, 0x06F0, 0x0000, GlyphForm::None, 0},  // 0x80 EXTENDED ARABIC-INDIC (Persian) DIGIT 0
    {0x06F1, 0x06F1, 0x0000, GlyphForm::None, 0},  // 0x81 EXTENDED ARABIC-INDIC (Persian) DIGIT 1
    {0x06F2, 0x06F2, 0x0000, GlyphForm::None, 0},  // 0x82 EXTENDED ARABIC-INDIC (Persian) DIGIT 2
    {0x06F3, 0x06F3, 0x0000, GlyphForm::None, 0},  // 0x83 EXTENDED ARABIC-INDIC (Persian) DIGIT 3
    {0x06F4, 0x06F4, 0x0000, GlyphForm::None, 0},  // 0x84 EXTENDED ARABIC-INDIC (Persian) DIGIT 4
    {0x06F5, 0x06F5, 0x0000, GlyphForm::None, 0},  // 0x85 EXTENDED ARABIC-INDIC (Persian) DIGIT 5
    {0x06F6, 0x06F6, 0x0000, GlyphForm::None, 0},  // 0x86 EXTENDED ARABIC-INDIC (Persian) DIGIT 6
    {0x06F7, 0x06F7, 0x0000, GlyphForm::None, 0},  // 0x87 EXTENDED ARABIC-INDIC (Persian) DIGIT 7
    {0x06F8, 0x06F8, 0x0000, GlyphForm::None, 0},  // 0x88 EXTENDED ARABIC-INDIC (Persian) DIGIT 8
    {0x06F9, 0x06F9, 0x0000, GlyphForm::None, 0},  // 0x89 EXTENDED ARABIC-INDIC (Persian) DIGIT 9
    {0x060C, 0x060C, 0x0000, GlyphForm::None, 0},  // 0x8A ARABIC COMMA
    {0x0640, 0x0640, 0x0000, GlyphForm::None, 0},  // 0x8B ARABIC TATWEEL (kashida; also used as dash)
    {0x061F, 0x061F, 0x0000, GlyphForm::None, 0},  // 0x8C ARABIC QUESTION MARK
    {0xFE81, 0x0622, 0x0000, GlyphForm::Isolated, kIsolated | kFinal},  // 0x8D ALEF WITH MADDA ABOVE
    {0xFE8B, 0x0626, 0x0000, GlyphForm::Initial, kInitial | kMedial},  // 0x8E YEH WITH HAMZA ABOVE
    {0xFE80, 0x0621, 0x0000, GlyphForm::Isolated, kIsolated},  // 0x8F HAMZA
    {0xFE8D, 0x0627, 0x0000, GlyphForm::Isolated, kIsolated},  // 0x90 ALEF
    {0xFE8E, 0x0627, 0x0000, GlyphForm::Final, kFinal},  // 0x91 ALEF
    {0xFE8F, 0x0628, 0x0000, GlyphForm::Isolated, kIsolated | kFinal},  // 0x92 BEH
    {0xFE91, 0x0628, 0x0000, GlyphForm::Initial, kInitial | kMedial},  // 0x93 BEH
    {0xFB56, 0x067E, 0x0000, GlyphForm::Isolated, kIsolated | kFinal},  // 0x94 PEH
    {0xFB58, 0x067E, 0x0000, GlyphForm::Initial, kInitial | kMedial},  // 0x95 PEH
    {0xFE95, 0x062A, 0x0000, GlyphForm::Isolated, kIsolated | kFinal},  // 0x96 TEH
    {0xFE97, 0x062A, 0x0000, GlyphForm::Initial, kInitial | kMedial},  // 0x97 TEH
    {0xFE99, 0x062B, 0x0000, GlyphForm::Isolated, kIsolated | kFinal},  // 0x98 THEH
    {0xFE9B, 0x062B, 0x0000, GlyphForm::Initial, kInitial | kMedial},  // 0x99 THEH
    {0xFE9D, 0x062C, 0x0000, GlyphForm::Isolated, kIsolated | kFinal},  // 0x9A JEEM
    {0xFE9F, 0x062C, 0x0000, GlyphForm::Initial, kInitial | kMedial},  // 0x9B JEEM
    {0xFB7A, 0x0686, 0x0000, GlyphForm::Isolated, kIsolated | kFinal},  // 0x9C TCHEH
    {0xFB7C, 0x0686, 0x0000, GlyphForm::Initial, kInitial | kMedial},  // 0x9D TCHEH
    {0xFEA1, 0x062D, 0x0000, GlyphForm::Isolated, kIsolated | kFinal},  // 0x9E HAH
    {0xFEA3, 0x062D, 0x0000, GlyphForm::Initial, kInitial | kMedial},  // 0x9F HAH
    {0xFEA5, 0x062E, 0x0000, GlyphForm::Isolated, kIsolated | kFinal},  // 0xA0 KHAH
    {0xFEA7, 0x062E, 0x0000, GlyphForm::Initial, kInitial | kMedial},  // 0xA1 KHAH
    {0xFEA9, 0x062F, 0x0000, GlyphForm::Isolated, kIsolated | kFinal},  // 0xA2 DAL
    {0xFEAB, 0x0630, 0x0000, GlyphForm::Isolated, kIsolated | kFinal},  // 0xA3 THAL
    {0xFEAD, 0x0631, 0x0000, GlyphForm::Isolated, kIsolated | kFinal},  // 0xA4 REH
    {0xFEAF, 0x0632, 0x0000, GlyphForm::Isolated, kIsolated | kFinal},  // 0xA5 ZAIN
    {0xFB8A, 0x0698, 0x0000, GlyphForm::Isolated, kIsolated | kFinal},  // 0xA6 JEH
    {0xFEB1, 0x0633, 0x0000, GlyphForm::Isolated, kIsolated | kFinal},  // 0xA7 SEEN
    {0xFEB3, 0x0633, 0x0000, GlyphForm::Initial, kInitial | kMedial},  // 0xA8 SEEN
    {0xFEB5, 0x0634, 0x0000, GlyphForm::Isolated, kIsolated | kFinal},  // 0xA9 SHEEN
    {0xFEB7, 0x0634, 0x0000, GlyphForm::Initial, kInitial | kMedial},  // 0xAA SHEEN
    {0xFEB9, 0x0635, 0x0000, GlyphForm::Isolated, kIsolated | kFinal},  // 0xAB SAD
    {0xFEBB, 0x0635, 0x0000, GlyphForm::Initial, kInitial | kMedial},  // 0xAC SAD
    {0xFEBD, 0x0636, 0x0000, GlyphForm::Isolated, kIsolated | kFinal},  // 0xAD DAD
    {0xFEBF, 0x0636, 0x0000, GlyphForm::Initial, kInitial | kMedial},  // 0xAE DAD
    {0xFEC1, 0x0637, 0x0000, GlyphForm::Isolated, kIsolated | kFinal | kInitial | kMedial},  // 0xAF TAH (one code for all four forms)
    {0x2591, 0x2591, 0x0000, GlyphForm::None, 0},  // 0xB0 LIGHT SHADE (as CP437)
    {0x2592, 0x2592, 0x0000, GlyphForm::None, 0},  // 0xB1 MEDIUM SHADE (as CP437)
    {0x2593, 0x2593, 0x0000, GlyphForm::None, 0},  // 0xB2 DARK SHADE (as CP437)
    {0x2502, 0x2502, 0x0000, GlyphForm::None, 0},  // 0xB3 BOX DRAWINGS LIGHT VERTICAL (as CP437)
    {0x2524, 0x2524, 0x0000, GlyphForm::None, 0},  // 0xB4 BOX DRAWINGS LIGHT VERTICAL AND LEFT (as CP437)
    {0x2561, 0x2561, 0x0000, GlyphForm::None, 0},  // 0xB5 BOX DRAWINGS VERTICAL SINGLE AND LEFT DOUBLE (as CP437)
    {0x2562, 0x2562, 0x0000, GlyphForm::None, 0},  // 0xB6 BOX DRAWINGS VERTICAL DOUBLE AND LEFT SINGLE (as CP437)
    {0x2556, 0x2556, 0x0000, GlyphForm::None, 0},  // 0xB7 BOX DRAWINGS DOWN DOUBLE AND LEFT SINGLE (as CP437)
    {0x2555, 0x2555, 0x0000, GlyphForm::None, 0},  // 0xB8 BOX DRAWINGS DOWN SINGLE AND LEFT DOUBLE (as CP437)
    {0x2563, 0x2563, 0x0000, GlyphForm::None, 0},  // 0xB9 BOX DRAWINGS DOUBLE VERTICAL AND LEFT (as CP437)
    {0x2551, 0x2551, 0x0000, GlyphForm::None, 0},  // 0xBA BOX DRAWINGS DOUBLE VERTICAL (as CP437)
    {0x2557, 0x2557, 0x0000, GlyphForm::None, 0},  // 0xBB BOX DRAWINGS DOUBLE DOWN AND LEFT (as CP437)
    {0x255D, 0x255D, 0x0000, GlyphForm::None, 0},  // 0xBC BOX DRAWINGS DOUBLE UP AND LEFT (as CP437)
    {0x255C, 0x255C, 0x0000, GlyphForm::None, 0},  // 0xBD BOX DRAWINGS UP DOUBLE AND LEFT SINGLE (as CP437)
    {0x255B, 0x255B, 0x0000, GlyphForm::None, 0},  // 0xBE BOX DRAWINGS UP SINGLE AND LEFT DOUBLE (as CP437)
    {0x2510, 0x2510, 0x0000, GlyphForm::None, 0},  // 0xBF BOX DRAWINGS LIGHT DOWN AND LEFT (as CP437)
    {0x2514, 0x2514, 0x0000, GlyphForm::None, 0},  // 0xC0 BOX DRAWINGS LIGHT UP AND RIGHT (as CP437)
    {0x2534, 0x2534, 0x0000, GlyphForm::None, 0},  // 0xC1 BOX DRAWINGS LIGHT UP AND HORIZONTAL (as CP437)
    {0x252C, 0x252C, 0x0000, GlyphForm::None, 0},  // 0xC2 BOX DRAWINGS LIGHT DOWN AND HORIZONTAL (as CP437)
    {0x251C, 0x251C, 0x0000, GlyphForm::None, 0},  // 0xC3 BOX DRAWINGS LIGHT VERTICAL AND RIGHT (as CP437)
    {0x2500, 0x2500, 0x0000, GlyphForm::None, 0},  // 0xC4 BOX DRAWINGS LIGHT HORIZONTAL (as CP437)
    {0x253C, 0x253C, 0x0000, GlyphForm::None, 0},  // 0xC5 BOX DRAWINGS LIGHT VERTICAL AND HORIZONTAL (as CP437)
    {0x255E, 0x255E, 0x0000, GlyphForm::None, 0},  // 0xC6 BOX DRAWINGS VERTICAL SINGLE AND RIGHT DOUBLE (as CP437)
    {0x255F, 0x255F, 0x0000, GlyphForm::None, 0},  // 0xC7 BOX DRAWINGS VERTICAL DOUBLE AND RIGHT SINGLE (as CP437)
    {0x255A, 0x255A, 0x0000, GlyphForm::None, 0},  // 0xC8 BOX DRAWINGS DOUBLE UP AND RIGHT (as CP437)
    {0x2554, 0x2554, 0x0000, GlyphForm::None, 0},  // 0xC9 BOX DRAWINGS DOUBLE DOWN AND RIGHT (as CP437)
    {0x2569, 0x2569, 0x0000, GlyphForm::None, 0},  // 0xCA BOX DRAWINGS DOUBLE UP AND HORIZONTAL (as CP437)
    {0x2566, 0x2566, 0x0000, GlyphForm::None, 0},  // 0xCB BOX DRAWINGS DOUBLE DOWN AND HORIZONTAL (as CP437)
    {0x2560, 0x2560, 0x0000, GlyphForm::None, 0},  // 0xCC BOX DRAWINGS DOUBLE VERTICAL AND RIGHT (as CP437)
    {0x2550, 0x2550, 0x0000, GlyphForm::None, 0},  // 0xCD BOX DRAWINGS DOUBLE HORIZONTAL (as CP437)
    {0x256C, 0x256C, 0x0000, GlyphForm::None, 0},  // 0xCE BOX DRAWINGS DOUBLE VERTICAL AND HORIZONTAL (as CP437)
    {0x2567, 0x2567, 0x0000, GlyphForm::None, 0},  // 0xCF BOX DRAWINGS UP SINGLE AND HORIZONTAL DOUBLE (as CP437)
    {0x2568, 0x2568, 0x0000, GlyphForm::None, 0},  // 0xD0 BOX DRAWINGS UP DOUBLE AND HORIZONTAL SINGLE (as CP437)
    {0x2564, 0x2564, 0x0000, GlyphForm::None, 0},  // 0xD1 BOX DRAWINGS DOWN SINGLE AND HORIZONTAL DOUBLE (as CP437)
    {0x2565, 0x2565, 0x0000, GlyphForm::None, 0},  // 0xD2 BOX DRAWINGS DOWN DOUBLE AND HORIZONTAL SINGLE (as CP437)
    {0x2559, 0x2559, 0x0000, GlyphForm::None, 0},  // 0xD3 BOX DRAWINGS UP DOUBLE AND RIGHT SINGLE (as CP437)
    {0x2558, 0x2558, 0x0000, GlyphForm::None, 0},  // 0xD4 BOX DRAWINGS UP SINGLE AND RIGHT DOUBLE (as CP437)
    {0x2552, 0x2552, 0x0000, GlyphForm::None, 0},  // 0xD5 BOX DRAWINGS DOWN SINGLE AND RIGHT DOUBLE (as CP437)
    {0x2553, 0x2553, 0x0000, GlyphForm::None, 0},  // 0xD6 BOX DRAWINGS DOWN DOUBLE AND RIGHT SINGLE (as CP437)
    {0x256B, 0x256B, 0x0000, GlyphForm::None, 0},  // 0xD7 BOX DRAWINGS VERTICAL DOUBLE AND HORIZONTAL SINGLE (as CP437)
    {0x256A, 0x256A, 0x0000, GlyphForm::None, 0},  // 0xD8 BOX DRAWINGS VERTICAL SINGLE AND HORIZONTAL DOUBLE (as CP437)
    {0x2518, 0x2518, 0x0000, GlyphForm::None, 0},  // 0xD9 BOX DRAWINGS LIGHT UP AND LEFT (as CP437)
    {0x250C, 0x250C, 0x0000, GlyphForm::None, 0},  // 0xDA BOX DRAWINGS LIGHT DOWN AND RIGHT (as CP437)
    {0x2588, 0x2588, 0x0000, GlyphForm::None, 0},  // 0xDB FULL BLOCK (as CP437)
    {0x2584, 0x2584, 0x0000, GlyphForm::None, 0},  // 0xDC LOWER HALF BLOCK (as CP437)
    {0x258C, 0x258C, 0x0000, GlyphForm::None, 0},  // 0xDD LEFT HALF BLOCK (as CP437)
    {0x2590, 0x2590, 0x0000, GlyphForm::None, 0},  // 0xDE RIGHT HALF BLOCK (as CP437)
    {0x2580, 0x2580, 0x0000, GlyphForm::None, 0},  // 0xDF UPPER HALF BLOCK (as CP437)
    {0xFEC5, 0x0638, 0x0000, GlyphForm::Isolated, kIsolated | kFinal | kInitial | kMedial},  // 0xE0 ZAH (one code for all four forms)
    {0xFEC9, 0x0639, 0x0000, GlyphForm::Isolated, kIsolated},  // 0xE1 AIN
    {0xFECA, 0x0639, 0x0000, GlyphForm::Final, kFinal},  // 0xE2 AIN
    {0xFECC, 0x0639, 0x0000, GlyphForm::Medial, kMedial},  // 0xE3 AIN
    {0xFECB, 0x0639, 0x0000, GlyphForm::Initial, kInitial},  // 0xE4 AIN
    {0xFECD, 0x063A, 0x0000, GlyphForm::Isolated, kIsolated},  // 0xE5 GHAIN
    {0xFECE, 0x063A, 0x0000, GlyphForm::Final, kFinal},  // 0xE6 GHAIN
    {0xFED0, 0x063A, 0x0000, GlyphForm::Medial, kMedial},  // 0xE7 GHAIN
    {0xFECF, 0x063A, 0x0000, GlyphForm::Initial, kInitial},  // 0xE8 GHAIN
    {0xFED1, 0x0641, 0x0000, GlyphForm::Isolated, kIsolated | kFinal},  // 0xE9 FEH
    {0xFED3, 0x0641, 0x0000, GlyphForm::Initial, kInitial | kMedial},  // 0xEA FEH
    {0xFED5, 0x0642, 0x0000, GlyphForm::Isolated, kIsolated | kFinal},  // 0xEB QAF
    {0xFED7, 0x0642, 0x0000, GlyphForm::Initial, kInitial | kMedial},  // 0xEC QAF
    {0xFB8E, 0x06A9, 0x0000, GlyphForm::Isolated, kIsolated | kFinal},  // 0xED KEHEH (Persian kaf)
    {0xFB90, 0x06A9, 0x0000, GlyphForm::Initial, kInitial | kMedial},  // 0xEE KEHEH (Persian kaf)
    {0xFB92, 0x06AF, 0x0000, GlyphForm::Isolated, kIsolated | kFinal},  // 0xEF GAF
    {0xFB94, 0x06AF, 0x0000, GlyphForm::Initial, kInitial | kMedial},  // 0xF0 GAF
    {0xFEDD, 0x0644, 0x0000, GlyphForm::Isolated, kIsolated | kFinal},  // 0xF1 LAM
    {0xFEFB, 0x0644, 0x0627, GlyphForm::Isolated, kIsolated | kFinal},  // 0xF2 LAM-ALEF LIGATURE
    {0xFEDF, 0x0644, 0x0000, GlyphForm::Initial, kInitial | kMedial},  // 0xF3 LAM
    {0xFEE1, 0x0645, 0x0000, GlyphForm::Isolated, kIsolated | kFinal},  // 0xF4 MEEM
    {0xFEE3, 0x0645, 0x0000, GlyphForm::Initial, kInitial | kMedial},  // 0xF5 MEEM
    {0xFEE5, 0x0646, 0x0000, GlyphForm::Isolated, kIsolated | kFinal},  // 0xF6 NOON
    {0xFEE7, 0x0646, 0x0000, GlyphForm::Initial, kInitial | kMedial},  // 0xF7 NOON
    {0xFEED, 0x0648, 0x0000, GlyphForm::Isolated, kIsolated | kFinal},  // 0xF8 WAW
    {0xFEE9, 0x0647, 0x0000, GlyphForm::Isolated, kIsolated | kFinal},  // 0xF9 HEH
    {0xFEEC, 0x0647, 0x0000, GlyphForm::Medial, kMedial},  // 0xFA HEH
    {0xFEEB, 0x0647, 0x0000, GlyphForm::Initial, kInitial},  // 0xFB HEH
    {0xFBFD, 0x06CC, 0x0000, GlyphForm::Final, kFinal},  // 0xFC FARSI YEH
    {0xFBFC, 0x06CC, 0x0000, GlyphForm::Isolated, kIsolated},  // 0xFD FARSI YEH
    {0xFBFE, 0x06CC, 0x0000, GlyphForm::Initial, kInitial | kMedial},  // 0xFE FARSI YEH
    {0x00A0, 0x00A0, 0x0000, GlyphForm::None, 0},  // 0xFF NO-BREAK SPACE
}};

}  // namespace velnor
