/*
 * Answers joining questions from FriBidi's joining type of each character, and turns a wanted pair
 * of joins into the shortest joiner string giving it.
 */
#include "text/joining.h"

#include <fribidi.h>

namespace velnor {

bool CanJoinForward(char32_t c) {
  if (c == 0) return false;
  const FriBidiJoiningType t = fribidi_get_joining_type(c);
  return t == FRIBIDI_JOINING_TYPE_D || t == FRIBIDI_JOINING_TYPE_C || t == FRIBIDI_JOINING_TYPE_L;
}

bool CanJoinBack(char32_t c) {
  if (c == 0) return false;
  const FriBidiJoiningType t = fribidi_get_joining_type(c);
  return t == FRIBIDI_JOINING_TYPE_D || t == FRIBIDI_JOINING_TYPE_C || t == FRIBIDI_JOINING_TYPE_R;
}

std::u32string_view JoinerCluster(char32_t before, char32_t after, bool before_joins,
                                  bool after_joins) {
  const bool forward_possible = CanJoinForward(before);
  const bool back_possible = CanJoinBack(after);
  before_joins = before_joins && forward_possible;
  after_joins = after_joins && back_possible;
  const bool natural = forward_possible && back_possible;
  // Past this test, two false flags mean both sides could join, so one ZWNJ breaks both.
  if (before_joins == natural && after_joins == natural) return {};
  if (!before_joins && !after_joins) return U"\u200C";
  // Exactly one flag is true here. Beh before alef with only beh joining gives ZWJ then ZWNJ: beh
  // joins the ZWJ, and the ZWNJ shields alef.
  if (before_joins) return back_possible ? U"\u200D\u200C" : U"\u200D";
  return forward_possible ? U"\u200C\u200D" : U"\u200D";
}

}  // namespace velnor
