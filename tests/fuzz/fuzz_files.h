// What the import fuzz targets share: a private folder for the files they
// write, inputs cut into parts, and the importer's own accounting checked.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "import/foreign_entry.h"

namespace velnor::fuzz {

// A folder of this process's own, emptied at exit.
const std::filesystem::path& Folder();

// Writes `bytes` to `file`, gzip-compressed when `gzip`.
void WriteFile(const std::filesystem::path& file, std::string_view bytes, bool gzip = false);

// `input` cut at each "\n@@\n": the parts of a dictionary, each a file.
std::vector<std::string_view> Parts(std::string_view input);

// Imports `entries` with and without --fit and aborts unless every entry
// read is either built or skipped exactly once, and every entry built fits
// the files.
void CheckImport(const std::vector<ForeignEntry>& entries);

}  // namespace velnor::fuzz
