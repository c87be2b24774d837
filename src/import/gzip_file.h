// Whole files that may be gzip-compressed (.gz, and dictzip's .dz, which is
// gzip with a random-access table in its header).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace velnor {

// The bytes of `file`, inflated when it starts with the gzip magic (every
// member of a multi-member file, one after another).  Throws ImportError
// naming the file when it cannot be read or its stream is broken or cut off.
std::string ReadMaybeGzipFile(const std::filesystem::path& file);

// The same for bytes already in memory; `file` only names them in errors.
std::string InflateIfGzip(std::string bytes, const std::filesystem::path& file);

}  // namespace velnor
