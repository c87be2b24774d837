// A fresh folder under the system's temporary folder, removed with the object.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <string_view>

namespace velnor::testing {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Writes `bytes` to the file `name` in the folder, replacing it.
  std::filesystem::path Write(std::string_view name, std::string_view bytes) const;

 private:
  std::filesystem::path path_;
};

// The whole of a file's bytes; empty when it cannot be read.
std::string Contents(const std::filesystem::path& file);

// The names of the entries of a folder.
std::set<std::string> Names(const std::filesystem::path& folder);

}  // namespace velnor::testing
