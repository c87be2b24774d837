/*
 * Turns a restart record into text and back, decides whether one more restart fits the window, and
 * words the outcome. A record taken apart by ParseRestartRecord supplies the earlier times for
 * DecideRestart, whose `handed_on` is what RestartEnvironment writes out for the next copy.
 * Nothing here reads a clock, a pid or the process environment: callers pass them in.
 */
#include "app/restart_limit.h"

#include <algorithm>
#include <charconv>

namespace velnor {

std::string FormatRestartRecord(const RestartRecord& record) {
  std::string text = std::to_string(record.old_pid);
  for (std::int64_t time : record.times_ms) text += ' ' + std::to_string(time);
  return text;
}

// Strict on purpose of the format: "412 1000 2500" gives pid 412 and two times, while a doubled,
// leading or trailing space makes an empty field and the whole text is refused.
std::optional<RestartRecord> ParseRestartRecord(std::string_view text) {
  RestartRecord record;
  std::size_t start = 0;
  for (bool first = true;; first = false) {
    const std::size_t end = text.find(' ', start);
    const std::string_view field =
        text.substr(start, end == std::string_view::npos ? end : end - start);
    long long number = 0;
    const auto [stop, error] = std::from_chars(field.data(), field.data() + field.size(), number);
    // The `stop` test refuses a number with something after it, such as "12x"; a number too large
    // for long long arrives as an error.
    if (field.empty() || error != std::errc() || stop != field.data() + field.size() || number < 0)
      return std::nullopt;
    if (first)
      record.old_pid = number;
    else
      record.times_ms.push_back(number);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  // Zero passes the test on each field, since a time may be 0, but it is no pid to wait for.
  if (record.old_pid <= 0) return std::nullopt;
  return record;
}

// With the default limit and now at 100000, earlier times 30000, 50000 and 90000 leave two, as the
// first is 70000 ms old; the restart is made and `recent` becomes 3. A third time inside the
// window would refuse it.
RestartDecision DecideRestart(const std::vector<std::int64_t>& earlier_ms, std::int64_t now_ms,
                              long long own_pid, RestartLimit limit) {
  RestartDecision decision;
  decision.handed_on.old_pid = own_pid;
  for (std::int64_t time : earlier_ms)
    if (time <= now_ms && now_ms - time < limit.window_ms)
      decision.handed_on.times_ms.push_back(time);
  // Sorting here keeps the record oldest first; `now_ms`, appended later, is no smaller than any
  // time kept above.
  std::sort(decision.handed_on.times_ms.begin(), decision.handed_on.times_ms.end());
  decision.recent = static_cast<int>(decision.handed_on.times_ms.size());
  if (decision.recent >= limit.most) return decision;
  decision.restart = true;
  decision.handed_on.times_ms.push_back(now_ms);
  ++decision.recent;
  return decision;
}

std::string RestartMessage(const RestartDecision& decision, std::string_view why,
                           RestartLimit limit) {
  const std::string seconds = std::to_string(limit.window_ms / 1000) + " s";
  if (decision.restart)
    return std::string(why) + "; starting again (restart " + std::to_string(decision.recent) +
           " of at most " + std::to_string(limit.most) + " in " + seconds + ")";
  return std::string(why) + "; not starting again: it was started again " +
         std::to_string(decision.recent) + " times in the last " + seconds +
         ", start it yourself once the desktop is sound";
}

std::vector<std::string> RestartEnvironment(const std::vector<std::string>& start_environment,
                                            const RestartRecord& record) {
  // The '=' must follow the name directly, so a variable that merely begins with one of these
  // names is kept.
  const auto only_for_that_start = [](std::string_view entry) {
    for (std::string_view name : {kRestartVariable, std::string_view("XDG_ACTIVATION_TOKEN"),
                                  std::string_view("DESKTOP_STARTUP_ID")})
      if (entry.size() > name.size() && entry.substr(0, name.size()) == name &&
          entry[name.size()] == '=')
        return true;
    return false;
  };
  std::vector<std::string> environment;
  for (const std::string& entry : start_environment)
    if (!only_for_that_start(entry)) environment.push_back(entry);
  environment.push_back(std::string(kRestartVariable) + '=' + FormatRestartRecord(record));
  return environment;
}

}  // namespace velnor
