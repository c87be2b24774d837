// What keeping the user's clipboard across a capture decides, apart from
// the system calls: which formats are kept and how, when a restore that
// failed is tried again, and when a copy that lands late is undone.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velnor {

// The standard clipboard formats' numbers, which every Windows shares.
namespace clipboard_format {
constexpr std::uint32_t kText = 1, kBitmap = 2, kMetafilePicture = 3, kOemText = 7, kDib = 8,
                        kPalette = 9, kUnicodeText = 13, kEnhancedMetafile = 14, kDibV5 = 17,
                        kOwnerDisplay = 0x80, kDisplayText = 0x81, kDisplayBitmap = 0x82,
                        kDisplayMetafilePicture = 0x83, kDisplayEnhancedMetafile = 0x8E,
                        kPrivateFirst = 0x200, kPrivateLast = 0x2FF, kGdiObjectFirst = 0x300,
                        kGdiObjectLast = 0x3FF;
}  // namespace clipboard_format

// How a format's data is copied: memory byte for byte, or a GDI object
// through its own copying call.
enum class FormatCopy { kMemory, kEnhancedMetafile, kMetafilePicture, kBitmap, kPalette };

struct KeptFormat {
  std::uint32_t id = 0;
  FormatCopy copy = FormatCopy::kMemory;
  bool operator==(const KeptFormat&) const = default;
};

// The formats of `offered` (in the clipboard's order) worth keeping, and
// how.  Left out: what only its owner can draw or free (owner display,
// private and GDI-object ranges), a CF_BITMAP beside a device-independent
// bitmap, and of the two metafile formats the one listed second, which
// Windows derives from the first and derives again once that is back.
std::vector<KeptFormat> FormatsToKeep(const std::vector<std::uint32_t>& offered);

// Whether the clipboard's owner answered a message within a short wait;
// kNone when no window owns the clipboard.  A format the owner renders
// only when asked (delayed rendering) blocks whoever asks for as long as
// the owner does not answer, with the clipboard open the whole time.
enum class OwnerAnswer { kNone, kAnswered, kSilent };

// Whether a capture may go through the clipboard: only when what it holds
// can be kept first.  `opened` says whether the clipboard could be opened
// to list and read its formats.
struct KeepingVerdict {
  bool keep = false;
  std::string notice;  // why the clipboard is left alone; empty when kept
};
KeepingVerdict DecideKeeping(bool opened, OwnerAnswer owner);

// The waits, in milliseconds, before each further try of a restore that
// found the clipboard held: growing, about 2 s in all; nothing once they
// are used up (the copy is kept for the next capture's restore).
std::optional<int> RestoreRetryDelayMs(int retries_done);

// After a capture that brought no text, a copy the program in front makes
// late (after the copy keys' wait) would replace the clipboard just put
// back: for a moment the clipboard's sequence number is watched, and a new
// text on it is undone once.  The text put back, set again (a clipboard
// manager's doing), is no copy.
class LateCopyWatch {
 public:
  static constexpr int kWatchMs = 1500;
  static constexpr int kLookEveryMs = 50;
  enum class Verdict { kKeepWatching, kRestoreAgain, kDone };
  // What the clipboard holds at a look.  Anything but text (a picture the
  // user copied) is the user's own.
  enum class Text { kNone, kOurs, kOther };

  // The restore succeeded at `now_ms`, leaving `sequence`.
  LateCopyWatch(std::uint32_t sequence, std::int64_t now_ms)
      : sequence_(sequence), started_ms_(now_ms) {}
  // A look at the clipboard: its sequence number and what text it holds.
  Verdict Look(std::uint32_t sequence, Text text, std::int64_t now_ms);
  // Whether the clipboard changed since the last look.
  bool Changed(std::uint32_t sequence) const { return sequence != sequence_; }

 private:
  std::uint32_t sequence_;
  std::int64_t started_ms_;
};

}  // namespace velnor
