// velnor-dict import against files made to hurt it: bombs, amplification,
// inputs that made the text passes quadratic, pipes and devices, damaged
// numbers.  Each case ends with its own result or error, within a runaway
// guard of 10 s and 200 MB (a bound for a fault, not a measure of speed),
// and what a failed import writes leaves the user's files as they were.
#include <gtest/gtest.h>

#ifdef _WIN32
// It carries the same suite and test name as the POSIX test below, so a Windows run lists it as
// skipped instead of lacking it.
TEST(HostileImportTest, EachEndsWithItsResultWithinBoundedTimeAndMemory) {
  GTEST_SKIP() << "runs each import in a child with a memory limit (fork and setrlimit), "
                  "and feeds it pipes and devices, which Windows does not have";
}
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "foreign_files.h"
#include "support/temp_folder.h"

#ifndef VELNOR_DICT_EXE
#error "VELNOR_DICT_EXE must name the velnor-dict executable"
#endif

namespace velnor {
namespace {

using Path = std::filesystem::path;
using testing::Contents;
using testing::TempFolder;

struct Bounded {
  // 127 means execv itself failed, so a missing executable shows as a wrong exit status and not as
  // a signal.
  int status = -1;       // exit status, -1 for a signal
  std::string err;       // standard error
  double seconds = 0;    // wall time
  // Linux gives ru_maxrss in KiB, and the bound of 200 * 1024 in the test below relies on that
  // unit.
  long peak_kib = 0;     // the largest resident set
};

// Runs velnor-dict with `args`; a runaway is stopped by limits on address
// space and CPU time rather than taking the machine down.  `file_limit`
// bounds the size of any file it writes (a full disk, as far as it knows).
Bounded RunBounded(const std::vector<std::string>& args, rlim_t file_limit = RLIM_INFINITY) {
  // The folder holds only the child's standard error and goes when this function returns. The
  // child leaves through execv or _exit, never by returning, so it does not run this destructor on
  // a folder the parent still needs.
  TempFolder out;
  const Path err_file = out.path() / "err";
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    // The child limits itself between fork and exec, and the limits survive the exec. 2048 << 20
    // is 2 GiB of address space, next to 60 s of CPU time; both are looser than the 10 s and 200
    // MiB the test expects, so a moderate overrun still finishes and is reported with its figures.
    const rlimit memory{2048ul << 20, 2048ul << 20}, cpu{60, 60}, file{file_limit, file_limit};
    ::setrlimit(RLIMIT_AS, &memory);
    ::setrlimit(RLIMIT_CPU, &cpu);
    ::setrlimit(RLIMIT_FSIZE, &file);
    ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG
    // A regular file needs no reader while the parent waits, as a pipe would. It also falls under
    // file_limit: with a limit of 1000, standard error past its first 1000 bytes is lost.
    const int fd = ::open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Standard input is at its end from the start and standard output is dropped; a device is not
    // subject to the file size limit.
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, 0);
    ::dup2(null, 1);
    ::dup2(fd, 2);
    // argv[0] is the program's own name by convention. The casts only satisfy execv's signature:
    // it copies the strings and does not write to them.
    std::vector<char*> argv{const_cast<char*>(VELNOR_DICT_EXE)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    // execv finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    ::execv(VELNOR_DICT_EXE, argv.data());
    ::_exit(127);
  }
  Bounded result;
  int status = 0;
  // wait4 gives the usage of this one child. getrusage with RUSAGE_CHILDREN would give the largest
  // peak of the children so far, and one heavy case would then colour those after it.
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  result.peak_kib = usage.ru_maxrss;
  // A child ended by a signal gets -1, which matches neither the 0 nor the 1 a case expects.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  // Read after the child has ended, so the text is complete, and before `out` is removed.
  result.err = Contents(err_file);
  return result;
}

void Put(const Path& file, const std::string& bytes) {
  FILE* f = std::fopen(file.c_str(), "wb");
  // ASSERT_NE needs a function returning void and leaves only this one: the caller goes on, with
  // the failure recorded.
  ASSERT_NE(f, nullptr) << file;
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

// Writes the low `bytes` bytes of value, the most significant first: 6 in four bytes is 00 00 00
// 06, and 3 << 30 in eight is 00 00 00 00 C0 00 00 00. Higher bytes of a value that does not fit
// are dropped.
void AppendBigEndian(std::string& out, std::uint64_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// `count` gzip members of 16 MiB of `byte` each, one after another: a few
// hundred kilobytes that inflate to count * 16 MiB.
std::string Bomb(char byte, int count) {
  // Kept for the life of the process: 16 MiB of a given byte is compressed once, though several
  // cases ask for bombs of '\0'.
  static std::map<char, std::string> members;
  if (!members.count(byte)) members[byte] = testing::Gzip(std::string(16u << 20, byte));
  const std::string& member = members[byte];
  std::string out;
  // A gzip stream may be several members in a row and inflates to their contents joined, so
  // repeating one member is enough: 192 of them make 3 GiB, 64 make 1 GiB.
  for (int i = 0; i < count; ++i) out += member;
  return out;
}

// A StarDict .ifo for `idx`, with its own count of `entries`.
std::string Ifo(std::size_t entries, const std::string& idx, const std::string& extra = "") {
  // idxfilesize is measured from idx and so agrees with it, while wordcount is whatever the caller
  // says. `extra` must bring its own line end, as "idxoffsetbits=64\n" does.
  return "StarDict's dict ifo file\nversion=3.0.0\nbookname=hostile\nwordcount=" +
         std::to_string(entries) + "\nidxfilesize=" + std::to_string(idx.size()) +
         "\nsametypesequence=m\n" + extra;
}

// An .idx entry.
std::string IdxEntry(const std::string& word, std::uint64_t offset, std::uint32_t size, int offset_bytes = 4) {
  // The headword ends with a NUL, then come the offset and the size. IdxEntry("a", 0, 6) is 1 + 1
  // + 4 + 4 = 10 bytes, the 10 that the .idx.gz case expects in its message.
  std::string e = word + '\0';
  // The offset takes 4 bytes, or 8 when the .ifo says idxoffsetbits=64; the size takes 4 in both
  // forms.
  AppendBigEndian(e, offset, offset_bytes);
  AppendBigEndian(e, size, 4);
  return e;
}

// Distinct lines of text, `bytes` of them.
std::string DistinctLines(std::size_t bytes) {
  std::string text;
  // The last line is kept whole, so the text can pass `bytes` by less than a line; callers
  // therefore use its size() and not the number they asked for. As no line repeats, dropping
  // repeated senses cannot shorten it.
  for (std::size_t i = 0; text.size() < bytes; ++i) text += "sense " + std::to_string(i) + "\n";
  return text;
}

struct Case {
  // Shown in failure messages, and the name of the property in the XML report.
  std::string what;
  // Writes the dictionary into the folder; returns what to import.
  std::function<Path(const Path&)> write;
  int status;              // the exit status expected
  std::string says;        // a part of standard error expected
};

// The lambdas capture by value because `good` is gone once this returns. Files are made only when
// the test calls write, so one case's bomb is not held in memory while another runs.
std::vector<Case> Cases() {
  std::vector<Case> cases;
  // Three letters of two UTF-8 bytes each, 6 bytes in all. Hence the size 6 of "ok" in the cases
  // below, the offset 6 of what follows it, and "A" and "G" in the dictd lines, which are 0 and 6
  // in that format's digits.
  const std::string good = "\u0627\u0644\u0641";  // a meaning that stores
  cases.push_back({"a .dict.dz that inflates to 3 GiB after the data its entries use",
                   [=](const Path& d) {
                     const auto files = testing::MakeStarDict({{"a", good}, {"b", good}}, {});
                     files.Write(d, "x");
                     // Only the compressed data is left to be found.
                     std::filesystem::remove(d / "x.dict");
                     // The first member holds what both entries use and the zeros come after it,
                     // so success within the bounds means the import did not have to keep the
                     // rest.
                     Put(d / "x.dict.dz", testing::Gzip(files.dict) + Bomb('\0', 192));
                     return d / "x.ifo";
                   },
                   0, "2 read, 2 built, 0 skipped"});
  cases.push_back({"an entry 200 MiB into a .dict.dz bomb",
                   [=](const Path& d) {
                     // The 16 members hold 256 MiB, so offset 200 MiB lies inside the data, and
                     // what is there is sixteen NUL bytes. Holding all that comes before the entry
                     // would by itself use up the 200 MiB allowed.
                     const std::string idx = IdxEntry("far", 200u << 20, 16);
                     Put(d / "x.ifo", Ifo(1, idx));
                     Put(d / "x.idx", idx);
                     Put(d / "x.dict.dz", Bomb('\0', 16));
                     return d / "x.ifo";
                   },
                   1, "no usable entry"});
  cases.push_back({"an entry 3 GiB into a .dict.dz bomb",
                   [=](const Path& d) {
                     // The offset is exactly where the 3 GiB of the bomb end. It is refused by the
                     // bound on offsets, and the message names the .idx entry and not the data
                     // file.
                     const std::string idx = IdxEntry("far", 3ull << 30, 16, 8);
                     Put(d / "x.ifo", Ifo(1, idx, "idxoffsetbits=64\n"));
                     Put(d / "x.idx", idx);
                     Put(d / "x.dict.dz", Bomb('\0', 192));
                     return d / "x.ifo";
                   },
                   1, "x.idx: entry 1 (\"far\") points past the 256 MiB of data any dictionary needs"});
  cases.push_back({"an .idx.gz that inflates past its idxfilesize",
                   [=](const Path& d) {
                     const std::string idx = IdxEntry("a", 0, 6);
                     Put(d / "x.ifo", Ifo(1, idx));
                     // The first member alone is the 10 bytes the .ifo promises; 2 GiB of zeros
                     // follow. The .dict is sound, so the excess is the only ground for an error.
                     Put(d / "x.idx.gz", testing::Gzip(idx) + Bomb('\0', 128));
                     Put(d / "x.dict", good);
                     return d / "x.ifo";
                   },
                   1, "x.idx.gz: holds more than 10 bytes (the .ifo's idxfilesize)"});
  cases.push_back({"a dictd .index of 1 GiB of line ends",
                   [=](const Path& d) {
                     // This is gzip data under the uncompressed name. As stored it is far below
                     // 67108864 bytes (64 MiB), so the message can only come from counting
                     // inflated bytes, and four of the 64 members already reach that number.
                     Put(d / "x.index", Bomb('\n', 64));
                     Put(d / "x.dict", "");
                     return d / "x.index";
                   },
                   1, "x.index: holds more than 67108864 bytes"});
  cases.push_back({"a wordcount of -1",
                   [=](const Path& d) {
                     // idxfilesize=0 agrees with the empty .idx, which leaves the wordcount as the
                     // one thing to refuse. The message must quote the text as written and not a
                     // wrapped-around unsigned number.
                     Put(d / "x.ifo", "StarDict's dict ifo file\nwordcount=-1\nidxfilesize=0\n");
                     Put(d / "x.idx", "");
                     Put(d / "x.dict", "");
                     return d / "x.ifo";
                   },
                   1, "x.ifo: wordcount is not a number: -1"});
  cases.push_back({"a wordcount of a trillion",
                   [=](const Path& d) {
                     // This number fits in 64 bits, so it parses and must be refused for its size,
                     // not as something that is no number.
                     Put(d / "x.ifo", "StarDict's dict ifo file\nwordcount=1000000000000\nidxfilesize=0\n");
                     Put(d / "x.idx", "");
                     Put(d / "x.dict", "");
                     return d / "x.ifo";
                   },
                   1, "x.ifo: wordcount is 1000000000000; no dictionary has more than"});
  cases.push_back({"200,000 .idx entries naming one meaning of 60 KB",
                   [=](const Path& d) {
                     const std::string big = DistinctLines(60000);
                     // "ok" gives the import one entry to build, so the exit status is 0 and the
                     // skips can be counted.
                     std::string idx = IdxEntry("ok", 0, 6);
                     // The entries share offset 6 and one size. A copy of the meaning for each
                     // would take 200,000 * 60 KB, about 12 GB.
                     for (int i = 0; i < 200000; ++i) idx += IdxEntry("w" + std::to_string(i), 6, big.size());
                     Put(d / "x.ifo", Ifo(200001, idx));
                     Put(d / "x.idx", idx);
                     Put(d / "x.dict", good + big);
                     return d / "x.ifo";
                   },
                   0, "200001 read, 1 built, 200000 skipped"});
  cases.push_back({"500,000 synonyms of an entry with a meaning of 60 KB",
                   [=](const Path& d) {
                     const std::string big = DistinctLines(60000);
                     const std::string idx = IdxEntry("ok", 0, 6) + IdxEntry("big", 6, big.size());
                     std::string syn;
                     for (int i = 0; i < 500000; ++i) {
                       syn += "s" + std::to_string(i) + '\0';
                       // A .syn record is a word, a NUL and the zero-based number of an .idx
                       // entry, here 1, "big". Read are 2 + 500,000 entries; skipped are "big" and
                       // its synonyms, 500,001.
                       AppendBigEndian(syn, 1, 4);
                     }
                     Put(d / "x.ifo", Ifo(2, idx));
                     Put(d / "x.idx", idx);
                     Put(d / "x.dict", good + big);
                     Put(d / "x.syn", syn);
                     return d / "x.ifo";
                   },
                   0, "500002 read, 1 built, 500001 skipped"});
  cases.push_back({"200,000 dictd lines naming one definition of 60 KB",
                   [=](const Path& d) {
                     // The first line of a dictd definition is its headword line, so the senses
                     // start after "big\n".
                     const std::string big = "big\n" + DistinctLines(60000);
                     std::string index = "ok\tA\tG\n";
                     for (int i = 0; i < 200000; ++i)
                       index += "w" + std::to_string(i) + "\tG\t" + testing::Base64Number(big.size()) + "\n";
                     Put(d / "x.index", index);
                     Put(d / "x.dict", good + big);
                     return d / "x.index";
                   },
                   0, "200001 read, 1 built, 200000 skipped"});
  cases.push_back({"ten entries of 1 MiB of distinct senses",
                   [=](const Path& d) {
                     const std::string text = DistinctLines(1u << 20);
                     std::string idx = IdxEntry("ok", 0, 6);
                     // The ranges start one byte apart and end at the same byte, so no two are
                     // equal: remembering the result for a range already seen, which would serve
                     // the cases above, is no help here.
                     for (int i = 0; i < 10; ++i) idx += IdxEntry("w" + std::to_string(i), 6 + i, text.size() - i);
                     Put(d / "x.ifo", Ifo(11, idx));
                     Put(d / "x.idx", idx);
                     Put(d / "x.dict", good + text);
                     return d / "x.ifo";
                   },
                   0, "11 read, 1 built, 10 skipped"});
  cases.push_back({"1 MiB of & in HTML",
                   [=](const Path& d) {
                     // No & here begins an entity. A pass that looked for a closing ; from each of
                     // them to the end of the text would take about 2^39 steps.
                     const std::string amps(1u << 20, '&');
                     const std::string idx = IdxEntry("ok", 0, 6) + IdxEntry("amp", 6, amps.size());
                     // Written out because Ifo() declares type m, plain text, and this case needs
                     // h, HTML.
                     Put(d / "x.ifo", "StarDict's dict ifo file\nwordcount=2\nidxfilesize=" +
                                          std::to_string(idx.size()) + "\nsametypesequence=h\n");
                     Put(d / "x.idx", idx);
                     Put(d / "x.dict", good + amps);
                     return d / "x.ifo";
                   },
                   0, "2 read, 1 built, 1 skipped"});
  cases.push_back({"a dictd definition of 1 MiB of [ and /",
                   [=](const Path& d) {
                     // 2^19 opening brackets with no closing one, then 2^19 slashes: a pass that
                     // searched from each mark for its partner would be quadratic here too.
                     const std::string text = "x\n" + std::string(1u << 19, '[') + std::string(1u << 19, '/');
                     const std::string index = "ok\tA\tG\nx\tG\t" + testing::Base64Number(text.size()) + "\n";
                     Put(d / "x.index", index);
                     Put(d / "x.dict", good + text);
                     return d / "x.index";
                   },
                   0, "2 read, 1 built, 1 skipped"});
  cases.push_back({"a meaning over 64 KiB among others",
                   [=](const Path& d) {
                     // The long meaning stands between two good ones, so the count of 2 built
                     // shows that reading goes on after it.
                     return testing::MakeStarDict({{"a", good}, {"long", DistinctLines(100000)}, {"b", good}}, {})
                         .Write(d, "x");
                   },
                   0, "3 read, 2 built, 1 skipped"});
  cases.push_back({"a pipe as the .dict",
                   [=](const Path& d) {
                     const Path ifo = testing::MakeStarDict({{"a", good}}, {}).Write(d, "x");
                     // Opening a pipe for reading blocks until something opens it for writing, and
                     // nothing here does, so the kind of file has to be known before the open.
                     std::filesystem::remove(d / "x.dict");
                     ::mkfifo((d / "x.dict").c_str(), 0600);
                     return ifo;
                   },
                   1, "x.dict: is not a regular file"});
  cases.push_back({"a link to /dev/zero as the .dict",
                   [=](const Path& d) {
                     const Path ifo = testing::MakeStarDict({{"a", good}}, {}).Write(d, "x");
                     std::filesystem::remove(d / "x.dict");
                     // /dev/zero has no end, so reading it whole would not finish.
                     std::filesystem::create_symlink("/dev/zero", d / "x.dict");
                     return ifo;
                   },
                   1, "x.dict: is not a regular file"});
  cases.push_back({"a pipe as the dictd .index",
                   [=](const Path& d) {
                     ::mkfifo((d / "x.index").c_str(), 0600);
                     Put(d / "x.dict", "");
                     // Here the pipe is the source named on the command line, not a file found
                     // beside it.
                     return d / "x.index";
                   },
                   1, "x.index: is not a regular file"});
  cases.push_back({"a folder as the .idx",
                   [=](const Path& d) {
                     const Path ifo = testing::MakeStarDict({{"a", good}}, {}).Write(d, "x");
                     std::filesystem::remove(d / "x.idx");
                     // On Linux a folder can be opened for reading and fails only at the first
                     // read, so it is expected to be told apart with a message of its own.
                     std::filesystem::create_directory(d / "x.idx");
                     return ifo;
                   },
                   1, "x.idx: is a folder"});
  cases.push_back({"a path through a file",
                   [=](const Path& d) {
                     Put(d / "plain", "");
                     // A path that goes on below a plain file gives ENOTDIR, which must be
                     // reported as such and not as a file that is absent.
                     return d / "plain" / "x.ifo";
                   },
                   1, "plain/x.ifo: cannot be examined: Not a directory"});
  return cases;
}

TEST(HostileImportTest, EachEndsWithItsResultWithinBoundedTimeAndMemory) {
  for (const Case& c : Cases()) {
    // A folder for each case, since the cases reuse the names x.ifo, x.idx and x.dict.
    TempFolder work;
    const Path source = c.write(work.path());
    const Bounded run = RunBounded({"import", source.string(), (work.path() / "out").string()});
    // EXPECT and not ASSERT, here and below, so that one failing case does not hide the results of
    // those after it.
    EXPECT_EQ(run.status, c.status) << c.what << ": " << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << c.what << ": " << run.err;
    // In the XML report (--gtest_output=xml): what each case cost.
    RecordProperty(c.what, std::to_string(run.seconds) + " s, " + std::to_string(run.peak_kib) + " KiB");
    EXPECT_LT(run.seconds, 10.0) << c.what;
    EXPECT_LT(run.peak_kib, 200 * 1024) << c.what;
    // A failed import must not even create OUTDIR. What a successful one puts there is not
    // examined here.
    if (c.status != 0) {
      EXPECT_FALSE(std::filesystem::exists(work.path() / "out")) << c.what;
    }
  }
}

// The summary shows headwords and paths with their control characters
// escaped: none can end a line, move the cursor or cut the message short.
TEST(HostileImportTest, TheSummaryEscapesControlCharacters) {
  TempFolder work;
  const Path folder = work.path() / "bad\x1b[2Jname";
  std::filesystem::create_directory(folder);
  // The snowman has no code in the dictionary's code page, so the second entry is skipped and its
  // headword gets into the summary; "ok" keeps the exit status at 0.
  const Path ifo = testing::MakeStarDict({{"ok", "\u0627"}, {"esc\x1b[31m\nnew\x7f", "\u2603"}}, {})
                       .Write(folder, "x");
  const Bounded run = RunBounded({"import", ifo.string(), (work.path() / "out").string()});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err.find('\x1b'), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find('\x7f'), std::string::npos) << run.err;
  // Finding no raw bytes would also hold if the names were left out, so the escaped forms are
  // looked for as well. The line end is checked only this way, as \x0a, because the summary has
  // line ends of its own.
  EXPECT_NE(run.err.find("bad\\x1b[2Jname"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("esc\\x1b[31m\\x0anew\\x7f"), std::string::npos) << run.err;
}

// --to-tsv replaces its file whole: a write that fails (here the file size
// limit stands in for a full disk) leaves the user's file as it was.
TEST(HostileImportTest, AFailedToTsvLeavesTheOldFile) {
  TempFolder work;
  std::vector<testing::StarDictEntry> entries;
  // 200 lines of 10 to 12 bytes make about 2,300, so the limit of 1000 stops the write part way
  // and not at its first byte.
  for (int i = 0; i < 200; ++i) entries.push_back({"w" + std::to_string(i), "\u0627\u0644\u0641"});
  const Path ifo = testing::MakeStarDict(entries, {}).Write(work.path(), "x");
  const Path tsv = work.path() / "mine.tsv";
  Put(tsv, "precious\n");
  const Bounded run = RunBounded({"import", "--to-tsv", tsv.string(), ifo.string()}, 1000);
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_NE(run.err.find("mine.tsv: cannot be written"), std::string::npos) << run.err;
  EXPECT_EQ(Contents(tsv), "precious\n");
  // The exact set of names also shows a temporary file that the failed write might have left
  // beside the target.
  EXPECT_EQ(testing::Names(work.path()), (std::set<std::string>{"mine.tsv", "x.dict", "x.idx", "x.ifo"}))
      << "no staged file is left behind";
}

// The dictionary's own two files are replaced, links and all, as build
// replaces them: the file a link named is never written.
TEST(HostileImportTest, ALinkedDictionaryFileIsReplacedNotWrittenThrough) {
  TempFolder work;
  const Path ifo = testing::MakeStarDict({{"a", "\u0627"}}, {}).Write(work.path(), "x");
  const Path out = work.path() / "out";
  std::filesystem::create_directory(out);
  Put(work.path() / "elsewhere", "not a dictionary");
  std::filesystem::create_symlink(work.path() / "elsewhere", out / "Data.Idx");
  // A relative link is resolved from the folder it stands in, so this names the same file as the
  // absolute link above. Both forms are tried.
  std::filesystem::create_symlink("../elsewhere", out / "Data.dat");
  const Bounded run = RunBounded({"import", ifo.string(), out.string()});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Contents(work.path() / "elsewhere"), "not a dictionary");
  for (const char* name : {"Data.Idx", "Data.dat"}) {
    // is_symlink looks at the link itself and does not follow it. Together with the contents check
    // below, it shows that a real file has taken the link's place.
    EXPECT_FALSE(std::filesystem::is_symlink(out / name)) << name;
    EXPECT_FALSE(Contents(out / name).empty()) << name;
  }
}

}  // namespace
}  // namespace velnor
#endif
