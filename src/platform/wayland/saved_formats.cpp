#include "platform/wayland/saved_formats.h"

namespace velnor {

std::vector<std::pair<std::string, std::string>> ReadFormats(const std::vector<std::string>& types,
                                                             std::size_t max_total_bytes,
                                                             std::int64_t deadline_ms,
                                                             const MonotonicClock& clock,
                                                             const ReceiveFormat& receive) {
  std::vector<std::pair<std::string, std::string>> formats;
  std::size_t kept = 0;
  for (const std::string& type : types) {
    if (clock() >= deadline_ms) break;
    std::optional<std::string> data = receive(type, max_total_bytes - kept, deadline_ms);
    // A receiver that broke its bounds has its data left out, not trusted.
    if (!data || data->size() > max_total_bytes - kept) continue;
    kept += data->size();
    formats.emplace_back(type, std::move(*data));
  }
  return formats;
}

}  // namespace velnor
