// The desktop's instance registered in the user's runtime folder, for a
// session with neither an X server nor a D-Bus session bus.  The instance
// holds a lock on `instance.lock` in a folder of our own under
// XDG_RUNTIME_DIR (the kernel drops the lock when the process ends, however
// it ends) and listens on `instance.sock` beside it.  The folder must be a
// real folder of ours that only we may enter; links are not followed, and
// both ends check that the other runs as the same user.
#pragma once

#include <memory>
#include <string>

#include "platform/instance_registry.h"

namespace velnor {

class SocketInstanceRegistry final : public InstanceRegistry {
 public:
  // Makes or checks `runtime_dir`/`folder_name`.  Null, with `problem` set to
  // one line saying why, when the runtime folder is unusable.
  static std::unique_ptr<SocketInstanceRegistry> Open(const std::string& runtime_dir,
                                                      const std::string& folder_name,
                                                      std::string& problem);
  ~SocketInstanceRegistry() override;

  bool TryClaim() override;
  HandOverResult HandOver(const std::string& request) override;

  // The listening socket, to watch for requests once claimed; -1 before.
  int FileDescriptor() const { return listener_; }
  // Accepts and answers the requests waiting, each running on_request.
  void ProcessEvents();

  void SetAnswerTimeout(int milliseconds) { answer_timeout_ms_ = milliseconds; }

 private:
  explicit SocketInstanceRegistry(std::string folder);
  bool HolderIsAlive() const;

  std::string folder_;
  int lock_ = -1;
  int listener_ = -1;
  int answer_timeout_ms_ = 3000;
};

}  // namespace velnor
