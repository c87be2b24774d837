// A later start's request handed to the instance on the session bus before
// the toolkit is loaded, so that a bound key's start ends in milliseconds
// instead of first connecting Qt to the display.
#pragma once

#include <string>
#include <string_view>

#include "platform/instance_registry.h"

namespace velnor {

// What the instance serves on the bus: Request(ay) -> (b), on the interface
// named after the bus name with ".Instance" (the bus name example.a.B serves
// example.a.B.Instance), on the object named after the bus name (see
// InstanceObjectPath).
std::string InstanceInterfaceName(std::string_view bus_name);
inline constexpr const char* kInstanceMethod = "Request";

// kNoHolder also when there is no session bus to ask: the start then goes on
// as a first one would, and settles the instance as usual.
HandOverResult HandOverBeforeTheToolkit(const std::string& bus_name, const std::string& request,
                                        int timeout_ms);

}  // namespace velnor
