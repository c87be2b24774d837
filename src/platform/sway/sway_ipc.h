// sway's IPC (the i3 protocol) over $SWAYSOCK: only what we ask it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velnor {

inline constexpr std::uint32_t kSwayGetConfig = 9;

// A message: "i3-ipc", the payload's length and the type (native byte
// order), then the payload.
std::string SwayIpcMessage(std::uint32_t type, std::string_view payload);

// The text of the config sway loaded last, asked over `socket_path`; nothing
// when sway does not answer within `timeout_ms`.
std::optional<std::string> SwayLoadedConfig(const std::string& socket_path, int timeout_ms = 1000);

}  // namespace velnor
