/*
 * Asks a running sway for its loaded config over its IPC socket. SwayLoadedConfig sends one
 * message without a payload, reads the fixed header, then the JSON body whose length the header
 * gives, and takes the "config" string from it. A failure at any step gives nullopt. The time
 * limit is one deadline shared by both reads of the reply.
 */
#include "platform/sway/sway_ipc.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <chrono>
#include <cstring>

namespace velnor {
namespace {

constexpr std::string_view kMagic = "i3-ipc";

// Closes the socket on every return path. Copying is forbidden because two owners would close the
// same number twice.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() { if (fd_ >= 0) close(fd_); }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Reads exactly `size` bytes before `deadline`.
bool ReadAll(int fd, char* data, std::size_t size, std::chrono::steady_clock::time_point deadline) {
  while (size > 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd ready{fd, POLLIN, 0};
    // The time left is worked out anew for each piece, so a reply that trickles in cannot stretch
    // the deadline.
    if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0) return false;
    const ssize_t got = read(fd, data, size);
    if (got <= 0) return false;
    data += got;
    size -= static_cast<std::size_t>(got);
  }
  return true;
}

}  // namespace

// The layout is the 6-byte magic, then length and type as 4-byte numbers in the machine's own byte
// order, then the payload.
std::string SwayIpcMessage(std::uint32_t type, std::string_view payload) {
  std::string message(kMagic);
  const auto length = static_cast<std::uint32_t>(payload.size());
  message.append(reinterpret_cast<const char*>(&length), sizeof length);
  message.append(reinterpret_cast<const char*>(&type), sizeof type);
  return message.append(payload);
}

std::optional<std::string> SwayLoadedConfig(const std::string& socket_path, int timeout_ms) {
  sockaddr_un address{};
  // A path as long as sun_path is refused too: the copy below leaves out the ending zero, which
  // comes from the zeroed address.
  if (socket_path.empty() || socket_path.size() >= sizeof address.sun_path) return std::nullopt;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, socket_path.data(), socket_path.size());
  const Fd fd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (fd.get() < 0 ||
      connect(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
    return std::nullopt;
  const std::string message = SwayIpcMessage(kSwayGetConfig, {});
  // A partly sent message counts as failure; it is only 14 bytes long.
  if (send(fd.get(), message.data(), message.size(), MSG_NOSIGNAL) !=
      static_cast<ssize_t>(message.size()))
    return std::nullopt;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  // 6 bytes of magic, 4 of length and 4 of type.
  char header[14];
  if (!ReadAll(fd.get(), header, sizeof header, deadline) ||
      std::string_view(header, kMagic.size()) != kMagic)
    return std::nullopt;
  std::uint32_t length = 0, type = 0;
  // Copied out byte by byte because these offsets in a char array need not be aligned for a 32-bit
  // read.
  std::memcpy(&length, header + 6, sizeof length);
  std::memcpy(&type, header + 10, sizeof type);
  // The length is checked before memory is set aside for it; 64u << 20 is 67,108,864 bytes.
  if (type != kSwayGetConfig || length > (64u << 20)) return std::nullopt;
  QByteArray reply(static_cast<qsizetype>(length), '\0');
  if (!ReadAll(fd.get(), reply.data(), length, deadline)) return std::nullopt;
  // Broken JSON, or JSON that is not an object, gives an empty object here, so the string test
  // below catches these cases as well.
  const QJsonValue config = QJsonDocument::fromJson(reply).object().value(QStringLiteral("config"));
  if (!config.isString()) return std::nullopt;
  return config.toString().toStdString();
}

}  // namespace velnor
