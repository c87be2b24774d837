// The subcommands of velnor-dict.
#pragma once

#include <span>
#include <string_view>

namespace velnor::cli {

// Exit statuses shared by every subcommand.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

struct Command {
  std::string_view name;
  std::string_view synopsis;  // one line of usage, without the program name
  std::string_view help;      // what it does, a few lines
  int (*run)(std::span<const std::string_view> args);
};

// Runs `command` with `args`, turning what it throws into a message on
// standard error and an exit status.
int RunCommand(const Command& command, std::span<const std::string_view> args);

// Every subcommand, in the order --help lists them.
std::span<const Command* const> Commands();

}  // namespace velnor::cli
