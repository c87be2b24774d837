// A meaning's senses, one a line in the dictionaries people have, joined into
// the one line an entry holds.
#pragma once

#include <string>
#include <string_view>

namespace velnor {

// The sense separator of a stored meaning: an Arabic semicolon and a space.
inline constexpr std::string_view kSenseSeparator = "\u061B ";

// Each non-empty line of `text` is a sense: its blanks at both ends and a
// leading enumeration ("1.", "2)", "a)", "-", "*", "•") go, control
// characters inside become spaces, runs of blanks become one space.  The
// senses are joined with kSenseSeparator, a sense repeated verbatim kept once.
// Joining stops once the text is longer than `enough` bytes, for a caller
// that keeps no more.
std::string JoinSenses(std::string_view text, std::size_t enough = std::string_view::npos);

// Drops pronunciations written between slashes or square brackets
// ("/ˈwɔːtə/", "[wɔːtə]") as dictd dictionaries give them: one word
// without blanks between the marks, on one line.
std::string WithoutPronunciation(std::string_view text);

}  // namespace velnor
