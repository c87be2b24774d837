// The program's own application object, headless unless the environment
// names a platform.
#include <gtest/gtest.h>

#include "app/velnor_application.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  velnor::VelnorApplication app(argc, argv, QStringLiteral("Dictionary ( test.example )"));
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
