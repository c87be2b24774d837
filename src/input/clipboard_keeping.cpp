#include "input/clipboard_keeping.h"

#include <algorithm>
#include <iterator>

namespace velnor {

using namespace clipboard_format;

std::vector<KeptFormat> FormatsToKeep(const std::vector<std::uint32_t>& offered) {
  const auto position = [&](std::uint32_t id) {
    return std::find(offered.begin(), offered.end(), id) - offered.begin();
  };
  const auto has = [&](std::uint32_t id) { return position(id) < std::ssize(offered); };
  std::vector<KeptFormat> kept;
  for (const std::uint32_t id : offered) {
    if (std::any_of(kept.begin(), kept.end(), [id](const KeptFormat& k) { return k.id == id; }))
      continue;
    switch (id) {
      case kBitmap:
        // Windows makes the bitmap again from the device-independent one.
        if (!has(kDib) && !has(kDibV5)) kept.push_back({id, FormatCopy::kBitmap});
        break;
      case kDisplayBitmap:
        kept.push_back({id, FormatCopy::kBitmap});
        break;
      case kEnhancedMetafile:
        if (!has(kMetafilePicture) || position(kMetafilePicture) > position(id))
          kept.push_back({id, FormatCopy::kEnhancedMetafile});
        break;
      case kMetafilePicture:
        if (!has(kEnhancedMetafile) || position(kEnhancedMetafile) > position(id))
          kept.push_back({id, FormatCopy::kMetafilePicture});
        break;
      case kDisplayEnhancedMetafile:
        kept.push_back({id, FormatCopy::kEnhancedMetafile});
        break;
      case kDisplayMetafilePicture:
        kept.push_back({id, FormatCopy::kMetafilePicture});
        break;
      case kPalette:
        kept.push_back({id, FormatCopy::kPalette});
        break;
      case kOwnerDisplay:
        break;
      default:
        if ((id >= kPrivateFirst && id <= kPrivateLast) ||
            (id >= kGdiObjectFirst && id <= kGdiObjectLast))
          break;
        kept.push_back({id, FormatCopy::kMemory});
    }
  }
  return kept;
}

KeepingVerdict DecideKeeping(bool opened, OwnerAnswer owner) {
  if (!opened)
    return {false, "Another program holds the clipboard: the selected word was not copied"};
  if (owner == OwnerAnswer::kSilent)
    return {false,
            "The program that owns the clipboard does not answer: the selected word was not "
            "copied, to keep the clipboard"};
  return {true, ""};
}

std::optional<int> RestoreRetryDelayMs(int retries_done) {
  static constexpr int kDelaysMs[] = {25, 50, 100, 200, 400, 500, 725};
  if (retries_done < 0 || retries_done >= std::ssize(kDelaysMs)) return std::nullopt;
  return kDelaysMs[retries_done];
}

LateCopyWatch::Verdict LateCopyWatch::Look(std::uint32_t sequence, Text text,
                                           std::int64_t now_ms) {
  if (sequence != sequence_) {
    if (text == Text::kOther) return Verdict::kRestoreAgain;
    if (text == Text::kNone) return Verdict::kDone;
    sequence_ = sequence;
  }
  return now_ms - started_ms_ >= kWatchMs ? Verdict::kDone : Verdict::kKeepWatching;
}

}  // namespace velnor
