// Where the running instance of the program is registered on the desktop,
// and how a later start hands it a request.
#pragma once

#include <functional>
#include <string>

namespace velnor {

enum class HandOverResult {
  kAnswered,  // the registered instance took the request
  kNoHolder,  // there is no registered instance (any more)
  kNoAnswer,  // something holds the registration but did not answer in time
};

class InstanceRegistry {
 public:
  virtual ~InstanceRegistry() = default;

  // Registers this process as the desktop's instance if none is, in one
  // step that no other start can come between.  False when another holds it.
  virtual bool TryClaim() = 0;

  // Hands `request` (bytes the registry does not read) to the registered
  // instance and waits for its answer: only an answer counts as handed over.
  virtual HandOverResult HandOver(const std::string& request) = 0;

  // Run, once claimed, with each request another start hands over.
  std::function<void(const std::string& request)> on_request;
};

}  // namespace velnor
