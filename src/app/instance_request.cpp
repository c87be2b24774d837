#include "app/instance_request.h"

#include <array>

namespace velnor {
namespace {

// Fields apart by NUL: no argument or environment value can hold one.
constexpr std::string_view kMagic = "velnor-request-1";
constexpr std::array<std::string_view, 3> kActionNames = {"come-forward", "lookup-selection",
                                                          "look-up"};
constexpr std::size_t kFields = 5;

}  // namespace

std::string EncodeRequest(const InstanceRequest& request) {
  std::string bytes(kMagic);
  for (std::string_view field :
       {kActionNames[static_cast<std::size_t>(request.action)], std::string_view(request.word),
        std::string_view(request.activation_token), std::string_view(request.startup_id)}) {
    bytes += '\0';
    bytes += field;
  }
  return bytes;
}

std::optional<InstanceRequest> DecodeRequest(std::string_view bytes) {
  if (bytes.size() > kMaxRequestBytes) return std::nullopt;
  std::array<std::string_view, kFields> fields;
  std::size_t count = 0;
  while (true) {
    const std::size_t end = bytes.find('\0');
    if (count == kFields) return std::nullopt;
    fields[count++] = bytes.substr(0, end);
    if (end == std::string_view::npos) break;
    bytes.remove_prefix(end + 1);
  }
  if (count != kFields || fields[0] != kMagic) return std::nullopt;
  InstanceRequest request;
  std::size_t action = 0;
  while (action < kActionNames.size() && kActionNames[action] != fields[1]) ++action;
  if (action == kActionNames.size()) return std::nullopt;
  request.action = static_cast<RequestAction>(action);
  // A word only with a look-up, and never an empty one.
  if ((request.action == RequestAction::kLookUpWord) == fields[2].empty()) return std::nullopt;
  request.word = fields[2];
  request.activation_token = fields[3];
  request.startup_id = fields[4];
  return request;
}

}  // namespace velnor
