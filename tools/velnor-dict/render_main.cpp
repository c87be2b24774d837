// velnor-dict-render: the render command of velnor-dict in a program of its
// own, so that only drawing loads Qt and every other command starts at once.
#include <string_view>
#include <vector>

#include "command.h"

namespace velnor::cli {
extern const Command kRenderCommand;
}

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  return velnor::cli::RunCommand(velnor::cli::kRenderCommand, args);
}
