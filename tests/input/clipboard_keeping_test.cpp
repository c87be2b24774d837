/*
 * Checks the decisions made around borrowing the clipboard, with plain numbers and no real
 * clipboard: which offered formats to keep and how to copy each, whether to go ahead at all, how
 * long to wait between tries at a restore, and when a late copy calls for another one. Tables of
 * named cases drive the first and the last of these, and their cases share no state. One further
 * watch is looked at several times in a row, because there the earlier answer matters.
 */
#include "input/clipboard_keeping.h"

#include <gtest/gtest.h>

#include <vector>

namespace velnor {
namespace {

using namespace clipboard_format;
using Offered = std::vector<std::uint32_t>;
using Kept = std::vector<KeptFormat>;

// Windows numbers registered formats from 0xC000 to 0xFFFF, clear of the private and GDI object
// ranges tried below.
constexpr std::uint32_t kHtml = 0xC0F0;  // a registered format

TEST(ClipboardKeepingTest, KeepsEachFormatTheWayItsDataIsCopied) {
  struct Case {
    const char* name;
    Offered offered;
    Kept kept;
  };
  // Order carries meaning: Windows lists derived formats after those it was given, so of the two
  // metafile kinds the first listed is the original and the one kept. The kept formats must come
  // out in the order offered.
  const Case cases[] = {
      {"text and its derived forms, as memory",
       {kUnicodeText, kHtml, kText, kOemText},
       {{kUnicodeText, FormatCopy::kMemory},
        {kHtml, FormatCopy::kMemory},
        {kText, FormatCopy::kMemory},
        {kOemText, FormatCopy::kMemory}}},
      {"an enhanced metafile, not the picture Windows derives from it",
       {kEnhancedMetafile, kMetafilePicture},
       {{kEnhancedMetafile, FormatCopy::kEnhancedMetafile}}},
      {"a metafile picture, not the enhanced metafile derived from it",
       {kMetafilePicture, kEnhancedMetafile},
       {{kMetafilePicture, FormatCopy::kMetafilePicture}}},
      {"a bitmap alone, copied as a bitmap", {kBitmap}, {{kBitmap, FormatCopy::kBitmap}}},
      {"a bitmap beside a device-independent one is derived again",
       {kDib, kBitmap, kDibV5},
       {{kDib, FormatCopy::kMemory}, {kDibV5, FormatCopy::kMemory}}},
      {"a palette", {kDib, kPalette}, {{kDib, FormatCopy::kMemory}, {kPalette, FormatCopy::kPalette}}},
      {"the display formats like those they stand for",
       {kDisplayText, kDisplayBitmap, kDisplayMetafilePicture, kDisplayEnhancedMetafile},
       {{kDisplayText, FormatCopy::kMemory},
        {kDisplayBitmap, FormatCopy::kBitmap},
        {kDisplayMetafilePicture, FormatCopy::kMetafilePicture},
        {kDisplayEnhancedMetafile, FormatCopy::kEnhancedMetafile}}},
      {"what only its owner can draw or free is left out",
       {kOwnerDisplay, kPrivateFirst, kPrivateLast, kGdiObjectFirst, kGdiObjectLast, kUnicodeText},
       {{kUnicodeText, FormatCopy::kMemory}}},
      {"a format listed twice is kept once", {kUnicodeText, kUnicodeText},
       {{kUnicodeText, FormatCopy::kMemory}}},
      {"an empty clipboard", {}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatsToKeep(c.offered), c.kept) << c.name;
}

TEST(ClipboardKeepingTest, GoesThroughTheClipboardOnlyWhenItCanBeKept) {
  EXPECT_TRUE(DecideKeeping(true, OwnerAnswer::kAnswered).keep);
  EXPECT_TRUE(DecideKeeping(true, OwnerAnswer::kNone).keep);
  EXPECT_TRUE(DecideKeeping(true, OwnerAnswer::kNone).notice.empty());
  for (const KeepingVerdict& refused :
       {DecideKeeping(true, OwnerAnswer::kSilent), DecideKeeping(false, OwnerAnswer::kAnswered)}) {
    EXPECT_FALSE(refused.keep);
    EXPECT_NE(refused.notice.find("clipboard"), std::string::npos) << refused.notice;
  }
  // The two grounds for refusing must read differently, so that the notice tells the user which
  // one applied.
  EXPECT_NE(DecideKeeping(true, OwnerAnswer::kSilent).notice,
            DecideKeeping(false, OwnerAnswer::kNone).notice);
}

TEST(ClipboardKeepingTest, RetriesARestoreForAboutTwoSecondsBackingOff) {
  int total = 0, previous = 0, retries = 0;
  // The argument is the number of retries already made; an empty result means give up, and is what
  // ends this loop.
  while (const std::optional<int> delay = RestoreRetryDelayMs(retries)) {
    EXPECT_GE(*delay, previous) << "retry " << retries;
    EXPECT_GT(*delay, 0);
    previous = *delay;
    total += *delay;
    ++retries;
  }
  EXPECT_GE(retries, 4);
  EXPECT_GE(total, 1800);
  EXPECT_LE(total, 2500);
  // `previous` now holds the last wait: with a first wait of 50 ms it would have to exceed 200.
  EXPECT_GT(previous, *RestoreRetryDelayMs(0) * 4) << "the waits grow";
  EXPECT_FALSE(RestoreRetryDelayMs(-1));
}

TEST(ClipboardKeepingTest, UndoesOnlyALateTextCopyWithinTheWatch) {
  using V = LateCopyWatch::Verdict;
  using T = LateCopyWatch::Text;
  struct Case {
    const char* name;
    std::uint32_t sequence;
    T text;
    std::int64_t now_ms;
    V verdict;
  };
  // Every watch starts at sequence 40 and time 1000, so 41 means the clipboard has changed since,
  // and 1000 + 600 is 600 ms into the watch. The last case sits exactly on the limit, which
  // already counts as over.
  const Case cases[] = {
      {"nothing new yet", 40, T::kOurs, 1000 + 100, V::kKeepWatching},
      {"a late copy of text", 41, T::kOther, 1000 + 600, V::kRestoreAgain},
      {"a picture the user copied is theirs", 41, T::kNone, 1000 + 600, V::kDone},
      {"our own text set again is no copy", 41, T::kOurs, 1000 + 600, V::kKeepWatching},
      {"nothing new when the watch is over", 40, T::kOurs, 1000 + LateCopyWatch::kWatchMs,
       V::kDone},
  };
  for (const Case& c : cases) {
    LateCopyWatch watch(/*sequence=*/40, /*now_ms=*/1000);
    EXPECT_EQ(watch.Look(c.sequence, c.text, c.now_ms), c.verdict) << c.name;
  }
  // After our own text was set again, a copy is still told from it.
  LateCopyWatch watch(40, 1000);
  EXPECT_EQ(watch.Look(41, T::kOurs, 1100), V::kKeepWatching);
  // The look at 41 made it the new starting point, so only a further step, to 42, counts as a
  // change.
  EXPECT_FALSE(watch.Changed(41));
  EXPECT_EQ(watch.Look(42, T::kOther, 1200), V::kRestoreAgain);
}

}  // namespace
}  // namespace velnor
