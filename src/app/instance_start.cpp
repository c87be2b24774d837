#include "app/instance_start.h"

namespace velnor {
namespace {

// A holder ending just as we ask is rare; three in a row means something
// else is wrong.
constexpr int kAttempts = 3;

}  // namespace

InstanceStart SettleInstance(InstanceRegistry& registry, const std::string& request) {
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    if (registry.TryClaim()) return InstanceStart::kPrimary;
    if (!registry.Fault().empty()) return InstanceStart::kUnusable;
    switch (registry.HandOver(request)) {
      case HandOverResult::kAnswered:
        return InstanceStart::kForwarded;
      case HandOverResult::kNoAnswer:
        return InstanceStart::kNoAnswer;
      case HandOverResult::kNoHolder:
        break;
    }
  }
  return InstanceStart::kNoAnswer;
}

}  // namespace velnor
