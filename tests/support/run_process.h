// Runs a program to its end, for tests that drive the real executables.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace velnor::testing {

struct ProcessResult {
  int status = -1;  // the exit status, or -1 when the process did not exit normally
  std::string out;  // everything written to standard output
  std::string err;  // everything written to standard error
};

// Runs `program` with `args` in `working_folder` (empty: the caller's own),
// feeding it `input`, and waits for it.  Input and outputs go through
// temporary files, so neither side can block on a full pipe.
ProcessResult RunProcess(const std::filesystem::path& program, const std::vector<std::string>& args,
                         std::string_view input = {},
                         const std::filesystem::path& working_folder = {});

}  // namespace velnor::testing
