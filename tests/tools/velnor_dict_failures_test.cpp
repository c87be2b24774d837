// velnor-dict when things go wrong: output that cannot be written, sources
// with nothing in them, dictionaries that cannot be read, builds that are
// killed half way, and hostile names and sizes.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "support/dictionary_fixture.h"
#include "support/run_process.h"
#include "support/temp_folder.h"

#ifndef VELNOR_DICT_EXE
#error "VELNOR_DICT_EXE must name the velnor-dict executable"
#endif

namespace velnor {
namespace {

namespace fs = std::filesystem;
using testing::ProcessResult;
using testing::TempFolder;

const char kStrace[] = "/usr/bin/strace";

// strace is installed and may trace here (a container may forbid ptrace).
bool StraceCanTrace() {
  static const bool can = fs::exists(kStrace) &&
                          testing::RunProcess(kStrace, {"-o", "/dev/null", "/bin/true"}).status == 0;
  return can;
}

using testing::Contents;
using testing::Names;
const std::set<std::string> kJustTheDictionary = {"Data.Idx", "Data.dat"};

bool Has(const std::string& text, std::string_view part) {
  return text.find(part) != std::string::npos;
}

class FailuresTest : public ::testing::Test {
 protected:
  ProcessResult Run(const std::vector<std::string>& args, std::string_view input = {}) {
    return testing::RunProcess(VELNOR_DICT_EXE, args, input);
  }
  // velnor-dict with its standard output sent to `file`.
  ProcessResult RunInto(const std::string& file, const std::vector<std::string>& args) {
    std::vector<std::string> shell = {"-c", "exec \"$0\" \"$@\" > " + file, VELNOR_DICT_EXE};
    shell.insert(shell.end(), args.begin(), args.end());
    return testing::RunProcess("/bin/sh", shell);
  }
  // velnor-dict under strace, which stops it at a chosen system call.
  ProcessResult RunStopped(const std::string& inject, const std::vector<std::string>& args) {
    std::vector<std::string> strace = {"-f", "-qq", "-o", "/dev/zero", "-e", inject,
                                       VELNOR_DICT_EXE};
    strace.insert(strace.end(), args.begin(), args.end());
    return testing::RunProcess(kStrace, strace);
  }
  std::string Path(const std::string& name) const { return (work_.path() / name).string(); }
  void Build(const std::string& source, const std::string& folder) {
    work_.Write("build.tsv", source);
    const ProcessResult r = Run({"build", Path("build.tsv"), Path(folder)});
    ASSERT_EQ(r.status, 0) << r.err;
  }

  TempFolder work_;
};

const char kOldSource[] = "old\tکهنه\nwater\tآب\n";
const char kNewSource[] = "book\tکتاب\ncar\tماشین\nnew\tنو\n";

TEST_F(FailuresTest, OutputThatCannotBeWrittenFailsWithAMessage) {
#ifdef _WIN32
  GTEST_SKIP() << "needs /dev/full and /bin/sh; Windows has no full device";
#endif
  Build(kOldSource, "dict");
  const std::vector<std::vector<std::string>> commands = {
      {"export", Path("dict")},
      {"lookup", "--dict", Path("dict"), "water"},
      {"lookup", "--tsv", "--dict", Path("dict"), "water"},
      {"entry", "--dict", Path("dict"), "1", "2"},
      {"info", "--dict", Path("dict")},
      {"repair", Path("dict")},
      {"--help"},
      {"--version"},
  };
  for (const auto& args : commands) {
    const ProcessResult r = RunInto("/dev/full", args);
    EXPECT_EQ(r.status, 1) << args[0] << ": " << r.err;
    EXPECT_TRUE(Has(r.err, "cannot write standard output: No space left on device"))
        << args[0] << ": " << r.err;
  }
  // Output that fills the buffer many times over fails at once too.
  std::string words;
  for (int i = 0; i < 20000; ++i) words += "water\n";
  const ProcessResult many = testing::RunProcess(
      "/bin/sh", {"-c", "exec \"$0\" lookup --dict \"$1\" > /dev/full", VELNOR_DICT_EXE,
                  Path("dict")},
      words);
  EXPECT_EQ(many.status, 1) << many.err;
}

TEST_F(FailuresTest, ABuildWithNoEntryIsAnErrorAndLeavesTheOldDictionary) {
  Build(kOldSource, "dict");
  const std::string old_index = Contents(Path("dict/Data.Idx"));
  for (const std::string source : {"", "# only\n# comments\n", "\n  \n\n", "# one\r# two\r"}) {
    work_.Write("empty.tsv", source);
    const ProcessResult r = Run({"build", Path("empty.tsv"), Path("dict")});
    EXPECT_EQ(r.status, 1) << ::testing::PrintToString(source);
    EXPECT_TRUE(Has(r.err, "holds no entries")) << r.err;
    EXPECT_EQ(Contents(Path("dict/Data.Idx")), old_index);
    EXPECT_EQ(Names(Path("dict")), kJustTheDictionary);
  }
  work_.Write("cr.tsv", "# written with bare CRs\rbook\tکتاب\rcar\tماشین\r");
  const ProcessResult cr = Run({"build", Path("cr.tsv"), Path("dict")});
  EXPECT_EQ(cr.status, 0) << cr.err;
  EXPECT_TRUE(Has(cr.out, "2 entries written")) << cr.out;
}

TEST_F(FailuresTest, ADictionaryThatCannotBeReadIsAnErrorNotAnEmptyDictionary) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
    const char* says;
  };
  const std::vector<Case> cases = {
#ifndef _WIN32  // Windows has no file that opens but cannot be read
      {"I/O error", [](const fs::path& d) { fs::create_symlink("/proc/self/mem", d / "Data.Idx"); },
       "Input/output error"},
#endif
      {"4 GiB", [](const fs::path& d) {
         std::ofstream(d / "Data.Idx").close();
         fs::resize_file(d / "Data.Idx", std::uintmax_t{4} << 30);
       }, "larger than a dictionary can be"},
      {"journal", [](const fs::path& d) { std::ofstream(d / ".velnor-build.journal") << "x"; },
       "interrupted build"},
  };
  for (const Case& c : cases) {
    TempFolder dict;
    std::ofstream(dict.path() / "Data.dat") << "data";
    c.make(dict.path());
    const std::string folder = dict.path().string();
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"info", "--dict", folder}, {"lookup", "--dict", folder, "a"},
          {"entry", "--dict", folder, "1"}, {"export", folder}}) {
      const ProcessResult r = Run(args);
      EXPECT_EQ(r.status, 2) << c.what << " " << args[0];
      EXPECT_TRUE(Has(r.err, c.says)) << c.what << " " << args[0] << ": " << r.err;
      EXPECT_EQ(r.out, "") << c.what << " " << args[0];
    }
  }
}

TEST_F(FailuresTest, ABuildKilledBetweenItsRenamesIsRefusedThenCompleted) {
#ifdef _WIN32
  GTEST_SKIP() << "stops the build at a system call with strace, which Windows does not have";
#endif
  if (!StraceCanTrace())
    GTEST_SKIP() << "needs strace, allowed to trace (tools/install-deps.sh installs it)";
  Build(kNewSource, "reference");
  // The build renames Data.dat (first) and Data.Idx (second) into place.
  for (const char* when : {"1", "2"}) {
    for (bool repair_by_command : {true, false}) {
      Build(kOldSource, "dict");
      work_.Write("new.tsv", kNewSource);
      const ProcessResult killed =
          RunStopped(std::string("inject=rename:signal=SIGKILL:when=") + when,
                     {"build", Path("new.tsv"), Path("dict")});
      ASSERT_NE(killed.status, 0) << "the build was not stopped at rename " << when;

      const ProcessResult refused = Run({"lookup", "--dict", Path("dict"), "water"});
      EXPECT_EQ(refused.status, 2) << when;
      EXPECT_TRUE(Has(refused.err, "repair")) << refused.err;

      if (repair_by_command) {
        const ProcessResult repaired = Run({"repair", Path("dict")});
        EXPECT_EQ(repaired.status, 0) << repaired.err;
        EXPECT_TRUE(Has(repaired.out, "an interrupted build was completed")) << repaired.out;
        EXPECT_EQ(Contents(Path("dict/Data.Idx")), Contents(Path("reference/Data.Idx")));
        EXPECT_EQ(Contents(Path("dict/Data.dat")), Contents(Path("reference/Data.dat")));
      } else {
        work_.Write("third.tsv", "third\tسوم\n");
        ASSERT_EQ(Run({"build", Path("third.tsv"), Path("dict")}).status, 0);
        const ProcessResult found = Run({"lookup", "--dict", Path("dict"), "third"});
        EXPECT_EQ(found.status, 0);
        EXPECT_TRUE(Has(found.out, "third  [1]")) << found.out;
      }
      EXPECT_EQ(Names(Path("dict")), kJustTheDictionary) << "when " << when;
      fs::remove_all(Path("dict"));
    }
  }
}

TEST_F(FailuresTest, AnInterruptedBuildLeavesNoTemporaryFile) {
#ifdef _WIN32
  GTEST_SKIP() << "stops the build at a system call with strace, which Windows does not have";
#endif
  if (!StraceCanTrace())
    GTEST_SKIP() << "needs strace, allowed to trace (tools/install-deps.sh installs it)";
  Build(kOldSource, "dict");
  const std::string old_data = Contents(Path("dict/Data.dat"));
  work_.Write("new.tsv", kNewSource);
  // Ctrl+C or kill while the new files are being written: after the first
  // and after the second is on disk.
  for (const char* signal : {"SIGINT", "SIGTERM"}) {
    for (const char* when : {"1", "2"}) {
      const ProcessResult r =
          RunStopped(std::string("inject=fsync:signal=") + signal + ":when=" + when,
                     {"build", Path("new.tsv"), Path("dict")});
      EXPECT_NE(r.status, 0) << signal << " " << when;
      EXPECT_EQ(Names(Path("dict")), kJustTheDictionary) << signal << " at fsync " << when;
      EXPECT_EQ(Contents(Path("dict/Data.dat")), old_data);
    }
  }
  // What a SIGKILL leaves, the next build removes.
  const ProcessResult killed = RunStopped("inject=fsync:signal=SIGKILL:when=2",
                                          {"build", Path("new.tsv"), Path("dict")});
  EXPECT_NE(killed.status, 0);
  EXPECT_GT(Names(Path("dict")).size(), 2u) << "a killed build leaves its staged files";
  Build(kNewSource, "dict");
  EXPECT_EQ(Names(Path("dict")), kJustTheDictionary);
}

TEST_F(FailuresTest, ExportWritesThroughLinksAndIntoDevicesWithoutReplacingThem) {
#ifdef _WIN32
  GTEST_SKIP() << "symbolic links need a privilege on Windows, which has no /dev/zero or /dev/full";
#endif
  Build(kOldSource, "dict");
  const ProcessResult expected = Run({"export", Path("dict")});
  ASSERT_EQ(expected.status, 0);

  work_.Write("private.tsv", "old");
  fs::permissions(Path("private.tsv"), fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_EQ(Run({"export", Path("dict"), "-o", Path("private.tsv")}).status, 0);
  EXPECT_EQ(Contents(Path("private.tsv")), expected.out);
  EXPECT_EQ(fs::status(Path("private.tsv")).permissions(),
            fs::perms::owner_read | fs::perms::owner_write);

  fs::create_symlink("private.tsv", Path("link.tsv"));
  work_.Write("private.tsv", "older");
  ASSERT_EQ(Run({"export", Path("dict"), "-o", Path("link.tsv")}).status, 0);
  EXPECT_TRUE(fs::is_symlink(Path("link.tsv")));
  EXPECT_EQ(Contents(Path("private.tsv")), expected.out);

  const ProcessResult device = Run({"export", Path("dict"), "-o", "/dev/zero"});
  EXPECT_EQ(device.status, 0) << device.err;
  EXPECT_TRUE(fs::is_character_file("/dev/zero"));
  const ProcessResult full = Run({"export", Path("dict"), "-o", "/dev/full"});
  EXPECT_EQ(full.status, 1);
  EXPECT_TRUE(Has(full.err, "No space left on device")) << full.err;
}

TEST_F(FailuresTest, LinesLongerThanAnyWordOrEntryAreRefusedAtOnce) {
  Build(kOldSource, "dict");
#ifndef _WIN32  // Windows has no endless file like /dev/zero
  const ProcessResult endless = Run({"build", "/dev/zero", Path("other")});
  EXPECT_EQ(endless.status, 1);
  EXPECT_TRUE(Has(endless.err, "/dev/zero:1: error: line longer than 65536 bytes")) << endless.err;
  EXPECT_FALSE(fs::exists(Path("other")));
#endif

  const std::string input = "water\n" + std::string(70000, 'w') + "\nold\n";
  const ProcessResult lookup = Run({"lookup", "--dict", Path("dict")}, input);
  EXPECT_EQ(lookup.status, 1);
  EXPECT_TRUE(Has(lookup.out, "water  [2]")) << "words before it are answered: " << lookup.out;
  EXPECT_FALSE(Has(lookup.out, "old  [1]")) << lookup.out;
  EXPECT_TRUE(Has(lookup.err, "longer than 65536 bytes")) << lookup.err;
}

TEST_F(FailuresTest, MessagesShowControlCharactersEscaped) {
  TempFolder dict;
  // An escape sequence and a C1 control (0x81 reads as U+0081) in headwords
  // that a source cannot hold, so export names them in its messages.
  testing::WriteDictionary(dict, {{"a\x1b[2J\tb", "x"}, {"c\x81\n", "y"}});
  const ProcessResult r = Run({"export", dict.path().string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(Has(r.err, "a\\x1b[2J\\x09b")) << r.err;
  EXPECT_TRUE(Has(r.err, "c\\xc2\\x81\\x0a")) << r.err;
  EXPECT_FALSE(Has(r.err, "\x1b")) << r.err;
  EXPECT_FALSE(Has(r.err, "\xC2\x81")) << r.err;

  const ProcessResult missing = Run({"build", Path("no\x1b]0;title\x07.tsv"), Path("out")});
  EXPECT_EQ(missing.status, 1);
  EXPECT_TRUE(Has(missing.err, "no\\x1b]0;title\\x07.tsv")) << missing.err;
}

TEST_F(FailuresTest, AFolderNameCannotAddEntriesToAnExport) {
#ifdef _WIN32
  GTEST_SKIP() << "a Windows file name cannot hold a newline or a tab";
#endif
  const std::string folder = "dict\nwater\tآب\n#";
  Build(kNewSource, folder);
  const ProcessResult exported = Run({"export", Path(folder), "-o", Path("back.tsv")});
  ASSERT_EQ(exported.status, 0) << exported.err;
  const std::string text = Contents(Path("back.tsv"));
  EXPECT_EQ(text.substr(0, text.find('\n')).find('\t'), std::string::npos) << text;
  const ProcessResult rebuilt = Run({"build", Path("back.tsv"), Path("again")});
  EXPECT_EQ(rebuilt.status, 0) << rebuilt.err;
  EXPECT_TRUE(Has(rebuilt.out, "3 entries written")) << rebuilt.out;
}

TEST_F(FailuresTest, AnEntryARebuildWouldDropIsNamedWithAWarning) {
  TempFolder dict;
  testing::WriteDictionary(dict, {{"  ", ""}, {"a", "\x90"}});
  const ProcessResult exported = Run({"export", dict.path().string(), "-o", Path("back.tsv")});
  EXPECT_EQ(exported.status, 0) << exported.err;
  EXPECT_TRUE(Has(exported.err, "entry 1 (  ): a blank headword and an empty meaning"))
      << exported.err;
  const ProcessResult rebuilt = Run({"build", Path("back.tsv"), Path("again")});
  EXPECT_EQ(rebuilt.status, 0) << rebuilt.err;
  EXPECT_TRUE(Has(rebuilt.err, ":2: warning: a blank headword and an empty meaning"))
      << rebuilt.err;
}

}  // namespace
}  // namespace velnor
