/*
 * Owns a uniquely named folder under the system's temporary directory for as long as the object
 * lives, and offers helpers to write a file into it, read a file whole and list a folder.
 */
#include "support/temp_folder.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>

#include "dictionary/file_system.h"

namespace velnor::testing {

TempFolder::TempFolder() {
#ifdef _WIN32
  // No mkdtemp: a new name is tried until one is free.
  std::random_device random;
  for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("velnor-test-" + std::to_string(random() % 1000000000u));
    // create_directory returns false for a folder that already exists, so another process's folder
    // is not adopted.
    if (std::filesystem::create_directory(folder)) path_ = folder;
  }
  if (path_.empty()) throw std::runtime_error("cannot make a temporary folder");
#else
  // mkdtemp replaces the six X characters in place, so afterwards this string holds the real name.
  std::string pattern = (std::filesystem::temp_directory_path() / "velnor-test-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
#endif
}

TempFolder::~TempFolder() {
  std::error_code ec;
  // The form with an error code does not throw on a failed removal, as a destructor must not.
  std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempFolder::Write(std::string_view name, std::string_view bytes) const {
  const auto file = path_ / files::PathFromText(name);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + file.string());
  return file;
}

std::string Contents(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::set<std::string> Names(const std::filesystem::path& folder) {
  std::set<std::string> names;
  // The iterator has no set order; the set sorts the names. Subfolders are listed but not entered.
  for (const auto& e : std::filesystem::directory_iterator(folder))
    names.insert(e.path().filename().string());
  return names;
}

}  // namespace velnor::testing
