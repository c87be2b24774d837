#include "app_test_application.h"

namespace velnor::testing {

VelnorApplication& TestVelnorApplication() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "velnor-app-tests";
  static char* argv[] = {name, nullptr};
  static VelnorApplication app(argc, argv, QStringLiteral("Dictionary ( test.example )"));
  return app;
}

}  // namespace velnor::testing
