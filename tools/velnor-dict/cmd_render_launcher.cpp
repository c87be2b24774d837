// velnor-dict render: runs velnor-dict-render, which lies beside this program.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli_support.h"
#include "command.h"
#include "render_usage.h"

namespace velnor::cli {
namespace {

int LaunchRender(std::span<const std::string_view> args) {
  const std::string program = (ExecutableFolder() / "velnor-dict-render").string();
  // The arguments are views, which need not end in a null byte, so they are copied into strings
  // that live until execv.
  std::vector<std::string> owned(args.begin(), args.end());
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (std::string& a : owned) argv.push_back(a.data());
  // execv finds the end of the list by this null pointer.
  argv.push_back(nullptr);
  // A successful execv replaces the process and drops any output still buffered.
  std::fflush(stdout);
  ::execv(program.c_str(), argv.data());
  // Reached only on failure, since execv does not return otherwise.
  throw CommandError("cannot run " + program + ": " + std::strerror(errno), kExitFailure);
}

}  // namespace

// Has the same name as the command in cmd_render.cpp, so one program can link only one of the two.
extern const Command kRenderCommand{kRenderName, kRenderSynopsis, kRenderHelp, LaunchRender};

}  // namespace velnor::cli
