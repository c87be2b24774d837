// How a start of the program settles who runs: the first start on a desktop
// runs, every later one hands its request over and ends.
#pragma once

#include <string>

#include "platform/instance_registry.h"

namespace velnor {

enum class InstanceStart {
  kPrimary,    // this process is the desktop's instance: run
  kForwarded,  // the running instance took the request: end, status 0
  kNoAnswer,   // the holder did not answer, or holders kept changing: status 1
  kUnusable,   // something in the way keeps every start out (registry.Fault()): status 1
};

// Claims the registry, or else hands `request` to its holder.  A holder
// that ends between the two steps frees the registry, so the claim is tried
// again, a few times; a holder that does not answer is not tried again, nor
// is a registry whose claim failed for a fault of its own.
InstanceStart SettleInstance(InstanceRegistry& registry, const std::string& request);

}  // namespace velnor
