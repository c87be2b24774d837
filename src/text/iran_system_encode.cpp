// EncodeIranSystem: logical Unicode to Iran System bytes in visual order.
#include <fribidi.h>

#include <new>
#include <stdexcept>
#include <vector>

#include "text/character_fallback.h"
#include "text/iran_system_code_lookup.h"
#include "text/iran_system_codec.h"
#include "text/joining.h"
#include "text/utf8.h"

namespace velnor {
namespace {

constexpr char32_t kLam = 0x0644;
constexpr char32_t kAlef = 0x0627;
constexpr char32_t kYehWithHamza = 0x0626;
constexpr char32_t kFarsiYeh = 0x06CC;
constexpr char32_t kTah = 0x0637;
constexpr char32_t kZah = 0x0638;
constexpr int kNoBreakSpaceByte = 0xFF;

// Tah and zah have one code for every form, so a ZWNJ after them would leave
// no trace and the letter after it would be drawn joined to them (خط‌کش as
// خطکش).  There the break is written as the no-break space, which joins
// nothing and breaks no line.
bool ZwnjNeedsAByte(const std::vector<FriBidiChar>& chars, std::size_t i) {
  return chars[i] == kZwnj && i > 0 && (chars[i - 1] == kTah || chars[i - 1] == kZah) &&
         i + 1 < chars.size() && CanJoinBack(chars[i + 1]);
}

GlyphPosition PositionOf(bool joins_back, bool joins_forward) {
  if (joins_back) return joins_forward ? kMedial : kFinal;
  return joins_forward ? kInitial : kIsolated;
}

int FormByte(char32_t letter, GlyphPosition position) {
  const int byte = IranSystemLetterByte(letter, position);
  // Yeh with hamza has codes only where it joins forward.
  if (byte < 0 && letter == kYehWithHamza) return IranSystemLetterByte(kFarsiYeh, position);
  return byte;
}

int LetterByte(char32_t letter, GlyphPosition position) {
  int byte = FormByte(letter, position);
  // Text forced left to right by a bidi override joins the other way round,
  // asking a letter for a join it cannot make: it takes the form without it.
  if (byte < 0) byte = FormByte(letter, position == kMedial ? kFinal : kIsolated);
  if (byte < 0) byte = FormByte(letter, kIsolated);
  if (byte < 0) throw std::logic_error("code page has no form for a joining letter");
  return byte;
}

// The line's characters with what FriBidi resolved for them.
struct ResolvedLine {
  std::vector<FriBidiChar> chars;
  std::vector<FriBidiCharType> types;
  std::vector<FriBidiLevel> levels;
  std::vector<FriBidiArabicProp> joining;
  FriBidiParType direction = FRIBIDI_PAR_LTR;
};

ResolvedLine Resolve(const std::u32string& text) {
  ResolvedLine line;
  const auto n = static_cast<FriBidiStrIndex>(text.size());
  line.chars.assign(text.begin(), text.end());
  line.types.resize(n);
  line.levels.resize(n);
  line.joining.resize(n);
  std::vector<FriBidiBracketType> brackets(n);
  fribidi_get_bidi_types(line.chars.data(), n, line.types.data());
  fribidi_get_bracket_types(line.chars.data(), n, line.types.data(), brackets.data());
  // A line with any Persian letter reads right to left, whatever comes first.
  for (FriBidiCharType t : line.types)
    if (t == FRIBIDI_TYPE_AL || t == FRIBIDI_TYPE_RTL) line.direction = FRIBIDI_PAR_RTL;
  if (!fribidi_get_par_embedding_levels_ex(line.types.data(), brackets.data(), n, &line.direction,
                                           line.levels.data()))
    throw std::bad_alloc();
  fribidi_get_joining_types(line.chars.data(), n, line.joining.data());
  fribidi_join_arabic(line.types.data(), n, line.levels.data(), line.joining.data());
  fribidi_shape_mirroring(line.levels.data(), n, line.chars.data());
  return line;
}

// The byte each logical character is written as, or -1 for none.
std::vector<int> CodesInLogicalOrder(const ResolvedLine& line) {
  const std::size_t n = line.chars.size();
  std::vector<int> codes(n, -1);
  for (std::size_t i = 0; i < n; ++i) {
    const char32_t c = line.chars[i];
    if (!IsIranSystemLetter(c)) {
      // -1 for joiners and bidi controls
      codes[i] = ZwnjNeedsAByte(line.chars, i) ? kNoBreakSpaceByte : IranSystemByte(c);
      continue;
    }
    const FriBidiArabicProp joins = line.joining[i];
    const bool back = joins & FRIBIDI_JOINS_PRECEDING_MASK(line.levels[i]);
    const bool forward = joins & FRIBIDI_JOINS_FOLLOWING_MASK(line.levels[i]);
    if (c == kLam && forward) {
      std::size_t j = i + 1;
      while (j < n && FRIBIDI_IS_JOIN_SKIPPED(line.joining[j])) ++j;
      if (j < n && line.chars[j] == kAlef) {
        codes[i] = kLamAlefByte;
        i = j;  // the alef is part of the ligature
        continue;
      }
    }
    codes[i] = LetterByte(c, PositionOf(back, forward));
  }
  return codes;
}

}  // namespace

std::string EncodeIranSystem(std::string_view utf8) {
  const std::u32string text = ApplyFallbacks(DecodeUtf8(utf8), true);
  if (text.empty()) return {};
  ResolvedLine line = Resolve(text);
  const std::vector<int> codes = CodesInLogicalOrder(line);

  const auto n = static_cast<FriBidiStrIndex>(text.size());
  std::vector<FriBidiStrIndex> map(n);
  for (FriBidiStrIndex i = 0; i < n; ++i) map[i] = i;
  if (!fribidi_reorder_line(0, line.types.data(), n, 0, line.direction, line.levels.data(), nullptr,
                            map.data()))
    throw std::bad_alloc();

  std::string out;
  out.reserve(text.size());
  for (FriBidiStrIndex v = 0; v < n; ++v)
    if (codes[map[v]] >= 0) out += static_cast<char>(codes[map[v]]);
  return out;
}

}  // namespace velnor
