// Writes the eight-entry example dictionary into a folder, with Persian
// meanings of different lengths, for the desktop tests:
//   write_example_dictionary FOLDER
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "dictionary/dictionary_image.h"
#include "display/help_text.h"
#include "support/dictionary_fixture.h"

namespace {

bool WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: write_example_dictionary FOLDER\n");
    return 2;
  }
  auto entries = velnor::testing::ExampleEntries();
  // Entry n means the first n + 1 words of the help text: short Persian
  // meanings that each draw differently from the help text itself.
  const std::string_view help = velnor::HelpText;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    std::size_t end = 0;
    for (std::size_t words = 0; words < i + 2 && end != std::string_view::npos; ++words)
      end = help.find(' ', end + 1);
    entries[i].Meaning = std::string(help.substr(0, end));
  }
  const velnor::DictionaryImage image = velnor::EncodeDictionary(entries);
  const std::filesystem::path folder = argv[1];
  if (!WriteFile(folder / "Data.Idx", image.index) || !WriteFile(folder / "Data.dat", image.data)) {
    std::fprintf(stderr, "write_example_dictionary: cannot write into %s\n", argv[1]);
    return 1;
  }
  return 0;
}
