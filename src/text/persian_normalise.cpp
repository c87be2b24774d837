// NormalisePersian: the Unicode text that the code page can carry.
#include "text/character_fallback.h"
#include "text/iran_system_codec.h"
#include "text/joining.h"
#include "text/utf8.h"

namespace velnor {
namespace {

constexpr char32_t kYehWithHamza = 0x0626;
constexpr char32_t kFarsiYeh = 0x06CC;

bool IsJoiner(char32_t c) { return c == kZwnj || c == kZwj; }

// Rewrites every run of joiners (empty runs included) in its one spelling.
std::u32string CanonicalJoiners(const std::u32string& text) {
  std::u32string out;
  out.reserve(text.size());
  std::size_t i = 0;
  char32_t before = 0;
  for (;;) {
    const std::size_t run_start = i;
    while (i < text.size() && IsJoiner(text[i])) ++i;
    const char32_t after = i < text.size() ? text[i] : 0;
    const std::u32string_view run(text.data() + run_start, i - run_start);
    // What the joiners (or their absence) make of the two neighbours.
    const bool before_joins =
        CanJoinForward(before) && (run.empty() ? CanJoinBack(after) : run.front() == kZwj);
    const bool after_joins =
        CanJoinBack(after) && (run.empty() ? CanJoinForward(before) : run.back() == kZwj);
    out += JoinerCluster(before, after, before_joins, after_joins);
    if (i == text.size()) break;
    out += text[i];
    before = text[i];
    ++i;
  }
  return out;
}

// Yeh with hamza has codes only for its joined-forward forms.
void YehWhereHamzaCannotStand(std::u32string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != kYehWithHamza) continue;
    const char32_t next = i + 1 < text.size() ? text[i + 1] : 0;
    const bool joins_forward = next == kZwj || (next != kZwnj && CanJoinBack(next));
    if (!joins_forward) text[i] = kFarsiYeh;
  }
}

}  // namespace

std::string NormalisePersian(std::string_view utf8) {
  std::u32string text = CanonicalJoiners(ApplyFallbacks(DecodeUtf8(utf8), false));
  YehWhereHamzaCannotStand(text);
  return EncodeUtf8(text);
}

}  // namespace velnor
