#include "dictionary/dictionary.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "dictionary/build_journal.h"
#include "dictionary/dictionary_files.h"
#include "dictionary/file_system.h"

namespace velnor {
namespace {

// The longest entry text: two 255-byte lengths.
constexpr std::size_t kMaxEntryBytes = 255 + 255;

// The largest index read: the most entries and the few bytes of an
// unfinished record that are ignored.
constexpr std::uint64_t kMaxIndexBytes =
    std::uint64_t{Dictionary::kMaxIndexEntries} * kIdxEntrySize + kIdxEntrySize - 1;

std::string Describe(int error) { return std::strerror(error); }

// The whole index, read into one buffer of the file's size (growing it chunk
// by chunk costs a fresh process more in page faults than the reading
// itself), but never more than a dictionary can hold, whatever the file
// claims or turns out to hold.  Returns the problem, or an empty string.
std::string ReadIndexFile(int fd, const std::filesystem::path& path,
                          std::vector<unsigned char>& bytes) {
  const auto too_large = [&] {
    return path.string() + " is larger than a dictionary can be (" +
           std::to_string(Dictionary::kMaxIndexEntries) + " entries, " +
           std::to_string(kMaxIndexBytes) + " bytes)";
  };
  std::uint64_t expected = 0;
  if (const std::int64_t size = files::Size(fd); size > 0) expected = static_cast<std::uint64_t>(size);
  if (expected > kMaxIndexBytes) return too_large();
  bytes.resize(static_cast<std::size_t>(expected) + 1);  // one more byte notices a grown file
  std::size_t done = 0;
  for (;;) {
    if (done == bytes.size()) {
      if (done > kMaxIndexBytes) return too_large();
      bytes.resize(std::min<std::size_t>(bytes.size() * 2, kMaxIndexBytes + 1));
    }
    const std::ptrdiff_t got = files::Read(fd, bytes.data() + done, bytes.size() - done);
    if (got < 0) return "cannot read " + path.string() + ": " + Describe(errno);
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  bytes.resize(done);
  return {};
}

// The whole of Data.dat, when it is no larger than `limit`; nullopt when it
// is larger or cannot be read.
std::optional<std::string> ReadWholeData(int fd, std::uint64_t limit) {
  const std::int64_t size = files::Size(fd);
  if (size < 0 || static_cast<std::uint64_t>(size) > limit) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(size), '\0');
  std::size_t done = 0;
  while (done < bytes.size()) {
    const std::ptrdiff_t got = files::ReadAt(fd, bytes.data() + done, bytes.size() - done, done);
    if (got < 0) return std::nullopt;
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  bytes.resize(done);
  return bytes;
}

}  // namespace

Dictionary::DataAccess Dictionary::DefaultDataAccess() {
  return files::kOpenFilesCanBeReplaced ? DataAccess::kKeptOpen : DataAccess::kReadWhole;
}

Dictionary::~Dictionary() { CloseDictionary(); }

Dictionary::Dictionary(Dictionary&& other) noexcept
    : entries_(std::move(other.entries_)),
      data_fd_(std::exchange(other.data_fd_, -1)),
      data_access_(other.data_access_),
      data_bytes_(std::move(other.data_bytes_)),
      data_cache_(std::move(other.data_cache_)),
      index_path_(std::move(other.index_path_)),
      data_path_(std::move(other.data_path_)),
      open_error_(std::move(other.open_error_)) {}

Dictionary& Dictionary::operator=(Dictionary&& other) noexcept {
  if (this != &other) {
    CloseDictionary();
    entries_ = std::move(other.entries_);
    data_fd_ = std::exchange(other.data_fd_, -1);
    data_access_ = other.data_access_;
    data_bytes_ = std::move(other.data_bytes_);
    data_cache_ = std::move(other.data_cache_);
    index_path_ = std::move(other.index_path_);
    data_path_ = std::move(other.data_path_);
    open_error_ = std::move(other.open_error_);
  }
  return *this;
}

void Dictionary::OpenDictionary(const std::filesystem::path& folder) {
  CloseDictionary();

  index_path_ = FindFileInFolder(folder, kIndexFileName);
  data_path_ = FindFileInFolder(folder, kDataFileName);
  // A build that stopped between replacing the two files may have left one
  // of each; reading them as a pair would show wrong meanings.
  if (HasBuildJournal(folder)) {
    open_error_ = "an interrupted build left the dictionary in " + folder.string() +
                  " half replaced; velnor-dict repair " + folder.string() +
                  " (or the next build) completes it";
    return;
  }
  if (!index_path_) return;

  const int fd = files::OpenForReading(*index_path_);
  if (fd < 0) {
    open_error_ = "cannot open " + index_path_->string() + ": " + Describe(errno);
    return;
  }
  std::vector<unsigned char> bytes;
  open_error_ = ReadIndexFile(fd, *index_path_, bytes);
  files::Close(fd);
  if (!open_error_.empty()) return;
  // Bytes past the last whole record are ignored.
  const std::size_t n = bytes.size() / kIdxEntrySize;
  entries_.resize(n);
  for (std::size_t i = 0; i < n; ++i) entries_[i] = DecodeIdxEntry(&bytes[i * kIdxEntrySize]);

  if (!data_path_) return;
  data_fd_ = files::OpenForReading(*data_path_);
  if (data_fd_ >= 0 && data_access_ == DataAccess::kReadWhole) {
    // A rebuild can then replace the file while the dictionary is open.
    data_bytes_ = ReadWholeData(data_fd_, kMaxDataBytesInMemory);
    if (data_bytes_) {
      files::Close(data_fd_);
      data_fd_ = -1;
    }
  }
}

void Dictionary::CloseDictionary() {
  if (data_fd_ >= 0) files::Close(data_fd_);
  data_fd_ = -1;
  data_bytes_.reset();
  data_cache_.Clear();
  entries_.clear();
  entries_.shrink_to_fit();
  index_path_.reset();
  data_path_.reset();
  open_error_.clear();
}

TIdxEntry Dictionary::Entry(std::uint32_t n) const {
  if (n == 0 || n > entries_.size()) return {};
  return entries_[n - 1];
}

std::size_t Dictionary::ReadAt(std::uint64_t offset, std::size_t length,
                               char* buffer) const {
  if (data_bytes_) {
    if (offset >= data_bytes_->size()) return 0;
    const std::size_t n = std::min<std::uint64_t>(length, data_bytes_->size() - offset);
    std::memcpy(buffer, data_bytes_->data() + offset, n);
    return n;
  }
  if (data_fd_ < 0) return 0;
  return data_cache_.Read(data_fd_, offset, length, buffer);
}

void Dictionary::ReadDicWord(std::uint32_t n, TDicWord& entry) const {
  const TIdxEntry e = Entry(n);
  char buffer[kMaxEntryBytes];
  const std::size_t got =
      ReadAt(e.Offset, std::size_t{e.WordLen} + e.MeaningLen, buffer);
  const std::size_t word_bytes = std::min<std::size_t>(got, e.WordLen);
  entry.Word.assign(buffer, word_bytes);
  entry.Meaning.assign(buffer + word_bytes, got - word_bytes);
}

void Dictionary::ReadHeadword(std::uint32_t n, std::string& word) const {
  const TIdxEntry e = Entry(n);
  char buffer[kMaxEntryBytes];
  word.assign(buffer, ReadAt(e.Offset, e.WordLen, buffer));
}

}  // namespace velnor
