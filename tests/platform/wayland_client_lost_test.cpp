// Our own Wayland connection, cut by a small compositor of the test's: the
// program is told once, and the connection is no longer read (no spinning).
#include <gtest/gtest.h>
#include <wayland-server.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/wayland/wayland_client.h"
#include "support/temp_folder.h"

namespace velnor {
namespace {

// A compositor with a seat and nothing else, run on its own thread; it
// drops its clients, or sends them a fatal error, when asked.
class TinyCompositor {
 public:
  // kCut destroys the client's connection outright; kFatalError posts a protocol error to it, so
  // the client gets to read a reason.
  enum class Ending { kCut, kFatalError };

  TinyCompositor() {
    // Must come before the socket is added, since libwayland creates it in this folder.
    setenv("XDG_RUNTIME_DIR", runtime_.path().c_str(), 1);
    display_ = wl_display_create();
    socket_ = wl_display_add_socket_auto(display_);
    wl_global_create(display_, &wl_seat_interface, 1, nullptr, &BindSeat);
    // Started last: the thread uses the display at once, and by now the global exists and every
    // member is initialised.
    thread_ = std::thread([this] { Run(); });
  }
  ~TinyCompositor() {
    // The thread must be joined before the display is destroyed, because Run() uses it until it
    // sees the flag, at the latest after one 10 ms wait. The folder with the socket goes after
    // both.
    stop_ = true;
    thread_.join();
    wl_display_destroy(display_);
  }
  const char* Socket() const { return socket_; }
  // Stored one higher, so that 0 can mean nothing was asked: kCut becomes 1 and kFatalError 2.
  void End(Ending how) { ending_ = static_cast<int>(how) + 1; }
  int Clients() const { return clients_; }

 private:
  static void BindSeat(wl_client* client, void*, std::uint32_t version, std::uint32_t id) {
    wl_resource_create(client, &wl_seat_interface, static_cast<int>(version), id);
  }
  // Once the thread runs, libwayland is called only from here until the join; the test's thread
  // talks to it through the atomics.
  void Run() {
    wl_event_loop* loop = wl_display_get_event_loop(display_);
    while (!stop_) {
      wl_event_loop_dispatch(loop, 10);
      wl_display_flush_clients(display_);
      // Copied first, because destroying a client unlinks it from the list being walked.
      std::vector<wl_client*> clients;
      wl_client* client;
      wl_client_for_each(client, wl_display_get_client_list(display_)) clients.push_back(client);
      clients_ = static_cast<int>(clients.size());
      // Taken and cleared in one step, so a request acts in a single round. It is used up even if
      // no client is connected then.
      const int ending = ending_.exchange(0);
      for (wl_client* each : clients) {
        if (ending == static_cast<int>(Ending::kCut) + 1) wl_client_destroy(each);
        if (ending == static_cast<int>(Ending::kFatalError) + 1) wl_client_post_no_memory(each);
      }
      // Sends the error just posted without waiting for the next round.
      wl_display_flush_clients(display_);
    }
  }

  testing::TempFolder runtime_;
  wl_display* display_ = nullptr;
  const char* socket_ = nullptr;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<int> ending_{0};
  std::atomic<int> clients_{0};
};

// Runs the event loop until `done` or `ms` have passed.
template <typename Done>
void RunEventLoopFor(int ms, Done done) {
  QElapsedTimer timer;
  timer.start();
  QEventLoop loop;
  QTimer tick;
  // The condition is looked at only on each 10 ms tick, so the loop may run slightly past `ms`.
  QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
    if (done() || timer.elapsed() >= ms) loop.quit();
  });
  tick.start(10);
  loop.exec();
}
void RunEventLoopFor(int ms) {
  RunEventLoopFor(ms, [] { return false; });
}

struct EndingCase {
  TinyCompositor::Ending how;
  // How the reason must begin; what follows is left open.
  const char* said;
};

TEST(WaylandClientLost, TheProgramIsToldOnceWhenTheCompositorEndsTheConnection) {
  int argc = 1;
  char name[] = "wayland_client_lost_test";
  char* argv[] = {name, nullptr};
  QCoreApplication app(argc, argv);
  for (const EndingCase& c :
       {EndingCase{TinyCompositor::Ending::kCut, "our own Wayland connection broke"},
        EndingCase{TinyCompositor::Ending::kFatalError, "our own Wayland connection failed ("}}) {
    TinyCompositor compositor;
    ASSERT_NE(compositor.Socket(), nullptr);
    // Set before the client is built, so that it connects to this compositor and not to the
    // desktop's.
    setenv("WAYLAND_DISPLAY", compositor.Socket(), 1);
    std::vector<std::string> told;
    WaylandClient::SetConnectionLostHandler(
        [&told](const std::string& why) { told.push_back(why); });
    {
      WaylandClient client;
      ASSERT_TRUE(client.Connected()) << c.said;
      RunEventLoopFor(100);
      EXPECT_TRUE(told.empty()) << c.said;
      compositor.End(c.how);
      RunEventLoopFor(10'000, [&told] { return !told.empty(); });
      // Keeps the loop running after the first call, so that a second one would be counted.
      RunEventLoopFor(100);
      ASSERT_EQ(told.size(), 1u) << c.said;
      EXPECT_EQ(told[0].rfind(c.said, 0), 0u) << told[0];
      // Later calls find it broken without telling again.
      EXPECT_FALSE(client.Roundtrip());
      client.Flush();
      RunEventLoopFor(100);
      EXPECT_EQ(told.size(), 1u) << c.said;
    }
    // The handler refers to `told`, which ends with this round, so it is removed first.
    WaylandClient::SetConnectionLostHandler(nullptr);
  }
}

}  // namespace
}  // namespace velnor
