#include "app/instance_start.h"

namespace velnor {
namespace {

// A holder ending just as we ask is rare; three in a row means something
// else is wrong.
constexpr int kAttempts = 3;

}  // namespace

InstanceStart SettleInstance(InstanceRegistry& registry) {
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    if (registry.TryClaim()) return InstanceStart::kPrimary;
    if (registry.AskHolderToComeForward()) return InstanceStart::kForwarded;
  }
  return InstanceStart::kNoAnswer;
}

}  // namespace velnor
