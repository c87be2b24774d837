// What the window says when a hot key's capture could not work, instead of
// silently looking the earlier word up again, and what the next press does
// about a program our keys cannot reach.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace velnor {

inline constexpr const char* kNothingSelectedNotice = "nothing was selected";
inline constexpr const char* kCopyByHandNotice =
    "The program in front runs as administrator: copy the word and press the hot key again";

// Windows drops keys sent into a process of higher integrity than ours
// without a word.  `theirs` is the program in front's integrity level (its
// mandatory label's last part), nullopt when its process or token could not
// be opened and asked, itself the sign of a process above us; `ours` our
// own, nullopt when unknown (then nothing is assumed).
bool OutOfReachOfOurKeys(std::optional<std::uint32_t> theirs, std::optional<std::uint32_t> ours);

// How a capture ended, as far as the window has to say something about it.
enum class CaptureOutcome {
  kWord,         // text came, or no capture was tried
  kNothingCame,  // the copy keys were typed and no text came back
  kOutOfReach,   // the program in front could not be typed into
};

// The words the window says for `outcome`; empty for a word.
std::string CaptureNoticeText(CaptureOutcome outcome);

// A program out of reach: the first press says to copy the word; a later
// press over such a program reads the clipboard, once it changed since.
class CopyByHand {
 public:
  // Whether this press, the clipboard's sequence number being `sequence`,
  // should take the clipboard's text as the word.
  bool ClipboardCopied(std::uint32_t sequence) const { return told_ && sequence != told_at_; }
  // The notice was given with the clipboard at `sequence`.
  void Told(std::uint32_t sequence) {
    told_ = true;
    told_at_ = sequence;
  }

 private:
  bool told_ = false;
  std::uint32_t told_at_ = 0;
};

}  // namespace velnor
