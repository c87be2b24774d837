#include "ui/lookup_timing.h"

#include <QtGlobal>
#include <cstdio>
#include <ctime>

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
  // The wall clock too, so that a bench can time from the key's press in the
  // compositor, a forwarding start included.
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::fprintf(stderr, "velnor: drawn-at %lld.%06ld\n", static_cast<long long>(now.tv_sec),
               now.tv_nsec / 1000);
}

}  // namespace velnor
