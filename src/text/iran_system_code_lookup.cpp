/*
 * Inverts kIranSystemCodePage into flat tables, so that finding a character's byte takes an index
 * instead of a search. Non-letters are looked up by character alone, letters by character and
 * contextual form. The tables are built once, on first use, and only read afterwards;
 * StoredJoiningOf goes to the code page directly.
 */
#include "text/iran_system_code_lookup.h"

#include <array>

namespace velnor {
namespace {

// Form bits in the order of GlyphPosition.
constexpr GlyphPosition kPositions[] = {kIsolated, kFinal, kInitial, kMedial};

// Gives -1 for zero or for several bits combined, since only a single form matches.
int PositionIndex(GlyphPosition p) {
  for (int i = 0; i < 4; ++i)
    if (kPositions[i] == p) return i;
  return -1;
}

// Every character the code page holds lies below U+0800 or among the box
// drawing characters U+2500-25FF: flat tables over those two ranges.
constexpr std::size_t kLowRange = 0x800;
constexpr char32_t kBoxDrawing = 0x2500;
constexpr std::size_t kTableSize = kLowRange + 0x100;
constexpr char32_t kLetterBase = 0x0600;  // the letters all lie in U+0600-06FF

// Box drawing follows directly after the low range: U+2502 lands at 0x802.
int TableIndex(char32_t c) {
  if (c < kLowRange) return static_cast<int>(c);
  if (c >= kBoxDrawing && c < kBoxDrawing + 0x100)
    return static_cast<int>(kLowRange + (c - kBoxDrawing));
  return -1;
}

// Entries are 16 bits wide to hold bytes 0 to 255 as well as -1 for "no code"; 0 cannot mark
// absence because it is the byte of NUL.
struct ReverseTables {
  std::array<std::int16_t, kTableSize> plain;              // non-letters
  std::array<std::array<std::int16_t, 4>, 0x100> letters;  // by position
  std::array<bool, 0x100> is_letter{};

  ReverseTables() {
    plain.fill(-1);
    for (auto& forms : letters) forms.fill(-1);
    for (int b = 0; b < 256; ++b) {
      const IranSystemCode& code = kIranSystemCodePage[b];
      if (code.positions == 0) {
        plain[TableIndex(code.base)] = static_cast<std::int16_t>(b);
        continue;
      }
      // Without this skip, 0xF2 would overwrite 0xF1 as the isolated and final lam.
      if (code.base2 != 0) continue;  // lam-alef is chosen by the encoder itself
      const std::size_t letter = code.base - kLetterBase;
      is_letter[letter] = true;
      // One byte may fill several forms: 0x92 serves isolated and final beh, 0xAF all four of tah.
      for (int i = 0; i < 4; ++i)
        if (code.positions & kPositions[i]) letters[letter][i] = static_cast<std::int16_t>(b);
    }
  }
};

// Initialisation of a function-local static happens once, even when threads race to the first
// call.
const ReverseTables& Tables() {
  static const ReverseTables tables;
  return tables;
}

}  // namespace

bool IsIranSystemLetter(char32_t c) {
  return c >= kLetterBase && c < kLetterBase + 0x100 && Tables().is_letter[c - kLetterBase];
}

bool HasIranSystemCode(char32_t c) { return IranSystemByte(c) >= 0 || IsIranSystemLetter(c); }

int IranSystemByte(char32_t c) {
  const int index = TableIndex(c);
  return index < 0 ? -1 : Tables().plain[index];
}

// Hamza, for example, has 0x8F when isolated and -1 in the other three positions.
int IranSystemLetterByte(char32_t letter, GlyphPosition position) {
  const int index = PositionIndex(position);
  if (!IsIranSystemLetter(letter) || index < 0) return -1;
  return Tables().letters[letter - kLetterBase][index];
}

StoredJoining StoredJoiningOf(unsigned char byte) {
  const std::uint8_t p = kIranSystemCodePage[byte].positions;
  StoredJoining joining;
  // Needed because with no bits set every test below would hold and both sides would end as kNo.
  if (p == 0) return joining;
  // True when each form the byte can stand for lies in `set`. Byte 0x93 (initial or medial beh)
  // joins forward but leaves back unknown; 0x91 (final alef) gives forward no, back yes; 0xAF
  // leaves both unknown.
  auto only = [p](std::uint8_t set) { return (p & ~set) == 0; };
  if (only(kInitial | kMedial)) joining.forward = Joins::kYes;
  if (only(kIsolated | kFinal)) joining.forward = Joins::kNo;
  if (only(kFinal | kMedial)) joining.back = Joins::kYes;
  if (only(kIsolated | kInitial)) joining.back = Joins::kNo;
  return joining;
}

}  // namespace velnor
