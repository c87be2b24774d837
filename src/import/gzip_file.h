// Files that may be gzip-compressed (.gz, and dictzip's .dz, which is gzip
// with a random-access table in its header), read as a stream in bounded
// memory: a small file can inflate to gigabytes, so a caller reads only what
// it can use.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace velnor {

// Where compressed or plain bytes come from, a piece at a time; an empty
// piece is the end.
using ChunkSource = std::function<std::string_view()>;

// The bytes a source gives, inflated when they start with the gzip magic
// (every member of a multi-member stream, one after another), a piece at a
// time.
class MaybeGzipStream {
 public:
  // `file` names the bytes in errors.
  MaybeGzipStream(ChunkSource next, const std::filesystem::path& file);
  ~MaybeGzipStream();
  MaybeGzipStream(const MaybeGzipStream&) = delete;
  MaybeGzipStream& operator=(const MaybeGzipStream&) = delete;

  // The next piece, valid until the next call; empty at the end.  Throws
  // ImportError naming the file when the stream is broken or cut off.
  std::string_view Next();

 private:
  class Inflater;
  ChunkSource next_;
  std::filesystem::path file_;
  std::string first_;  // the first piece, read to look for the magic
  bool first_given_ = false;
  std::unique_ptr<Inflater> inflater_;
};

// A regular file's bytes (links followed) as a ChunkSource: a folder, a
// pipe or a device is an ImportError naming it, as is a read error.
ChunkSource FileChunks(const std::filesystem::path& file);

// The first bytes of a file, or of its inflated stream.
struct Prefix {
  std::string bytes;
  bool more = false;  // the file held more than was asked for
};

// Up to `want` bytes of `file` (inflated), reading no further.
Prefix ReadMaybeGzipPrefix(const std::filesystem::path& file, std::uint64_t want);

// All of `file`, inflated; more than `most` bytes is an ImportError naming
// the file and `why` (what makes that the most it can need).
std::string ReadMaybeGzipFile(const std::filesystem::path& file, std::uint64_t most,
                              std::string_view why);

// The same for bytes already in memory; `file` only names them in errors.
std::string InflateIfGzip(std::string_view bytes, const std::filesystem::path& file,
                          std::uint64_t most, std::string_view why);

}  // namespace velnor
