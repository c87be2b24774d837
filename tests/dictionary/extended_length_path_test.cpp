#include "dictionary/extended_length_path.h"

#include <gtest/gtest.h>

#include <string>

namespace velnor::files {
namespace {

struct Case {
  std::wstring path;
  std::wstring expected;
};

// Names long enough that two of them make a path of over MAX_PATH.
const std::wstring kA(140, L'a');
const std::wstring kB(140, L'b');

TEST(ExtendedLengthPathTest, LongAbsolutePathsGetThePrefixOthersStayAsTheyAre) {
  const std::wstring at_limit = L"C:\\" + std::wstring(kWindowsMaxPath - 3, L'x');
  const Case cases[] = {
      {L"C:\\short\\Data.dat", L"C:\\short\\Data.dat"},
      {L"C:\\" + std::wstring(kWindowsMaxPath - 4, L'x'),
       L"C:\\" + std::wstring(kWindowsMaxPath - 4, L'x')},  // one short of the limit
      {at_limit, L"\\\\?\\" + at_limit},
      {L"C:\\" + kA + L"\\" + kB, L"\\\\?\\C:\\" + kA + L"\\" + kB},
      {L"d:/" + kA + L"/" + kB, L"\\\\?\\d:\\" + kA + L"\\" + kB},
      {L"C:\\" + kA + L"\\.\\x\\..\\\\" + kB, L"\\\\?\\C:\\" + kA + L"\\" + kB},
      {L"C:\\..\\..\\" + kA + L"\\" + kB, L"\\\\?\\C:\\" + kA + L"\\" + kB},
      {L"C:\\" + kA + L"\\" + kB + L"\\", L"\\\\?\\C:\\" + kA + L"\\" + kB + L"\\"},
      {L"\\\\server\\share\\" + kA + L"\\" + kB, L"\\\\?\\UNC\\server\\share\\" + kA + L"\\" + kB},
      {L"//server/share/" + kA + L"/../" + kA + L"/" + kB,
       L"\\\\?\\UNC\\server\\share\\" + kA + L"\\" + kB},
      {L"\\\\server\\share\\..\\" + kA + L"\\" + kB,
       L"\\\\?\\UNC\\server\\share\\" + kA + L"\\" + kB},
      // Already extended, a device, relative, drive-relative, rooted with no drive.
      {L"\\\\?\\C:\\" + kA + L"\\" + kB, L"\\\\?\\C:\\" + kA + L"\\" + kB},
      {L"\\\\.\\pipe\\" + kA + kB, L"\\\\.\\pipe\\" + kA + kB},
      {kA + L"\\" + kB, kA + L"\\" + kB},
      {L"C:" + kA + L"\\" + kB, L"C:" + kA + L"\\" + kB},
      {L"\\" + kA + L"\\" + kB, L"\\" + kA + L"\\" + kB},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ExtendedLengthPath(c.path), c.expected)
        << std::string(c.path.begin(), c.path.begin() + 20) << "… of " << c.path.size();
  }
}

}  // namespace
}  // namespace velnor::files
