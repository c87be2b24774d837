// Cursive joining in reading order, as GNU FriBidi classifies characters,
// and the one way of spelling a joining break or a forced join with ZWNJ
// and ZWJ that both the normaliser and the decoder produce.
#pragma once

#include <string_view>

namespace velnor {

// Whether `c` may join the character after it (dual-joining letters and
// join-causing characters such as tatweel and ZWJ), and the one before it
// (dual- and right-joining letters, join-causing characters).  0 stands for
// the edge of the line and joins nothing.
bool CanJoinForward(char32_t c);
bool CanJoinBack(char32_t c);

// The joiners to put between `before` and `after` (either may be 0, the edge
// of the line) so that `before` joins forward exactly when `before_joins`
// and `after` joins back exactly when `after_joins`: nothing where that is
// how they join anyway, ZWNJ to break a join, ZWJ to join towards a
// character that cannot join.  A join the class does not allow is ignored.
std::u32string_view JoinerCluster(char32_t before, char32_t after, bool before_joins,
                                  bool after_joins);

}  // namespace velnor
