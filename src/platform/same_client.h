// Windows created by one X client share the high bits of their ids: the
// base the server gave the client, apart from the resource-id mask.
#pragma once

#include <cstdint>

namespace velnor {

constexpr bool SameClient(std::uint32_t window, std::uint32_t other, std::uint32_t resource_id_mask) {
  return window != 0 && other != 0 && (window & ~resource_id_mask) == (other & ~resource_id_mask);
}

}  // namespace velnor
