/*
 * Passes bytes from a source to a caller, inflating them on the way if they begin like gzip. The
 * stream looks at the first two bytes once, then either lets an inflater pull from the source or
 * hands the pieces through unchanged. The prefix reader gathers pieces up to a limit that counts
 * inflated bytes, and the whole-content functions turn any excess into an error. Pieces are views
 * into reused buffers, and an empty one means the end at each stage.
 */
#include "import/gzip_file.h"

#include <zlib.h>

#include <algorithm>
#include <vector>

#include "import/import_error.h"
#include "import/regular_file.h"

namespace velnor {

// Refers to the outer stream's source and at first views its stored first piece, so it must not
// outlive that stream.
class MaybeGzipStream::Inflater {
 public:
  Inflater(const std::filesystem::path& file, std::string_view first, ChunkSource& next)
      : file_(file), pending_(first), next_(next) {
    // 16 added to the window bits makes zlib accept only a gzip wrapper. On failure the destructor
    // does not run, so inflateEnd is not called for a stream that never started.
    if (inflateInit2(&stream_, 16 + MAX_WBITS) != Z_OK) throw ImportError(file, "cannot start zlib");
  }
  ~Inflater() { inflateEnd(&stream_); }

  std::string_view Next() {
    // Goes round again when a step yields no output, as when the input so far is only a header;
    // returning an empty piece then would look like the end.
    while (!ended_) {
      Feed();
      stream_.next_out = reinterpret_cast<Bytef*>(block_);
      stream_.avail_out = sizeof block_;
      const int status = inflate(&stream_, Z_NO_FLUSH);
      const std::size_t produced = sizeof block_ - stream_.avail_out;
      // Z_BUF_ERROR only says that no progress was possible. It means truncation once the source
      // is dry and nothing more came out.
      if (status == Z_STREAM_END) AfterMember();
      else if (status == Z_BUF_ERROR && input_ended_ && produced == 0)
        throw ImportError(file_, "the gzip stream is cut off (truncated file)");
      else if (status != Z_OK && status != Z_BUF_ERROR)
        throw ImportError(file_, std::string("broken gzip stream: ") +
                                     (stream_.msg ? stream_.msg : "error " + std::to_string(status)));
      if (produced > 0) return std::string_view(block_, produced);
    }
    return {};
  }

 private:
  void Feed() {
    // The source is not asked again until zlib has used up the current piece, because the next
    // call may overwrite it.
    if (stream_.avail_in > 0 || input_ended_) return;
    if (pending_.empty()) pending_ = next_();
    if (pending_.empty()) {
      input_ended_ = true;
      return;
    }
    // avail_in is a uInt, narrower than size_t on 64-bit systems, so a 3 GiB piece held in memory
    // goes in as three portions.
    const std::size_t n = std::min<std::size_t>(pending_.size(), 1u << 30);
    stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(pending_.data()));
    stream_.avail_in = static_cast<uInt>(n);
    pending_.remove_prefix(n);
  }

  // Another gzip member may follow; trailing zero padding is allowed.
  void AfterMember() {
    // A member can end exactly where a piece does, so more input is fetched before deciding that
    // nothing follows.
    Feed();
    if (stream_.avail_in == 0) {
      ended_ = true;
      return;
    }
    if (stream_.next_in[0] == 0x1F) {
      // The reset keeps next_in and avail_in, so inflating resumes at the next member's first
      // byte.
      inflateReset(&stream_);
      return;
    }
    for (;;) {
      for (uInt i = 0; i < stream_.avail_in; ++i)
        if (stream_.next_in[i] != 0) throw ImportError(file_, "data after the end of the gzip stream");
      stream_.avail_in = 0;
      Feed();
      if (stream_.avail_in == 0) {
        ended_ = true;
        return;
      }
    }
  }

  std::filesystem::path file_;
  std::string_view pending_;
  ChunkSource& next_;
  z_stream stream_{};
  bool input_ended_ = false;
  bool ended_ = false;
  char block_[64 * 1024];
};

MaybeGzipStream::MaybeGzipStream(ChunkSource next, const std::filesystem::path& file)
    : next_(std::move(next)), file_(file) {
  // The magic may straddle the first pieces.
  while (first_.size() < 2) {
    // Copied, since the next call may invalidate the view. A file of one byte or none ends the
    // loop and is passed on as plain.
    const std::string_view piece = next_();
    if (piece.empty()) break;
    first_.append(piece);
  }
  if (first_.size() >= 2 && static_cast<unsigned char>(first_[0]) == 0x1F &&
      static_cast<unsigned char>(first_[1]) == 0x8B)
    inflater_ = std::make_unique<Inflater>(file_, first_, next_);
}

// Defined here because unique_ptr needs the complete Inflater to delete it.
MaybeGzipStream::~MaybeGzipStream() = default;

std::string_view MaybeGzipStream::Next() {
  if (inflater_) return inflater_->Next();
  if (!first_given_) {
    first_given_ = true;
    if (!first_.empty()) return first_;
  }
  return next_();
}

ChunkSource FileChunks(const std::filesystem::path& file) {
  auto in = std::make_shared<RegularFile>(file);
  // Shared because std::function copies its target: copies then use one file position and one
  // block.
  auto block = std::make_shared<std::vector<char>>(64 * 1024);
  return [in, block] { return std::string_view(block->data(), in->Read(block->data(), block->size())); };
}

namespace {

Prefix ReadPrefix(MaybeGzipStream& stream, std::uint64_t want) {
  Prefix prefix;
  for (std::string_view piece = stream.Next(); !piece.empty(); piece = stream.Next()) {
    const std::uint64_t room = want - prefix.bytes.size();
    // With 10 wanted and pieces of 6 and 6, the second finds room for 4 and sets more. After 6 and
    // 4 another piece is still asked for, which tells an exact fit from an excess.
    if (piece.size() > room) {
      prefix.bytes.append(piece.substr(0, static_cast<std::size_t>(room)));
      prefix.more = true;
      return prefix;
    }
    prefix.bytes.append(piece);
  }
  return prefix;
}

std::string TooLarge(std::uint64_t most, std::string_view why) {
  return "holds more than " + std::to_string(most) + " bytes" +
         (why.empty() ? std::string() : " (" + std::string(why) + ")");
}

}  // namespace

Prefix ReadMaybeGzipPrefix(const std::filesystem::path& file, std::uint64_t want) {
  MaybeGzipStream stream(FileChunks(file), file);
  return ReadPrefix(stream, want);
}

std::string ReadMaybeGzipFile(const std::filesystem::path& file, std::uint64_t most,
                              std::string_view why) {
  Prefix prefix = ReadMaybeGzipPrefix(file, most);
  if (prefix.more) throw ImportError(file, TooLarge(most, why));
  return std::move(prefix.bytes);
}

std::string InflateIfGzip(std::string_view bytes, const std::filesystem::path& file,
                          std::uint64_t most, std::string_view why) {
  bool given = false;
  MaybeGzipStream stream(
      [&] {
        // The second call must report the end, or the same bytes would be served forever.
        if (given) return std::string_view();
        given = true;
        return bytes;
      },
      file);
  Prefix prefix = ReadPrefix(stream, most);
  if (prefix.more) throw ImportError(file, TooLarge(most, why));
  return std::move(prefix.bytes);
}

}  // namespace velnor
