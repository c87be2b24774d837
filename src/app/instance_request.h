// What a later start asks of the running instance, and how it travels
// between the two (over an X property, D-Bus or a socket) as bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/instance_registry.h"

namespace velnor {

enum class RequestAction {
  kComeForward,      // a bare start: the window comes forward
  kLookUpSelection,  // --lookup-selection: what a hot key does
  kLookUpWord,       // WORD: look it up and show it
};

struct InstanceRequest {
  RequestAction action = RequestAction::kComeForward;
  std::string word;              // for kLookUpWord, as UTF-8
  std::string activation_token;  // XDG_ACTIVATION_TOKEN of the later start (Wayland)
  std::string startup_id;        // DESKTOP_STARTUP_ID of the later start (X11)

  bool operator==(const InstanceRequest&) const = default;
};

std::string EncodeRequest(const InstanceRequest& request);
// Nothing for bytes that are not a request of this version, or longer than
// kMaxRequestBytes.
std::optional<InstanceRequest> DecodeRequest(std::string_view bytes);

}  // namespace velnor
