/*
 * Lets one process per user hold a claim, and lets other processes pass it a request over a Unix
 * socket. A file lock decides who the holder is and the socket only carries requests, so the lock
 * is taken before the socket is made and given up after it is removed. On the holder's side
 * ProcessEvents drives accepting, reading, expiry and the timer without blocking. On the other
 * side HandOver sends a length and the request, waits for one byte back, and asks the lock whether
 * a silent holder still exists. Connections stay in order of arrival, which eviction, expiry and
 * the timer rely on.
 */
#include "platform/socket_instance_registry.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/timerfd.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <thread>

namespace velnor {
namespace {

using Clock = std::chrono::steady_clock;

constexpr char kAnswer = 'y';
// Both ends must agree on this prefix: HandOver writes the request's size high byte first and
// DeclaredLength reads it back.
constexpr std::size_t kLengthBytes = 4;
// Connections taken in one turn of the event loop, so that a crowd of them
// does not keep the window from its own events.
constexpr int kAcceptsPerTurn = SocketInstanceRegistry::kMaxConnections;
constexpr int kListenBacklog = 64;

// A folder of ours that no one else may enter, not reached through a link.
bool PrivateFolder(const std::string& path, std::string& problem) {
  // An existing entry is accepted here whatever it is; the checks below decide whether it will do.
  // Only the last part of the path is made, so a missing parent is an error.
  if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
    problem = "cannot make " + path + ": " + std::strerror(errno);
    return false;
  }
  struct stat status;
  // lstat looks at the link itself, so a link to a folder fails the S_ISDIR test.
  if (::lstat(path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
    problem = path + " is not a folder";
    return false;
  }
  // No permission bit for group or others may be set: 0700 & 077 is 0 and passes, 0750 & 077 is
  // 050 and is refused.
  if (status.st_uid != ::geteuid() || (status.st_mode & 077) != 0) {
    problem = path + " is not a private folder of this user";
    return false;
  }
  return true;
}

// What stands at `path` in place of a plain file of ours, as one line that
// says what to do; `error` is why it could not be opened, if it could not.
std::string WhatIsInTheWay(const std::string& path, int error) {
  // The link test has to use lstat, since stat would describe the link's target. When the entry
  // turns out to be a plain file of ours, the open error is the only explanation left.
  struct stat status;
  if (::lstat(path.c_str(), &status) != 0)
    return "cannot open " + path + ": " + std::strerror(error);
  if (S_ISLNK(status.st_mode)) return path + " is a symbolic link; remove it";
  if (S_ISDIR(status.st_mode)) return path + " is a folder; remove it";
  if (status.st_uid != ::geteuid()) return path + " belongs to another user; remove it";
  if (!S_ISREG(status.st_mode)) return path + " is not a plain file; remove it";
  return "cannot open " + path + ": " + std::strerror(error);
}

bool SameUser(int socket) {
  // The kernel supplies these credentials, so the peer cannot state a user of its own choosing.
  ucred peer{};
  socklen_t size = sizeof peer;
  return ::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
         peer.uid == ::geteuid();
}

bool SocketAddress(const std::string& path, sockaddr_un& address) {
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  // Equality is refused too, to keep room for the ending zero byte that the copy below includes.
  // With Linux's 108-byte sun_path the longest path is 107 characters.
  if (path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return true;
}

// Waits for `fd` to be ready for `events` until `deadline`.
bool WaitFor(int fd, short events, Clock::time_point deadline) {
  // The cast drops fractions, so less than a millisecond left counts as time up. A hang-up or
  // socket error also makes poll return 1; the read or send that follows then reports it.
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  if (left <= 0) return false;
  pollfd ready{fd, events, 0};
  return ::poll(&ready, 1, static_cast<int>(left)) == 1;
}

bool ReadAll(int fd, char* data, std::size_t size, Clock::time_point deadline) {
  while (size > 0) {
    if (!WaitFor(fd, POLLIN, deadline)) return false;
    const ssize_t got = ::read(fd, data, size);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    // Zero is the end of the stream, which before `size` bytes have come is a failure.
    if (got <= 0) return false;
    data += got;
    size -= static_cast<std::size_t>(got);
  }
  return true;
}

// Sends first and waits only when the socket's buffer is full. Size 0 succeeds at once, so for an
// empty request only the length goes out.
bool WriteAll(int fd, const char* data, std::size_t size, Clock::time_point deadline) {
  while (size > 0) {
    // Without MSG_NOSIGNAL a peer that has closed would end this process with SIGPIPE instead of
    // giving an error.
    const ssize_t put = ::send(fd, data, size, MSG_NOSIGNAL);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0 && errno == EAGAIN) {
      if (!WaitFor(fd, POLLOUT, deadline)) return false;
      continue;
    }
    if (put <= 0) return false;
    data += put;
    size -= static_cast<std::size_t>(put);
  }
  return true;
}

// Needs at least kLengthBytes bytes. They are read as unsigned so that a byte of 0x80 or more is
// not sign-extended over its neighbours; 00 00 01 02 gives 256 + 2 = 258.
std::uint32_t DeclaredLength(const std::string& bytes) {
  const auto byte = [&bytes](std::size_t i) {
    return std::uint32_t{static_cast<unsigned char>(bytes[i])};
  };
  return (byte(0) << 24) | (byte(1) << 16) | (byte(2) << 8) | byte(3);
}

// Level-triggered, as EPOLLET is not set: a descriptor with unread input is reported again on the
// next turn, so nothing is lost when a turn stops early.
bool Watch(int events, int fd) {
  epoll_event event{};
  event.events = EPOLLIN;
  event.data.fd = fd;
  return ::epoll_ctl(events, EPOLL_CTL_ADD, fd, &event) == 0;
}

}  // namespace

std::unique_ptr<SocketInstanceRegistry> SocketInstanceRegistry::Open(const std::string& runtime_dir,
                                                                     const std::string& folder_name,
                                                                     std::string& problem) {
  if (runtime_dir.empty() || runtime_dir[0] != '/') {
    problem = "no runtime folder: XDG_RUNTIME_DIR is not set to an absolute path";
    return nullptr;
  }
  if (!PrivateFolder(runtime_dir, problem)) return nullptr;
  const std::string folder = runtime_dir + "/" + folder_name;
  if (!PrivateFolder(folder, problem)) return nullptr;
  sockaddr_un address;
  // The address is built only to test its length. Listen and HandOver use the same path and rely
  // on this test when they ignore SocketAddress's result. "/instance.sock" takes 14 characters,
  // which leaves 93 of the 107 for the folder.
  if (!SocketAddress(folder + "/instance.sock", address)) {
    problem = folder + " is too long a path for a socket";
    return nullptr;
  }
  return std::unique_ptr<SocketInstanceRegistry>(new SocketInstanceRegistry(folder));
}

SocketInstanceRegistry::SocketInstanceRegistry(std::string folder) : folder_(std::move(folder)) {}

SocketInstanceRegistry::~SocketInstanceRegistry() {
  for (const Connection& connection : connections_) ::close(connection.fd);
  if (timer_ >= 0) ::close(timer_);
  if (events_ >= 0) ::close(events_);
  // The socket file is removed while the lock is still held. Were the lock closed first, a new
  // holder could have made its own socket by then, and this would delete it.
  if (listener_ >= 0) {
    ::unlink((folder_ + "/instance.sock").c_str());
    ::close(listener_);
  }
  if (lock_ >= 0) ::close(lock_);
}

// False with an empty fault_ means the lock was not to be had, normally because another process
// holds it; false with fault_ set means the files are unusable. Calling it again after success
// changes nothing.
bool SocketInstanceRegistry::TryClaim() {
  if (listener_ >= 0) return true;
  fault_.clear();
  const std::string path = folder_ + "/instance.lock";
  // Closed on exec because a flock belongs to the open file, not the process: a started program
  // that inherited it would keep the claim alive after we end. The file itself is left in place on
  // exit, since removing it could let two processes lock two different files of the same name.
  const int lock = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (lock < 0) {
    fault_ = WhatIsInTheWay(path, errno);
    return false;
  }
  // Checks the file that was really opened, which a second look-up of the name would not
  // guarantee.
  struct stat status;
  if (::fstat(lock, &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != ::geteuid()) {
    fault_ = WhatIsInTheWay(path, errno);
    ::close(lock);
    return false;
  }
  if (::flock(lock, LOCK_EX | LOCK_NB) != 0) {
    ::close(lock);
    return false;
  }
  // The lock must be ours before Listen runs, as Listen deletes whatever socket it finds.
  lock_ = lock;
  if (Listen()) return true;
  ::close(lock_);
  // Back to -1, or the destructor would close a number that may by then belong to another file.
  lock_ = -1;
  return false;
}

bool SocketInstanceRegistry::Listen() {
  // Ours now: a socket left by a holder that was killed goes.
  const std::string path = folder_ + "/instance.sock";
  ::unlink(path.c_str());
  sockaddr_un address;
  SocketAddress(path, address);
  // Non-blocking, so that accept4 in Accept reports EAGAIN when the queue is empty instead of
  // stopping the caller.
  const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (listener < 0 ||
      ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener, kListenBacklog) != 0) {
    // The name can still be in use after the unlink above, for instance when it is a folder, which
    // unlink does not remove.
    fault_ = errno == EADDRINUSE ? WhatIsInTheWay(path, errno)
                                 : "cannot listen on " + path + ": " + std::strerror(errno);
    if (listener >= 0) ::close(listener);
    return false;
  }
  events_ = ::epoll_create1(EPOLL_CLOEXEC);
  timer_ = ::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
  if (events_ < 0 || timer_ < 0 || !Watch(events_, listener) || !Watch(events_, timer_)) {
    fault_ = std::string("cannot watch the instance socket: ") + std::strerror(errno);
    if (timer_ >= 0) ::close(timer_);
    if (events_ >= 0) ::close(events_);
    // Reset so that ProcessEvents and the destructor see an unclaimed registry, and a later
    // TryClaim can start afresh.
    timer_ = events_ = -1;
    ::close(listener);
    ::unlink(path.c_str());
    return false;
  }
  // Set last: a listener_ of 0 or more means that everything is in place, which TryClaim's early
  // return and the destructor's unlink depend on.
  listener_ = listener;
  return true;
}

bool SocketInstanceRegistry::HolderIsAlive() const {
  const int lock = ::open((folder_ + "/instance.lock").c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (lock < 0) return false;
  // Tries the lock instead of reading any state. The probe is shared, so several starts probing at
  // once do not take each other for the holder; only an exclusive lock makes it fail with
  // EWOULDBLOCK.
  const bool held = ::flock(lock, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(lock);
  return held;
}

HandOverResult SocketInstanceRegistry::HandOver(const std::string& request) {
  if (request.size() > kMaxRequestBytes) return HandOverResult::kNoAnswer;
  // One deadline covers connecting, writing and waiting for the answer, so retries do not lengthen
  // the whole.
  const auto deadline = Clock::now() + std::chrono::milliseconds(answer_timeout_ms_);
  const std::string path = folder_ + "/instance.sock";
  sockaddr_un address;
  SocketAddress(path, address);
  int connection = -1;
  while (true) {
    struct stat status;
    // Only a socket of ours, never one reached through a link.  Not waited
    // on: a holder whose queue is full is asked again.
    if (::lstat(path.c_str(), &status) == 0 && S_ISSOCK(status.st_mode) &&
        status.st_uid == ::geteuid()) {
      connection = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
      if (connection >= 0 &&
          ::connect(connection, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
        break;
      if (connection >= 0) ::close(connection);
      connection = -1;
    }
    // Nothing listening: the holder has gone, or has locked but not yet
    // started listening, or is busy.
    if (!HolderIsAlive()) return HandOverResult::kNoHolder;
    // Tested after an attempt, so at least one connection is tried however short the timeout.
    if (Clock::now() >= deadline) return HandOverResult::kNoAnswer;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  const std::uint32_t size = static_cast<std::uint32_t>(request.size());
  // High byte first, as DeclaredLength expects: a size of 258 becomes 0, 0, 1, 2.
  const char length[kLengthBytes] = {static_cast<char>(size >> 24), static_cast<char>(size >> 16),
                                     static_cast<char>(size >> 8), static_cast<char>(size)};
  char answer = 0;
  // The order matters: the peer's user is checked before a byte of the request is sent.
  const bool answered = SameUser(connection) &&
                        WriteAll(connection, length, kLengthBytes, deadline) &&
                        WriteAll(connection, request.data(), request.size(), deadline) &&
                        ReadAll(connection, &answer, 1, deadline) && answer == kAnswer;
  ::close(connection);
  if (answered) return HandOverResult::kAnswered;
  // A failed exchange is put down to a lost holder only if the lock is free. kNoAnswer does not
  // prove that the request was ignored, as the answer may only have come too late.
  return HolderIsAlive() ? HandOverResult::kNoAnswer : HandOverResult::kNoHolder;
}

void SocketInstanceRegistry::ProcessEvents() {
  if (events_ < 0) return;
  // Room for the 16 connections plus the listener and the timer, 18 in all.
  epoll_event ready[kMaxConnections + 2];
  const int count = ::epoll_wait(events_, ready, static_cast<int>(std::size(ready)), 0);
  for (int i = 0; i < count; ++i) {
    const int fd = ready[i].data.fd;
    if (fd == listener_) {
      Accept();
    } else if (fd == timer_) {
      // Reading the count clears the timer's readiness; otherwise the epoll descriptor would stay
      // ready and wake the event loop over and over.
      std::uint64_t expirations;
      [[maybe_unused]] const ssize_t drained = ::read(timer_, &expirations, sizeof expirations);
    } else {
      // Gone already if a newer connection took its place this turn.
      const auto found = std::find_if(connections_.begin(), connections_.end(),
                                      [fd](const Connection& c) { return c.fd == fd; });
      if (found != connections_.end() && !ReadAvailable(*found))
        Close(static_cast<std::size_t>(found - connections_.begin()));
    }
  }
  // Expiry comes after the reads, so a request completed just in time is still answered. The timer
  // is set last because the steps before may have changed which connection is oldest.
  CloseExpired();
  ArmTimer();
}

void SocketInstanceRegistry::Accept() {
  for (int taken = 0; taken < kAcceptsPerTurn; ++taken) {
    const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      return;  // EAGAIN: none left
    }
    // Every connection gets the same lifetime from its arrival and later bytes do not extend it,
    // so appending keeps the list sorted by deadline.
    Connection connection{fd, Clock::now() + std::chrono::milliseconds(kConnectionLifetimeMs), {}};
    // A start has written its whole request by now, as a rule.
    if (!SameUser(fd) || !ReadAvailable(connection)) {
      ::close(fd);
      continue;
    }
    if (connections_.size() == kMaxConnections) {
      // The oldest makes room, once what it has sent since is read.
      ReadAvailable(connections_.front());
      Close(0);
    }
    if (!Watch(events_, fd)) {
      ::close(fd);
      continue;
    }
    connections_.push_back(std::move(connection));
  }
}

// Reads the length first and then exactly the rest. For a 5-byte request `whole` is 4 until the
// length is there, then 9.
bool SocketInstanceRegistry::ReadAvailable(Connection& connection) {
  std::string& bytes = connection.bytes;
  while (true) {
    const std::size_t whole =
        kLengthBytes + (bytes.size() < kLengthBytes ? 0 : DeclaredLength(bytes));
    const std::size_t have = bytes.size();
    // The size is bounded, because an excessive length is refused below as soon as its four bytes
    // are in.
    bytes.resize(whole);
    const ssize_t got = ::recv(connection.fd, bytes.data() + have, whole - have, 0);
    // Cuts the string back to what really came; an error counts as 0 bytes.
    bytes.resize(have + static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return errno == EAGAIN || errno == EWOULDBLOCK;
    if (got == 0) return false;  // closed before the request was whole
    if (bytes.size() < kLengthBytes) continue;
    // Refused unread: too long to be one of ours.
    if (DeclaredLength(bytes) > kMaxRequestBytes) return false;
    // A declared length of 0 is whole at once, so recv is not asked for 0 bytes and a result of 0
    // can only mean a closed peer.
    if (bytes.size() < kLengthBytes + DeclaredLength(bytes)) continue;
    ::send(connection.fd, &kAnswer, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
    // The answer has gone out first, so the client does not wait for this handler. The handler
    // must not call ProcessEvents or destroy the registry, as the callers still hold references
    // into connections_.
    if (on_request) on_request(bytes.substr(kLengthBytes));
    return false;
  }
}

// Later connections move down by one, so indexes and iterators from before are no longer good.
void SocketInstanceRegistry::Close(std::size_t index) {
  ::close(connections_[index].fd);  // which also takes it off the epoll set
  connections_.erase(connections_.begin() + static_cast<std::ptrdiff_t>(index));
}

// Looking at the front is enough, because deadlines rise along the list.
void SocketInstanceRegistry::CloseExpired() {
  const auto now = Clock::now();
  while (!connections_.empty() && connections_.front().deadline <= now) Close(0);
}

// One timer serves all connections by following the oldest. With none open the zero value disarms
// it.
void SocketInstanceRegistry::ArmTimer() {
  itimerspec when{};
  if (!connections_.empty()) {
    // At least a microsecond, since zero would disarm the timer and leave an overdue connection
    // without a wake-up.
    const auto left = std::max(connections_.front().deadline - Clock::now(),
                               Clock::duration(std::chrono::microseconds(1)));
    // Split because tv_nsec must stay below one second: 500 ms left gives 0 s and 500,000,000 ns.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left);
    when.it_value.tv_sec = seconds.count();
    when.it_value.tv_nsec =
        std::chrono::duration_cast<std::chrono::nanoseconds>(left - seconds).count();
  }
  ::timerfd_settime(timer_, 0, &when, nullptr);
}

}  // namespace velnor
