#include "text/character_fallback.h"

#include "text/iran_system_code_lookup.h"
#include "text/text_error.h"
#include "text/utf8.h"

namespace velnor {
namespace {

constexpr std::u32string_view kPersianDigits = U"۰۱۲۳۴۵۶۷۸۹";

bool IsVowelMark(char32_t c) {
  return (c >= 0x064B && c <= 0x065F) || c == 0x0670 || (c >= 0x06D6 && c <= 0x06DC) ||
         (c >= 0x06DF && c <= 0x06E4) || c == 0x06E7 || c == 0x06E8 || (c >= 0x06EA && c <= 0x06ED);
}

bool IsInvisible(char32_t c) { return c == 0x00AD || c == 0x200B || c == 0x2060 || c == 0xFEFF; }

bool IsBidiControl(char32_t c) {
  return c == 0x200E || c == 0x200F || c == 0x061C || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2066 && c <= 0x2069);
}

std::u32string_view StandIn(char32_t c) {
  switch (c) {
    case 0x0643:
      return U"ک";
    case 0x064A:
    case 0x0649:
    case 0x06CE:
      return U"ی";
    case 0x0623:
    case 0x0625:
    case 0x0671:
      return U"ا";
    case 0x0624:
      return U"و";
    case 0x0629:
    case 0x06C0:
    case 0x06D5:
      return U"ه\u200C";
    case 0x06C1:
    case 0x06BE:
      return U"ه";
    case 0x061B:
      return U";";
    case 0x066A:
      return U"%";
    case 0x066B:
    case 0x06D4:
      return U".";
    case 0x066C:
      return U",";
    case 0x00AB:
    case 0x00BB:
    case 0x201C:
    case 0x201D:
    case 0x201E:
    case 0x201F:
      return U"\"";
    case 0x2018:
    case 0x2019:
    case 0x201A:
    case 0x201B:
    case 0x2039:
    case 0x203A:
      return U"'";
    case 0x2010:
    case 0x2011:
    case 0x2012:
    case 0x2013:
    case 0x2014:
    case 0x2015:
    case 0x2212:
      return U"-";
    case 0x2026:
      return U"...";
    case 0x202F:
      return U"\u00A0";
    case 0x205F:
    case 0x3000:
      return U" ";
    default:
      break;
  }
  if (c >= 0x0660 && c <= 0x0669) return kPersianDigits.substr(c - 0x0660, 1);
  if (c >= 0x2000 && c <= 0x200A) return U" ";
  return {};
}

}  // namespace

CharacterTreatment TreatmentOf(char32_t c) {
  if (HasIranSystemCode(c)) return {CharacterRole::kCoded, {}};
  if (c == kZwnj || c == kZwj) return {CharacterRole::kJoiner, {}};
  if (IsBidiControl(c)) return {CharacterRole::kBidiControl, {}};
  if (IsVowelMark(c) || IsInvisible(c)) return {CharacterRole::kDropped, {}};
  const std::u32string_view stand_in = StandIn(c);
  if (!stand_in.empty()) return {CharacterRole::kSubstituted, stand_in};
  return {CharacterRole::kNoCode, {}};
}

std::u32string ApplyFallbacks(std::u32string_view text, bool keep_bidi_controls) {
  std::u32string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    const CharacterTreatment treatment = TreatmentOf(c);
    switch (treatment.role) {
      case CharacterRole::kCoded:
      case CharacterRole::kJoiner:
        out += c;
        break;
      case CharacterRole::kBidiControl:
        if (keep_bidi_controls) out += c;
        break;
      case CharacterRole::kDropped:
        break;
      case CharacterRole::kSubstituted:
        out += treatment.replacement;
        break;
      case CharacterRole::kNoCode:
        throw TextError(TextError::Kind::kNoCode, i + 1, c,
                        DescribeCharacter(c) + " at character " + std::to_string(i + 1) +
                            " has no Iran System code");
    }
  }
  return out;
}

}  // namespace velnor
