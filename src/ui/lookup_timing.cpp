#include "ui/lookup_timing.h"

#include <QtGlobal>
#include <cstdio>

namespace velnor {
namespace {

bool Enabled() {
  static const bool enabled = qEnvironmentVariableIsSet("VELNOR_TIMING");
  return enabled;
}

}  // namespace

LookupTiming::LookupTiming() {
  if (Enabled()) timer_.start();
}

LookupTiming::~LookupTiming() {
  if (!timer_.isValid()) return;
  std::fprintf(stderr, "velnor: enter-to-drawn %.3f ms\n", timer_.nsecsElapsed() / 1e6);
}

}  // namespace velnor

namespace velnor {

HotKeyTiming::HotKeyTiming() {
  if (Enabled()) timer_.start();
}

HotKeyTiming::~HotKeyTiming() {
  if (!timer_.isValid() || route_ == nullptr) return;
  std::fprintf(stderr, "velnor: hotkey-to-drawn %.3f ms via %s\n", timer_.nsecsElapsed() / 1e6,
               route_);
}

}  // namespace velnor
