// Where the two dictionary files of a folder are.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace velnor {

inline constexpr std::string_view kIndexFileName = "Data.Idx";
inline constexpr std::string_view kDataFileName = "Data.dat";

// The file `name` in `folder`: the exact name if it exists, otherwise the
// first entry whose name matches it without regard to ASCII letter case
// (dictionaries copied from other systems often arrive as DATA.IDX).
std::optional<std::filesystem::path> FindFileInFolder(
    const std::filesystem::path& folder, std::string_view name);

}  // namespace velnor
