/*
 * Runs a program with its three standard streams tied to files in a temporary folder, waits for it
 * to end and then reads the outputs back. The file actions are collected first and take effect in
 * the child, in the order they were added. Failures to start or to wait throw, while a failing
 * program is reported through its status.
 */
#include "support/run_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "support/temp_folder.h"

extern char** environ;

namespace velnor::testing {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// posix_spawn file actions that are always destroyed.
class FileActions {
 public:
  FileActions() { posix_spawn_file_actions_init(&actions_); }
  ~FileActions() { posix_spawn_file_actions_destroy(&actions_); }
  FileActions(const FileActions&) = delete;
  FileActions& operator=(const FileActions&) = delete;

  void Open(int fd, const std::filesystem::path& path, int flags) {
    // The mode 0600 matters only when the flags include O_CREAT.
    Check(posix_spawn_file_actions_addopen(&actions_, fd, path.c_str(), flags, 0600));
  }
  void ChangeFolder(const std::filesystem::path& folder) {
    Check(posix_spawn_file_actions_addchdir_np(&actions_, folder.c_str()));
  }
  const posix_spawn_file_actions_t* get() const { return &actions_; }

 private:
  // These calls return the error number itself and do not set errno.
  static void Check(int error) {
    if (error != 0) throw std::runtime_error("posix_spawn file action failed");
  }
  posix_spawn_file_actions_t actions_;
};

}  // namespace

ProcessResult RunProcess(const std::filesystem::path& program, const std::vector<std::string>& args,
                         std::string_view input, const std::filesystem::path& working_folder) {
  // Removed with its files on return, so the outputs must be read before that.
  const TempFolder io;
  const auto in_path = io.Write("stdin", input);
  const auto out_path = io.path() / "stdout";
  const auto err_path = io.path() / "stderr";

  FileActions actions;
  actions.Open(0, in_path, O_RDONLY);
  actions.Open(1, out_path, O_WRONLY | O_CREAT | O_TRUNC);
  actions.Open(2, err_path, O_WRONLY | O_CREAT | O_TRUNC);
  // Added last, so the three opens above still resolve against the caller's folder. A relative
  // program path, however, is looked up from the new one.
  if (!working_folder.empty()) actions.ChangeFolder(working_folder);

  // argv points into these strings, so the list must be complete before the pointers are taken.
  std::vector<std::string> argv_text{program.string()};
  argv_text.insert(argv_text.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : argv_text) argv.push_back(a.data());
  argv.push_back(nullptr);

  pid_t pid;
  if (posix_spawn(&pid, program.c_str(), actions.get(), nullptr, argv.data(), environ) != 0)
    throw std::runtime_error("cannot start " + program.string());
  int wait_status = 0;
  // A signal handled by the test process can interrupt the wait, which is then simply repeated.
  while (::waitpid(pid, &wait_status, 0) < 0) {
    if (errno != EINTR) throw std::runtime_error("waitpid failed");
  }

  ProcessResult result;
  result.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
  result.out = ReadFile(out_path);
  result.err = ReadFile(err_path);
  return result;
}

}  // namespace velnor::testing
