// DecodeIranSystem: Iran System bytes in visual order to logical Unicode.
//
// A right-to-left line is stored reversed, except that each left-to-right
// run (Latin words, numbers) keeps its own order.  Reading it back means
// reversing the line and turning each such run round again.  Latin letters
// and digits are always in those runs and Persian letters never; only the
// neutrals between them (spaces, signs, brackets) are open to doubt, so each
// stretch of neutrals is tried in the likely readings first and the first
// reading that encodes back to the stored bytes wins; readings that leave a
// bracket unpaired are tried only when no other fits.
#include <fribidi.h>

#include <algorithm>
#include <vector>

#include "text/iran_system_code_lookup.h"
#include "text/iran_system_codec.h"
#include "text/joining.h"
#include "text/utf8.h"

namespace velnor {
namespace {

// The readings tried for a line are bounded so that decoding costs time in
// proportion to its length, whatever its bytes: each reading is built and
// encoded again, at a cost that grows with the line, so a long line gets
// few.  Real text reads right at its first reading (every line of the
// English-Persian data set does); short lines whose left-to-right parts can
// be read several ways still get up to 256.  When none of those tried
// encodes back, the first one is kept, so a line that gets one reading is
// not encoded again at all.
constexpr std::size_t kReadingWork = 256;  // bytes of line per decoding, roughly
constexpr std::size_t kMaxReadings = 256;

std::size_t ReadingsFor(std::size_t length) {
  return std::clamp<std::size_t>(kReadingWork / std::max<std::size_t>(length, 1), 1,
                                 kMaxReadings);
}

enum class Direction : std::uint8_t { kRightToLeft, kLeftToRight, kNeutral };

Direction DirectionOf(unsigned char byte) {
  const FriBidiCharType t = fribidi_get_bidi_type(kIranSystemCodePage[byte].base);
  if (t == FRIBIDI_TYPE_AL || t == FRIBIDI_TYPE_RTL) return Direction::kRightToLeft;
  if (t == FRIBIDI_TYPE_LTR || t == FRIBIDI_TYPE_EN || t == FRIBIDI_TYPE_AN)
    return Direction::kLeftToRight;
  return Direction::kNeutral;
}

// A stretch of neutrals in the reversed line and the ways it may be read:
// `left` of its bytes belong to the left-to-right run before it, `right` to
// the run after it, the rest read right to left.
struct Stretch {
  std::size_t begin, end;
  std::vector<std::pair<std::size_t, std::size_t>> readings;
};

// At most `limit` readings a stretch: no more are ever tried in all.
std::vector<Stretch> NeutralStretches(const std::vector<Direction>& dirs, std::size_t limit) {
  std::vector<Stretch> stretches;
  const std::size_t n = dirs.size();
  for (std::size_t i = 0; i < n;) {
    if (dirs[i] != Direction::kNeutral) {
      ++i;
      continue;
    }
    Stretch s{i, i, {}};
    while (s.end < n && dirs[s.end] == Direction::kNeutral) ++s.end;
    i = s.end;
    const std::size_t len = s.end - s.begin;
    const bool ltr_before = s.begin > 0 && dirs[s.begin - 1] == Direction::kLeftToRight;
    const bool ltr_after = s.end < n && dirs[s.end] == Direction::kLeftToRight;
    if (ltr_before && ltr_after) {
      s.readings.push_back({len, 0});  // one run: "Ctrl+F12", "Windows XP"
      s.readings.push_back({0, 0});    // two runs: "12 34" between Persian words
      for (std::size_t t = 1; t < len && s.readings.size() < limit; ++t)
        for (std::size_t k = 0; k <= t && s.readings.size() < limit; ++k)
          s.readings.push_back({k, t - k});
    } else if (ltr_before || ltr_after) {
      for (std::size_t k = 0; k <= len && k < limit; ++k)
        s.readings.push_back(ltr_before ? std::pair{k, std::size_t{0}}
                                        : std::pair{std::size_t{0}, k});
    } else {
      continue;  // between Persian letters or the line's ends: right to left
    }
    stretches.push_back(std::move(s));
  }
  return stretches;
}

// One byte of the logical line, mirrored when it reads right to left.
struct LogicalByte {
  unsigned char byte;
  bool mirrored;
};

// The bytes of `reversed` in reading order for one choice of readings.
std::vector<LogicalByte> Reading(const std::string& reversed, std::vector<bool> ltr,
                                 const std::vector<Stretch>& stretches,
                                 const std::vector<std::size_t>& choice) {
  for (std::size_t s = 0; s < stretches.size(); ++s) {
    const Stretch& st = stretches[s];
    const auto [left, right] = st.readings[choice[s]];
    for (std::size_t i = st.begin; i < st.begin + left; ++i) ltr[i] = true;
    for (std::size_t i = st.end - right; i < st.end; ++i) ltr[i] = true;
  }
  std::vector<LogicalByte> out;
  out.reserve(reversed.size());
  for (std::size_t i = 0; i < reversed.size();) {
    if (!ltr[i]) {
      out.push_back({static_cast<unsigned char>(reversed[i]), true});
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < reversed.size() && ltr[end]) ++end;
    for (std::size_t k = end; k-- > i;)
      out.push_back({static_cast<unsigned char>(reversed[k]), false});
    i = end;
  }
  return out;
}

// Unicode for bytes in reading order, with the joiners that keep each
// letter's stored joining.
std::u32string ToUnicode(const std::vector<LogicalByte>& bytes) {
  std::u32string out;
  out.reserve(bytes.size() + 8);
  char32_t before = 0;
  Joins before_forward = Joins::kNo;
  for (std::size_t i = 0;; ++i) {
    char32_t first = 0, second = 0;
    StoredJoining stored{Joins::kNo, Joins::kNo};
    if (i < bytes.size()) {
      const IranSystemCode& code = kIranSystemCodePage[bytes[i].byte];
      first = code.base;
      second = code.base2;
      if (bytes[i].mirrored) {
        FriBidiChar m;
        if (fribidi_get_mirror_char(first, &m)) first = m;
      }
      stored = StoredJoiningOf(bytes[i].byte);
    }
    const bool forward_possible = CanJoinForward(before);
    const bool back_possible = CanJoinBack(first);
    const bool before_joins =
        forward_possible &&
        (before_forward == Joins::kYes ||
         (before_forward == Joins::kUnknown && back_possible && stored.back != Joins::kNo));
    const bool after_joins =
        back_possible &&
        (stored.back == Joins::kYes ||
         (stored.back == Joins::kUnknown && forward_possible && before_forward != Joins::kNo));
    out += JoinerCluster(before, first, before_joins, after_joins);
    if (i == bytes.size()) break;
    out += first;
    if (second != 0) out += second;
    before = second != 0 ? second : first;
    before_forward = stored.forward;
  }
  // The encoder writes a ZWNJ after tah or zah, whose codes cannot show it,
  // as a no-break space.
  for (std::size_t i = 1; i + 1 < out.size(); ++i)
    if (out[i] == 0x00A0 && (out[i - 1] == 0x0637 || out[i - 1] == 0x0638) && CanJoinBack(out[i + 1]))
      out[i] = 0x200C;
  return out;
}

// Calls `visit` with `choice` set to each combination of readings whose
// ranks add up to `rank`, until it returns true; then returns true.
// `room[s]` is the most rank the stretches from s on can take: a branch that
// cannot reach `rank` is never entered, so every branch taken ends in a
// combination and the walk costs no more than the combinations visited
// times the number of stretches.
template <typename Visit>
bool ForEachChoice(const std::vector<Stretch>& stretches, const std::vector<std::size_t>& room,
                   std::size_t s, std::size_t rank, std::vector<std::size_t>& choice,
                   Visit&& visit) {
  if (s == stretches.size()) return rank == 0 && visit();
  const std::size_t options = stretches[s].readings.size();
  const std::size_t rest = room[s + 1];
  for (std::size_t k = rank > rest ? rank - rest : 0; k < options && k <= rank; ++k) {
    choice[s] = k;
    if (ForEachChoice(stretches, room, s + 1, rank - k, choice, visit)) return true;
  }
  choice[s] = 0;
  return false;
}

// Brackets without a partner, a sign of a wrong reading.
int UnpairedBrackets(std::u32string_view text) {
  std::u32string open;
  int unpaired = 0;
  for (char32_t c : text) {
    if (c == U'(' || c == U'[' || c == U'{') {
      open += c;
    } else if (c == U')' || c == U']' || c == U'}') {
      const char32_t partner = c == U')' ? U'(' : c == U']' ? U'[' : U'{';
      if (!open.empty() && open.back() == partner) {
        open.pop_back();
      } else {
        ++unpaired;
      }
    }
  }
  return unpaired + static_cast<int>(open.size());
}

}  // namespace

std::string DecodeIranSystem(std::string_view visual) {
  const std::size_t n = visual.size();
  std::vector<Direction> dirs(n);
  bool right_to_left = false;
  for (std::size_t i = 0; i < n; ++i) {
    // Reversed: index i holds the i-th byte from the right.
    dirs[i] = DirectionOf(static_cast<unsigned char>(visual[n - 1 - i]));
    right_to_left = right_to_left || dirs[i] == Direction::kRightToLeft;
  }
  if (!right_to_left) {
    std::vector<LogicalByte> bytes;
    for (char c : visual) bytes.push_back({static_cast<unsigned char>(c), false});
    return EncodeUtf8(ToUnicode(bytes));
  }

  const std::string reversed(visual.rbegin(), visual.rend());
  std::vector<bool> ltr(n);
  for (std::size_t i = 0; i < n; ++i) ltr[i] = dirs[i] == Direction::kLeftToRight;
  const std::size_t max_readings = ReadingsFor(n);
  const std::vector<Stretch> stretches = NeutralStretches(dirs, max_readings);

  // Readings that stray least from the likely one come first (by the sum of
  // the choices' ranks), up to a bound.  Where several encode back to the
  // stored bytes, those with balanced brackets win: "x (y) z" rather than
  // "(x (y z"; so the unbalanced ones are only tried once none other fits.
  std::string found, first;
  std::vector<std::pair<int, std::u32string>> unbalanced;
  std::size_t tried = 0;
  std::vector<std::size_t> room(stretches.size() + 1, 0);
  for (std::size_t s = stretches.size(); s-- > 0;)
    room[s] = room[s + 1] + stretches[s].readings.size() - 1;
  const std::size_t max_rank = room[0];
  std::vector<std::size_t> choice(stretches.size(), 0);
  for (std::size_t rank = 0; rank <= max_rank && found.empty() && tried < max_readings; ++rank) {
    ForEachChoice(stretches, room, 0, rank, choice, [&] {
      std::u32string text = ToUnicode(Reading(reversed, ltr, stretches, choice));
      std::string utf8 = EncodeUtf8(text);
      if (tried++ == 0) first = utf8;
      if (max_readings == 1) return true;  // nothing to choose between
      const int unpaired = UnpairedBrackets(text);
      if (unpaired > 0) {
        unbalanced.emplace_back(unpaired, std::move(text));
      } else if (stretches.empty() || EncodeIranSystem(utf8) == visual) {
        found = std::move(utf8);
      }
      return !found.empty() || tried == max_readings;
    });
  }
  if (!found.empty()) return found;
  std::stable_sort(unbalanced.begin(), unbalanced.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [unpaired, text] : unbalanced) {
    std::string utf8 = EncodeUtf8(text);
    if (EncodeIranSystem(utf8) == visual) return utf8;
  }
  return first;
}

}  // namespace velnor
