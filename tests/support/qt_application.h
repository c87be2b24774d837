// The process's one QApplication for widget tests, headless unless the
// environment asks for a platform.
#pragma once

#include <QApplication>

namespace velnor::testing {

// Creates it on the first call; a test binary may call it from every test.
QApplication& TestApplication();

}  // namespace velnor::testing
