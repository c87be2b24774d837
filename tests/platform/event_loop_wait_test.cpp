// The waits that read from other programs: with no time left they read
// nothing, not even once.
#include "platform/event_loop_wait.h"

#include <gtest/gtest.h>

namespace velnor {
namespace {

TEST(WaitUntilTest, NoTimeLeftChecksNothing) {
  for (const int timeout_ms : {0, -1, -1000}) {
    int checks = 0;
    EXPECT_FALSE(WaitUntil(
        [&] {
          ++checks;
          return true;
        },
        timeout_ms))
        << timeout_ms;
    EXPECT_EQ(checks, 0) << timeout_ms;
  }
}

}  // namespace
}  // namespace velnor
