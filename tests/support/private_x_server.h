// An Xvfb of the test's own, on a display number the server picks itself.
#pragma once

#include <sys/types.h>

#include <string>

namespace velnor::testing {

class PrivateXServer {
 public:
  // Starts Xvfb; ok() is false (and why() says why) when it cannot.
  PrivateXServer();
  ~PrivateXServer();
  PrivateXServer(const PrivateXServer&) = delete;
  PrivateXServer& operator=(const PrivateXServer&) = delete;

  bool ok() const { return number_ >= 0; }
  const std::string& why() const { return why_; }
  // The display number, as in ":N".
  int number() const { return number_; }

 private:
  pid_t pid_ = -1;
  int number_ = -1;
  std::string why_;
};

}  // namespace velnor::testing
