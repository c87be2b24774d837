// The process's one application object for Qt tests, headless unless the
// environment asks for a platform.
#pragma once

#include <QApplication>

namespace velnor::testing {

// Creates a plain QApplication on the first call.
QApplication& TestApplication();

// For tests that need an application class of their own: `make` runs once,
// on the first call.  The object is deleted when the tests end, before Qt's
// own globals go.
template <class App, class Make>
App& TestApplicationOf(Make make);

namespace detail {
void SetHeadlessUnlessAsked();
void DeleteWhenTestsEnd(QApplication* app);
}  // namespace detail

template <class App, class Make>
App& TestApplicationOf(Make make) {
  static App* app = [&] {
    detail::SetHeadlessUnlessAsked();
    App* made = make();
    detail::DeleteWhenTestsEnd(made);
    return made;
  }();
  return *app;
}

// Arguments that outlive the application object.
int& TestArgc();
char** TestArgv();

}  // namespace velnor::testing
