// Whether a program that lost its display connection starts itself again,
// and what the new copy is told: the process it must wait for, and the times
// of the recent restarts, so that a connection that keeps breaking does not
// start the program over and over.  Times are a steady clock's milliseconds,
// which every process of the machine reads alike.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velnor {

// The environment variable that carries a RestartRecord to the new copy.
inline constexpr std::string_view kRestartVariable = "VELNOR_RESTARTED";

struct RestartRecord {
  long long old_pid = 0;               // the copy that lost its connection
  std::vector<std::int64_t> times_ms;  // its restarts within the window, oldest first
  bool operator==(const RestartRecord&) const = default;
};

// As the variable's value: the pid, then the times, separated by spaces.
std::string FormatRestartRecord(const RestartRecord& record);
// Nothing when `text` is not such a value.
std::optional<RestartRecord> ParseRestartRecord(std::string_view text);

struct RestartLimit {
  int most = 3;  // restarts allowed within the window
  std::int64_t window_ms = 60'000;
};

struct RestartDecision {
  bool restart = false;
  // The restarts within the window, this one included when it is made.
  int recent = 0;
  RestartRecord handed_on;  // for the new copy, when `restart`
};

// `earlier_ms`: the restarts this copy was told of; `own_pid` is the one the
// new copy waits for.
RestartDecision DecideRestart(const std::vector<std::int64_t>& earlier_ms, std::int64_t now_ms,
                              long long own_pid, RestartLimit limit = {});

// The line for stderr, without the program's name: `why` is what was lost.
std::string RestartMessage(const RestartDecision& decision, std::string_view why,
                           RestartLimit limit = {});

// The environment of the new copy: the one this copy started with (NAME=value
// strings), less what was only for that start (its activation token, its
// startup notification, an earlier record), plus `record`.
std::vector<std::string> RestartEnvironment(const std::vector<std::string>& start_environment,
                                            const RestartRecord& record);

}  // namespace velnor
