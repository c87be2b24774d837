#include "form/show_hide.h"

namespace velnor {

void ShowHide::Show() {
  if (show_main_form_) return;
  // Set before anything is dispatched, so a show nested in this one returns.
  show_main_form_ = true;
  window_.ShowTaskbarEntry();
  window_.BringToFront();
  window_.Restore();
  window_.ProcessMessages();
}

void ShowHide::Hide() {
  window_.Minimize();
  show_main_form_ = false;
  if (window_.HasTray()) window_.HideTaskbarEntry();
  window_.ProcessMessages();
}

void ShowHide::BringForward() {
  if (!show_main_form_) {
    Show();
    return;
  }
  window_.BringToFront();
  window_.Restore();
}

}  // namespace velnor
