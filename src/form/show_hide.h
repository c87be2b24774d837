// Showing and hiding the application: the shown flag and the two transitions.
#pragma once

namespace velnor {

// What showing and hiding needs of the desktop.
class ApplicationWindow {
 public:
  virtual ~ApplicationWindow() = default;
  // Whether a notification area can hold our icon right now.
  virtual bool HasTray() const = 0;
  // The window leaves the screen; does nothing when it is off screen already.
  virtual void Minimize() = 0;
  virtual void ShowTaskbarEntry() = 0;
  virtual void HideTaskbarEntry() = 0;
  virtual void BringToFront() = 0;
  // Back on screen from a minimised state, with the focus in the window.
  virtual void Restore() = 0;
  virtual void ProcessMessages() = 0;
};

// The application's shown flag, written only by Show and Hide.  The program
// starts shown.
class ShowHide {
 public:
  explicit ShowHide(ApplicationWindow& window) : window_(window) {}

  bool ShowMainForm() const { return show_main_form_; }

  // Does nothing at all when shown already: no raise, no focus change.
  void Show();
  // Runs every step each time, hidden or not.  Without a tray the taskbar
  // entry stays, so the user can bring the minimised window back.
  void Hide();
  // For a second start: shows a hidden application, or raises a shown one.
  void BringForward();

 private:
  ApplicationWindow& window_;
  bool show_main_form_ = true;
};

}  // namespace velnor
