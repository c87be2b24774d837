// The application-wide busy cursor, shown while the program installs things.
#pragma once

namespace velnor {

class BusyCursor {
 public:
  virtual ~BusyCursor() = default;
  virtual void Show() = 0;
  virtual void Restore() = 0;
};

// Shows the busy cursor for the life of the object.
class BusyScope {
 public:
  explicit BusyScope(BusyCursor& cursor) : cursor_(cursor) { cursor_.Show(); }
  ~BusyScope() { cursor_.Restore(); }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  BusyCursor& cursor_;
};

}  // namespace velnor
