#include "input/capture_notice.h"

namespace velnor {

bool OutOfReachOfOurKeys(std::optional<std::uint32_t> theirs, std::optional<std::uint32_t> ours) {
  if (!ours) return false;
  return !theirs || *theirs > *ours;
}

std::string CaptureNoticeText(CaptureOutcome outcome) {
  switch (outcome) {
    case CaptureOutcome::kNothingCame:
      return kNothingSelectedNotice;
    case CaptureOutcome::kOutOfReach:
      return kCopyByHandNotice;
    case CaptureOutcome::kWord:
      break;
  }
  return {};
}

}  // namespace velnor
