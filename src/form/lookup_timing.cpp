#include "form/lookup_timing.h"

#include <cstdio>
#include <cstdlib>

namespace velnor {
namespace {

using Clock = std::chrono::steady_clock;

bool Enabled() {
  static const bool enabled = std::getenv("VELNOR_TIMING") != nullptr;
  return enabled;
}

std::optional<Clock::time_point> StartIfEnabled() {
  if (!Enabled()) return std::nullopt;
  return Clock::now();
}

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

LookupTiming::LookupTiming() : start_(StartIfEnabled()) {}

LookupTiming::~LookupTiming() {
  if (!start_) return;
  std::fprintf(stderr, "velnor: enter-to-drawn %.3f ms\n", MillisecondsSince(*start_));
}

HotKeyTiming::HotKeyTiming() : start_(StartIfEnabled()) {}

HotKeyTiming::~HotKeyTiming() {
  if (!start_ || route_ == nullptr) return;
  std::fprintf(stderr, "velnor: hotkey-to-drawn %.3f ms via %s\n", MillisecondsSince(*start_),
               route_);
  // The wall clock too, so that a bench can time from the key's press in the
  // compositor, a forwarding start included.
  const auto since_epoch = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::system_clock::now().time_since_epoch());
  std::fprintf(stderr, "velnor: drawn-at %lld.%06lld\n",
               static_cast<long long>(since_epoch.count() / 1000000),
               static_cast<long long>(since_epoch.count() % 1000000));
}

}  // namespace velnor
