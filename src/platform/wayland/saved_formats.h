// Every format of a selection, read to be kept and offered again later: one
// deadline for all of them and one bound on their total size, whatever the
// owner lists or writes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/wayland/bounded_pipe_read.h"

namespace velnor {

// One format's data, of at most `max_bytes`, all of it in by `deadline_ms`;
// nullopt when it is not.
using ReceiveFormat = std::function<std::optional<std::string>(
    const std::string& type, std::size_t max_bytes, std::int64_t deadline_ms)>;

// The formats of `types` that came in whole, in their order; a format that
// would take the total over `max_total_bytes` is left out.
std::vector<std::pair<std::string, std::string>> ReadFormats(const std::vector<std::string>& types,
                                                             std::size_t max_total_bytes,
                                                             std::int64_t deadline_ms,
                                                             const MonotonicClock& clock,
                                                             const ReceiveFormat& receive);

}  // namespace velnor
