// The application object of the program, created once for the app tests.
#pragma once

#include "app/velnor_application.h"

namespace velnor::testing {

VelnorApplication& TestVelnorApplication();

}  // namespace velnor::testing
