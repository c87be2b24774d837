// Where the running instance of the program is registered on the desktop,
// and how a later start hands it a request.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace velnor {

// The longest request any registry carries, in bytes: far more than a word
// and two tokens need, small enough that no sender makes us hold much.  A
// longer one is refused before it is read or copied.
inline constexpr std::size_t kMaxRequestBytes = 16 * 1024;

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

  // Why no start can claim the registration nor ask its holder, once
  // TryClaim has failed for a reason the user must fix (a file in the way):
  // one line that names it.  Empty while another simply holds it.
  virtual std::string Fault() const { return {}; }

  // Run, once claimed, with each request another start hands over.
  std::function<void(const std::string& request)> on_request;
};

}  // namespace velnor
