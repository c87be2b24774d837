#include "app_test_application.h"

#include "support/qt_application.h"

namespace velnor::testing {

VelnorApplication& TestVelnorApplication() {
  return TestApplicationOf<VelnorApplication>([] {
    return new VelnorApplication(TestArgc(), TestArgv(),
                                 QStringLiteral("Dictionary ( test.example )"));
  });
}

}  // namespace velnor::testing
