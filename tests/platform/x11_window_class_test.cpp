// Qt's offscreen platform offers the X11 interface with a null connection.
#include "platform/x11_window_class.h"

#include <gtest/gtest.h>

namespace velnor {
namespace {

TEST(X11WindowClassTest, WithoutAConnectionNothingIsSent) {
  SetX11WindowClass(nullptr, 0x400001, "dic_velnor", "TSdicFrm");
  SUCCEED() << "no connection was touched";
}

}  // namespace
}  // namespace velnor
