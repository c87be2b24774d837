// Where the running instance of the program is registered on the desktop.
#pragma once

#include <functional>

namespace velnor {

class InstanceRegistry {
 public:
  virtual ~InstanceRegistry() = default;

  // Registers this process as the desktop's instance if none is, in one
  // step that no other start can come between.  False when another holds it.
  virtual bool TryClaim() = 0;

  // Asks the registered instance to come forward.  False when there is none
  // any more (it ended after TryClaim found it).
  virtual bool AskHolderToComeForward() = 0;

  // Run, once claimed, each time another start asks us to come forward.
  std::function<void()> on_come_forward;
};

}  // namespace velnor
