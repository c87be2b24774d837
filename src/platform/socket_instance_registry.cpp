/*
 * Elects one process per user as the instance through an exclusive flock, and carries requests to
 * it over a Unix stream socket. Open checks the folders and the path length first, so the later
 * calls build the same address without checking it again. TryClaim takes the lock before it
 * touches the socket, and both descriptors then stay open until the destructor. HandOver sends
 * four length bytes and the request, then waits for one answer byte; ProcessEvents does the
 * reverse in the holder. When no answer comes, the lock tells HandOver whether a holder still
 * exists.
 */
#include "platform/socket_instance_registry.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <thread>

namespace velnor {
namespace {

using Clock = std::chrono::steady_clock;

// A request is a word and two tokens; more is not one of ours.
constexpr std::uint32_t kMaxRequestBytes = 64 * 1024;
// How long the instance waits for a request's bytes once connected: a
// start writes them at once, and the window must not freeze on a client
// that does not.
constexpr int kReadTimeoutMs = 500;
constexpr char kAnswer = 'y';

// A folder of ours that no one else may enter, not reached through a link.
bool PrivateFolder(const std::string& path, std::string& problem) {
  // A folder that already exists is the usual case after the first start; the checks below then
  // decide whether it will do.
  if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
    problem = "cannot make " + path + ": " + std::strerror(errno);
    return false;
  }
  struct stat status;
  // lstat describes a link itself rather than its target, so a link to a folder fails S_ISDIR
  // here.
  if (::lstat(path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
    problem = path + " is not a folder";
    return false;
  }
  // The mask covers every group and other bit: mode 0700 passes, while 0750 leaves 050 and is
  // refused.
  if (status.st_uid != ::geteuid() || (status.st_mode & 077) != 0) {
    problem = path + " is not a private folder of this user";
    return false;
  }
  return true;
}

// The kernel supplies the peer's user id, so nothing the peer sends can change it; a failed query
// counts as another user.
bool SameUser(int socket) {
  ucred peer{};
  socklen_t size = sizeof peer;
  return ::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
         peer.uid == ::geteuid();
}

bool SocketAddress(const std::string& path, sockaddr_un& address) {
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  // The terminating null must fit too: with Linux's 108-byte sun_path, 107 characters pass and 108
  // are refused.
  if (path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return true;
}

// Waits for `fd` to be ready for `events` until `deadline`.
bool WaitFor(int fd, short events, Clock::time_point deadline) {
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  // Less than a whole millisecond left counts as expired. A negative timeout must not reach poll,
  // which would wait without limit.
  if (left <= 0) return false;
  pollfd ready{fd, events, 0};
  return ::poll(&ready, 1, static_cast<int>(left)) == 1;
}

// The deadline covers the whole read, so a peer that sends byte by byte cannot extend it. A peer
// that closes early gives a read of 0 and so false.
bool ReadAll(int fd, char* data, std::size_t size, Clock::time_point deadline) {
  while (size > 0) {
    if (!WaitFor(fd, POLLIN, deadline)) return false;
    const ssize_t got = ::read(fd, data, size);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (got <= 0) return false;
    data += got;
    size -= static_cast<std::size_t>(got);
  }
  return true;
}

bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    // With MSG_NOSIGNAL a peer that has closed gives an error here; otherwise SIGPIPE could end
    // the process.
    const ssize_t put = ::send(fd, data, size, MSG_NOSIGNAL);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    data += put;
    size -= static_cast<std::size_t>(put);
  }
  return true;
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
  if (!SocketAddress(folder + "/instance.sock", address)) {
    problem = folder + " is too long a path for a socket";
    return nullptr;
  }
  return std::unique_ptr<SocketInstanceRegistry>(new SocketInstanceRegistry(folder));
}

SocketInstanceRegistry::SocketInstanceRegistry(std::string folder) : folder_(std::move(folder)) {}

SocketInstanceRegistry::~SocketInstanceRegistry() {
  // The socket file goes while the lock is still held. Once the lock is released another start may
  // bind its own socket at this path, and the unlink would remove that one.
  if (listener_ >= 0) {
    ::unlink((folder_ + "/instance.sock").c_str());
    ::close(listener_);
  }
  if (lock_ >= 0) ::close(lock_);
}

bool SocketInstanceRegistry::TryClaim() {
  if (listener_ >= 0) return true;
  // O_CLOEXEC matters for the lock: flock belongs to the open file, so a program started from here
  // that inherited the descriptor would keep the lock after this process ended.
  const int lock =
      ::open((folder_ + "/instance.lock").c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (lock < 0) return false;
  struct stat status;
  if (::fstat(lock, &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != ::geteuid() ||
      ::flock(lock, LOCK_EX | LOCK_NB) != 0) {
    ::close(lock);
    return false;
  }
  // Ours now: a socket left by a holder that was killed goes.
  const std::string path = folder_ + "/instance.sock";
  ::unlink(path.c_str());
  sockaddr_un address;
  SocketAddress(path, address);
  // Non-blocking because ProcessEvents accepts until none is left; a blocking listener would hang
  // it after the last connection.
  const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (listener < 0 ||
      ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener, 8) != 0) {
    if (listener >= 0) ::close(listener);
    ::close(lock);
    return false;
  }
  // Stored only once every step has succeeded, so a listener_ that is set implies a held lock, and
  // a failed claim can be tried again.
  lock_ = lock;
  listener_ = listener;
  return true;
}

bool SocketInstanceRegistry::HolderIsAlive() const {
  const int lock = ::open((folder_ + "/instance.lock").c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (lock < 0) return false;
  // A shared lock is refused only while someone holds the exclusive one, so two starts probing at
  // once do not take each other for the holder. If it is granted, the close below releases it.
  const bool held = ::flock(lock, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(lock);
  return held;
}

HandOverResult SocketInstanceRegistry::HandOver(const std::string& request) {
  // The receiver would drop a longer request unanswered, so it is refused before connecting.
  if (request.size() > kMaxRequestBytes) return HandOverResult::kNoAnswer;
  const auto deadline = Clock::now() + std::chrono::milliseconds(answer_timeout_ms_);
  const std::string path = folder_ + "/instance.sock";
  sockaddr_un address;
  SocketAddress(path, address);
  int connection = -1;
  while (true) {
    struct stat status;
    // Only a socket of ours, never one reached through a link.
    if (::lstat(path.c_str(), &status) == 0 && S_ISSOCK(status.st_mode) &&
        status.st_uid == ::geteuid()) {
      connection = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
      if (connection >= 0 &&
          ::connect(connection, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
        break;
      if (connection >= 0) ::close(connection);
      connection = -1;
    }
    // Nothing listening: the holder has gone, or has locked but not yet
    // started listening.
    if (!HolderIsAlive()) return HandOverResult::kNoHolder;
    // Tested after the lock, so a holder that has gone is reported as kNoHolder even when the time
    // is up.
    if (Clock::now() >= deadline) return HandOverResult::kNoAnswer;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  const std::uint32_t size = static_cast<std::uint32_t>(request.size());
  // Highest byte first, whatever the machine's own order: a size of 258 goes out as 0, 0, 1, 2,
  // and ProcessEvents shifts it back together the same way.
  const char length[4] = {static_cast<char>(size >> 24), static_cast<char>(size >> 16),
                          static_cast<char>(size >> 8), static_cast<char>(size)};
  char answer = 0;
  const bool answered = SameUser(connection) && WriteAll(connection, length, 4) &&
                        WriteAll(connection, request.data(), request.size()) &&
                        ReadAll(connection, &answer, 1, deadline) && answer == kAnswer;
  ::close(connection);
  if (answered) return HandOverResult::kAnswered;
  // The holder may have ended after the connection was made; its lock is then gone and the caller
  // learns that no instance is left.
  return HolderIsAlive() ? HandOverResult::kNoAnswer : HandOverResult::kNoHolder;
}

void SocketInstanceRegistry::ProcessEvents() {
  if (listener_ < 0) return;
  while (true) {
    const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) {
      if (errno == EINTR) continue;
      return;  // EAGAIN: none left
    }
    // Each connection gets its own time limit, so one slow client does not use up the next one's.
    const auto deadline = Clock::now() + std::chrono::milliseconds(kReadTimeoutMs);
    unsigned char length[4];
    std::string request;
    bool read =
        SameUser(connection) && ReadAll(connection, reinterpret_cast<char*>(length), 4, deadline);
    if (read) {
      const std::uint32_t size = (std::uint32_t{length[0]} << 24) |
                                 (std::uint32_t{length[1]} << 16) |
                                 (std::uint32_t{length[2]} << 8) | std::uint32_t{length[3]};
      // Checked before the resize, so a false length cannot ask for more than kMaxRequestBytes of
      // memory.
      read = size <= kMaxRequestBytes;
      if (read) {
        request.resize(size);
        read = ReadAll(connection, request.data(), size, deadline);
      }
    }
    // The answer goes out before on_request runs, so the other start does not wait for the
    // handler: kAnswered means received, not carried out.
    if (read) WriteAll(connection, &kAnswer, 1);
    ::close(connection);
    if (read && on_request) on_request(request);
  }
}

}  // namespace velnor
