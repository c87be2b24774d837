// velnor-dict: the dictionary from the command line.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "cli_support.h"
#include "command.h"
#include "standard_streams.h"

#ifndef VELNOR_VERSION
#error "VELNOR_VERSION must be defined by the build"
#endif

namespace {

using namespace velnor::cli;

std::string Usage() {
  std::string text = "usage:\n";
  for (const Command* c : Commands()) text += "  velnor-dict " + std::string(c->synopsis) + "\n";
  text += "  velnor-dict --help | --version\n";
  return text;
}

std::string Indented(std::string_view text) {
  std::string out = "  ";
  for (char c : text) {
    out += c;
    if (c == '\n') out += "  ";
  }
  return out;
}

std::string Help() {
  std::string text = "velnor-dict " VELNOR_VERSION
                     ": the velnor English-Persian dictionary from the command line.\n\n" +
                     Usage() +
                     "\n--dict DIR names the folder that holds Data.Idx and Data.dat; by default\n"
                     "the folder of this program, where the window looks too.\n";
  for (const Command* c : Commands())
    text += "\n" + std::string(c->name) + ":\n" + Indented(c->help) + "\n";
  text += "\nExit status: 0 done, 1 failed, 2 bad arguments or no dictionary.\n";
  return text;
}

// Exit status 1, with a message, when standard output could not be written.
int Finished() {
  const std::string failure = FinishStandardOutput();
  if (failure.empty()) return kExitOk;
  std::fprintf(stderr, "velnor-dict: %s\n", failure.c_str());
  return kExitFailure;
}

}  // namespace

int main(int argc, char** argv) {
  UseBinaryStandardStreams();
  const std::vector<std::string> arguments = ProgramArguments(argc, argv);
  std::vector<std::string_view> args(arguments.begin(), arguments.end());
  if (args.empty()) {
    std::fputs(Usage().c_str(), stderr);
    return kExitUsage;
  }
  if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    std::fputs(Help().c_str(), stdout);
    return Finished();
  }
  if (args[0] == "--version") {
    std::puts("velnor-dict " VELNOR_VERSION);
    return Finished();
  }
  for (const Command* c : Commands()) {
    if (c->name != args[0]) continue;
    // "velnor-dict build --help": that command's part of the help.
    if (args.size() == 2 && (args[1] == "--help" || args[1] == "-h")) {
      const std::string text = "usage: velnor-dict " + std::string(c->synopsis) + "\n\n" +
                               std::string(c->help) + "\n";
      std::fputs(text.c_str(), stdout);
      return Finished();
    }
    return RunCommand(*c, std::span(args).subspan(1));
  }
  std::fprintf(stderr, "velnor-dict: unknown command '%s'\n%s", arguments[0].c_str(),
               Usage().c_str());
  return kExitUsage;
}
