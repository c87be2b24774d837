// A dictionary file that cannot be read as what it claims to be.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace velnor {

class ImportError : public std::runtime_error {
 public:
  ImportError(const std::filesystem::path& file, const std::string& what)
      : std::runtime_error(file.string() + ": " + what), file_(file) {}
  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
};

}  // namespace velnor
