// How a start of the program settles who runs: the first start on a desktop
// runs, every later one hands over to it and ends.
#pragma once

#include "platform/instance_registry.h"

namespace velnor {

enum class InstanceStart {
  kPrimary,    // this process is the desktop's instance: run
  kForwarded,  // the running instance was asked to come forward: end, status 0
  kNoAnswer,   // the registry kept changing hands: end with a message, status 1
};

// Claims the registry, or else asks its holder to come forward.  A holder
// that ends between the two steps frees the registry, so the claim is tried
// again, a few times.
InstanceStart SettleInstance(InstanceRegistry& registry);

}  // namespace velnor
