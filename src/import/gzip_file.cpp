#include "import/gzip_file.h"

#include <zlib.h>

#include <fstream>
#include <iterator>

#include "import/import_error.h"

namespace velnor {

std::string InflateIfGzip(std::string bytes, const std::filesystem::path& file) {
  if (bytes.size() < 2 || static_cast<unsigned char>(bytes[0]) != 0x1F ||
      static_cast<unsigned char>(bytes[1]) != 0x8B)
    return bytes;

  z_stream stream{};
  if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK)
    throw ImportError(file, "cannot start zlib");
  std::string out;
  out.resize(bytes.size() * 4 + 4096);
  stream.next_in = reinterpret_cast<Bytef*>(bytes.data());
  stream.avail_in = static_cast<uInt>(bytes.size());
  std::size_t produced = 0;
  for (;;) {
    if (produced == out.size()) out.resize(out.size() * 2);
    stream.next_out = reinterpret_cast<Bytef*>(out.data() + produced);
    stream.avail_out = static_cast<uInt>(out.size() - produced);
    const int status = inflate(&stream, Z_NO_FLUSH);
    produced = out.size() - stream.avail_out;
    if (status == Z_STREAM_END) {
      // Another gzip member may follow; trailing zero padding is allowed.
      const std::size_t rest = stream.avail_in;
      const auto* next = stream.next_in;
      if (rest >= 2 && next[0] == 0x1F && next[1] == 0x8B) {
        inflateReset(&stream);
        continue;
      }
      bool only_zeros = true;
      for (std::size_t i = 0; i < rest; ++i) only_zeros &= next[i] == 0;
      inflateEnd(&stream);
      if (!only_zeros) throw ImportError(file, "data after the end of the gzip stream");
      out.resize(produced);
      return out;
    }
    if (status == Z_OK || (status == Z_BUF_ERROR && stream.avail_out == 0)) continue;
    if (status == Z_BUF_ERROR) {  // no input left before the stream's end
      inflateEnd(&stream);
      throw ImportError(file, "the gzip stream is cut off (truncated file)");
    }
    const std::string why = stream.msg ? stream.msg : "error " + std::to_string(status);
    inflateEnd(&stream);
    throw ImportError(file, "broken gzip stream: " + why);
  }
}

std::string ReadMaybeGzipFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ImportError(file, "cannot be opened");
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) throw ImportError(file, "cannot be read");
  return InflateIfGzip(std::move(bytes), file);
}

}  // namespace velnor
