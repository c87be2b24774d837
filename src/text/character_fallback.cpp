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

struct StandIn {
  char32_t from;
  std::u32string_view to;
};

// The table of character_fallback.h, one row a character.
constexpr StandIn kStandIns[] = {
    {0x0643, U"ک"},                                                    // Arabic kaf
    {0x064A, U"ی"},       {0x0649, U"ی"},       {0x06CE, U"ی"},        // Arabic yeh and kin
    {0x0623, U"ا"},       {0x0625, U"ا"},       {0x0671, U"ا"},        // alef variants
    {0x0624, U"و"},                                                    // waw with hamza
    {0x0629, U"ه\u200C"}, {0x06C0, U"ه\u200C"}, {0x06D5, U"ه\u200C"},  // right-joining hehs
    {0x06C1, U"ه"},       {0x06BE, U"ه"},                              // dual-joining hehs
    {0x061B, U";"},       {0x066A, U"%"},       {0x066B, U"."},       {0x066C, U","},
    {0x06D4, U"."},       {0x00AB, U"\""},      {0x00BB, U"\""},      {0x201C, U"\""},
    {0x201D, U"\""},      {0x201E, U"\""},      {0x201F, U"\""},      {0x2018, U"'"},
    {0x2019, U"'"},       {0x201A, U"'"},       {0x201B, U"'"},       {0x2039, U"'"},
    {0x203A, U"'"},       {0x2010, U"-"},       {0x2011, U"-"},       {0x2012, U"-"},
    {0x2013, U"-"},       {0x2014, U"-"},       {0x2015, U"-"},       {0x2212, U"-"},
    {0x2026, U"..."},     {0x202F, U"\u00A0"},  {0x205F, U" "},       {0x3000, U" "},
};

std::u32string_view StandInFor(char32_t c) {
  if (c >= 0x0660 && c <= 0x0669) return kPersianDigits.substr(c - 0x0660, 1);
  if (c >= 0x2000 && c <= 0x200A) return U" ";
  for (const StandIn& s : kStandIns)
    if (s.from == c) return s.to;
  return {};
}

}  // namespace

CharacterTreatment TreatmentOf(char32_t c) {
  if (HasIranSystemCode(c)) return {CharacterRole::kCoded, {}};
  if (c == kZwnj || c == kZwj) return {CharacterRole::kJoiner, {}};
  if (IsBidiControl(c)) return {CharacterRole::kBidiControl, {}};
  // A vowel mark changes how a word reads ("اِ" is not "ا"), so it is left out
  // as a stand-in would be: reported, and refused where stand-ins are.
  if (IsVowelMark(c)) return {CharacterRole::kSubstituted, {}};
  if (IsInvisible(c)) return {CharacterRole::kDropped, {}};
  const std::u32string_view stand_in = StandInFor(c);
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
