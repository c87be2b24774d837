#include "text/iran_system_code_lookup.h"

#include <array>
#include <unordered_map>

namespace velnor {
namespace {

// Form bits in the order of GlyphPosition.
constexpr GlyphPosition kPositions[] = {kIsolated, kFinal, kInitial, kMedial};

int PositionIndex(GlyphPosition p) {
  for (int i = 0; i < 4; ++i)
    if (kPositions[i] == p) return i;
  return -1;
}

struct ReverseTables {
  std::unordered_map<char32_t, int> plain;                   // non-letters
  std::unordered_map<char32_t, std::array<int, 4>> letters;  // by position

  ReverseTables() {
    for (int b = 0; b < 256; ++b) {
      const IranSystemCode& code = kIranSystemCodePage[b];
      if (code.positions == 0) {
        plain.emplace(code.base, b);
        continue;
      }
      if (code.base2 != 0) continue;  // lam-alef is chosen by the encoder itself
      auto [it, inserted] = letters.try_emplace(code.base);
      if (inserted) it->second.fill(-1);
      for (int i = 0; i < 4; ++i)
        if (code.positions & kPositions[i]) it->second[i] = b;
    }
  }
};

const ReverseTables& Tables() {
  static const ReverseTables tables;
  return tables;
}

}  // namespace

bool IsIranSystemLetter(char32_t c) { return Tables().letters.count(c) != 0; }

bool HasIranSystemCode(char32_t c) { return Tables().plain.count(c) != 0 || IsIranSystemLetter(c); }

int IranSystemByte(char32_t c) {
  const auto& plain = Tables().plain;
  const auto it = plain.find(c);
  return it == plain.end() ? -1 : it->second;
}

int IranSystemLetterByte(char32_t letter, GlyphPosition position) {
  const auto& letters = Tables().letters;
  const auto it = letters.find(letter);
  const int index = PositionIndex(position);
  return (it == letters.end() || index < 0) ? -1 : it->second[index];
}

StoredJoining StoredJoiningOf(unsigned char byte) {
  const std::uint8_t p = kIranSystemCodePage[byte].positions;
  StoredJoining joining;
  if (p == 0) return joining;
  auto only = [p](std::uint8_t set) { return (p & ~set) == 0; };
  if (only(kInitial | kMedial)) joining.forward = Joins::kYes;
  if (only(kIsolated | kFinal)) joining.forward = Joins::kNo;
  if (only(kFinal | kMedial)) joining.back = Joins::kYes;
  if (only(kIsolated | kInitial)) joining.back = Joins::kNo;
  return joining;
}

}  // namespace velnor
