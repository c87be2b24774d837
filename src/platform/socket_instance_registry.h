// The desktop's instance registered in the user's runtime folder, for a
// session with neither an X server nor a D-Bus session bus.  The instance
// holds a lock on `instance.lock` in a folder of our own under
// XDG_RUNTIME_DIR (the kernel drops the lock when the process ends, however
// it ends) and listens on `instance.sock` beside it.  The folder must be a
// real folder of ours that only we may enter; links are not followed, and
// both ends check that the other runs as the same user.
//
// The instance reads its connections without ever waiting on one: a client
// that connects and writes slowly, or nothing, holds a slot for at most
// kConnectionLifetimeMs, at most kMaxConnections are open at once (the
// oldest goes when another comes), and none may send more than
// kMaxRequestBytes.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/instance_registry.h"

namespace velnor {

class SocketInstanceRegistry final : public InstanceRegistry {
 public:
  static constexpr int kMaxConnections = 16;
  static constexpr int kConnectionLifetimeMs = 500;

  // Makes or checks `runtime_dir`/`folder_name`.  Null, with `problem` set to
  // one line saying why, when the runtime folder is unusable.
  static std::unique_ptr<SocketInstanceRegistry> Open(const std::string& runtime_dir,
                                                      const std::string& folder_name,
                                                      std::string& problem);
  ~SocketInstanceRegistry() override;

  bool TryClaim() override;
  HandOverResult HandOver(const std::string& request) override;
  std::string Fault() const override { return fault_; }

  // One descriptor to watch for reading once claimed (-1 before): it is
  // ready whenever a connection comes, a request's bytes arrive or a slow
  // client's time is up.
  int FileDescriptor() const { return events_; }
  // Does what is ready, without waiting: accepts, reads, answers each whole
  // request (running on_request) and closes what has had its time.
  void ProcessEvents();

  void SetAnswerTimeout(int milliseconds) { answer_timeout_ms_ = milliseconds; }

 private:
  struct Connection {
    int fd;
    std::chrono::steady_clock::time_point deadline;
    std::string bytes;  // the 4-byte length, then the request as it comes
  };

  explicit SocketInstanceRegistry(std::string folder);
  bool HolderIsAlive() const;
  bool Listen();
  void Accept();
  // Reads what has come: true while the request is not yet whole, false
  // once the connection is done with (answered, refused or broken).
  bool ReadAvailable(Connection& connection);
  void Close(std::size_t index);
  void CloseExpired();
  void ArmTimer();

  std::string folder_;
  std::string fault_;
  int lock_ = -1;
  int listener_ = -1;
  int events_ = -1;  // epoll: the listener, the connections and the timer
  int timer_ = -1;
  std::vector<Connection> connections_;  // oldest first
  int answer_timeout_ms_ = 3000;
};

}  // namespace velnor
