// The instance registry on a real X server of the test's own.
#include "platform/x11_instance_registry.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "support/private_x_server.h"

namespace velnor {
namespace {

using testing::PrivateXServer;

// GoogleTest builds a new fixture object for each test, so each test has a server of its own and
// no claim carries over from one to the next.
class X11InstanceRegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp keeps the test body from running, so Display() is not used with the number
    // -1 of a server that failed to start.
    if (!server_.ok()) GTEST_SKIP() << "needs Xvfb: " << server_.why();
  }
  // With server number 120, the prefix "unix" and the suffix ".0" give "unix:120.0".
  std::string Display(const std::string& prefix = "", const std::string& suffix = "") const {
    return prefix + ":" + std::to_string(server_.number()) + suffix;
  }
  // Xvfb refuses a connection now and then while it closes many others.
  static std::unique_ptr<X11InstanceRegistry> Connect(const std::string& display) {
    std::string problem;
    std::unique_ptr<X11InstanceRegistry> registry;
    // Fifty tries with 20 ms between them allow about a second of waiting before the last problem
    // text is reported.
    for (int i = 0; i < 50 && !registry; ++i) {
      registry = X11InstanceRegistry::Connect(display.c_str(), problem);
      if (!registry) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // An ASSERT cannot be used in a function that returns a value, so null can still come back and
    // callers must check the result before using it.
    EXPECT_TRUE(registry) << display << ": " << problem;
    return registry;
  }

  PrivateXServer server_;
};

TEST_F(X11InstanceRegistryTest, EverySpellingOfTheDisplayMeetsTheSameInstance) {
  const std::string spellings[] = {Display(), Display("", ".0"), Display("unix"),
                                   Display("unix", ".0")};
  // Keeps every connection open to the end of the test. If the first one closed, its claim would
  // go with it and a later spelling could claim rightfully.
  std::vector<std::unique_ptr<X11InstanceRegistry>> starts;
  int claimed = 0;
  for (const std::string& display : spellings) {
    starts.push_back(Connect(display));
    ASSERT_TRUE(starts.back());
    if (starts.back()->TryClaim()) ++claimed;
    EXPECT_EQ(claimed, 1) << "after " << display;
  }
}

// The holder serves on a thread of its own while the later start waits.
class ServingHolder {
 public:
  // The constructor starts the loop at once, so the holder must be claimed and its on_request set
  // before this object is made. The 10 ms poll bounds how long a stop request goes unnoticed.
  explicit ServingHolder(X11InstanceRegistry& holder)
      : thread_([this, &holder](std::stop_token stop) {
          while (!stop.stop_requested() && holder.ProcessEvents()) {
            pollfd ready{holder.FileDescriptor(), POLLIN, 0};
            poll(&ready, 1, 10);
          }
        }) {}

 private:
  // Destroying a jthread requests a stop and joins. After that no callback is running, but the
  // holder has to outlive this object.
  std::jthread thread_;
};

TEST_F(X11InstanceRegistryTest, ALaterStartHandsItsRequestToTheHolder) {
  auto holder = Connect(Display());
  ASSERT_TRUE(holder);
  ASSERT_TRUE(holder->TryClaim());
  std::vector<std::string> requests;
  // The callback runs on the serving thread and fills the vector without a lock, so the test may
  // read it only after that thread has been joined.
  holder->on_request = [&](const std::string& request) { requests.push_back(request); };

  // The length 13 is 7 bytes, the null and 5 more; without it the string would end at the null.
  // The other two requests try an empty text and a long one.
  const std::string sent[] = {std::string("look-up\0house", 13), "", std::string(3000, 'w')};
  {
    // Declared before the later start, so it is destroyed after it, and the holder serves for as
    // long as anyone may ask. The end of the block joins the thread before the requests are
    // compared.
    ServingHolder serving(*holder);
    auto later = Connect(Display("", ".0"));
    ASSERT_TRUE(later);
    ASSERT_FALSE(later->TryClaim());
    for (const std::string& request : sent)
      EXPECT_EQ(later->HandOver(request), HandOverResult::kAnswered) << request.size();
  }
  // The sizes must agree before the loop below indexes both lists.
  ASSERT_EQ(requests.size(), std::size(sent));
  for (std::size_t i = 0; i < requests.size(); ++i) EXPECT_EQ(requests[i], sent[i]) << i;
  EXPECT_NE(holder->LastRequestTime(), 0u) << "the request carries a server time";
}

TEST_F(X11InstanceRegistryTest, WithNoHolderThereIsNoOneToAsk) {
  auto start = Connect(Display());
  ASSERT_TRUE(start);
  // This start has not called TryClaim, so on the fresh server the selection has no owner at all.
  EXPECT_EQ(start->HandOver("r"), HandOverResult::kNoHolder);
}

// Any X client may own the selection; one that is not an instance does not
// answer, and the start says so instead of ending as if handed over.
TEST_F(X11InstanceRegistryTest, AnOwnerThatDoesNotAnswerIsNoInstance) {
  auto squatter = Connect(Display());
  ASSERT_TRUE(squatter);
  ASSERT_TRUE(squatter->TryClaim());  // owns it, but never reads its events
  auto later = Connect(Display());
  ASSERT_TRUE(later);
  // Set before HandOver, since the owner stays silent and the wait has to run out.
  later->SetAnswerTimeout(300);
  ASSERT_FALSE(later->TryClaim());
  EXPECT_EQ(later->HandOver("r"), HandOverResult::kNoAnswer);
}

// A client that takes the selection from the instance and lets it go again
// must not leave the next start free to run a second instance.
TEST_F(X11InstanceRegistryTest, AnInstanceTakesItsSelectionBack) {
  auto holder = Connect(Display());
  ASSERT_TRUE(holder);
  ASSERT_TRUE(holder->TryClaim());

  // A plain client takes the selection at the current time.
  xcb_connection_t* thief = xcb_connect(Display().c_str(), nullptr);
  ASSERT_EQ(xcb_connection_has_error(thief), 0);
  // A selection is owned by a window, so the plain client needs one. It is never mapped, and the
  // server destroys it when the connection closes.
  const xcb_window_t window = xcb_generate_id(thief);
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(thief)).data;
  xcb_create_window(thief, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
  // Screen 0 goes with the first root taken from the iterator above.
  const std::string name = InstanceSelectionName(0);
  xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
      thief, xcb_intern_atom(thief, 0, static_cast<std::uint16_t>(name.size()), name.c_str()),
      nullptr);
  ASSERT_TRUE(atom);
  const xcb_atom_t selection = atom->atom;
  std::free(atom);
  // With the current time the server does not refuse the change as older than the holder's own
  // claim.
  xcb_set_selection_owner(thief, window, selection, XCB_CURRENT_TIME);
  // Waiting for the reply also makes sure that the server has handled the requests sent before it
  // on this connection. A failed query counts as no owner.
  const auto owner = [&] {
    xcb_get_selection_owner_reply_t* reply =
        xcb_get_selection_owner_reply(thief, xcb_get_selection_owner(thief, selection), nullptr);
    const xcb_window_t found = reply ? reply->owner : xcb_window_t{XCB_WINDOW_NONE};
    std::free(reply);
    return found;
  };
  // The holder has not processed events since the change, so the plain client must still be the
  // owner here. This proves that the selection was really taken.
  ASSERT_EQ(owner(), window);

  // The holder reacts inside ProcessEvents, which this thread has to call itself. The loop gives
  // up after 200 waits of 10 ms, about two seconds.
  for (int i = 0; i < 200 && owner() != holder->Window(); ++i) {
    ASSERT_TRUE(holder->ProcessEvents());
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(owner(), holder->Window());
  xcb_disconnect(thief);

  auto later = Connect(Display());
  ASSERT_TRUE(later);
  EXPECT_FALSE(later->TryClaim()) << "a second instance could start";
}

TEST_F(X11InstanceRegistryTest, AKilledHolderFreesTheRegistry) {
  int ready[2];
  // Made before the fork so that both processes share it.
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  // The child opens its own connection after the fork, because two processes must not share one X
  // connection.
  if (child == 0) {
    std::string problem;
    auto registry = X11InstanceRegistry::Connect(Display().c_str(), problem);
    const char claimed = registry && registry->TryClaim() ? 'y' : 'n';
    (void)!write(ready[1], &claimed, 1);
    // Staying alive keeps the connection, and with it the claim, until the parent kills the child.
    pause();
    _exit(0);
  }
  char claimed = 0;
  // Blocks until the child has tried to claim, so the parent's own attempt surely comes second.
  ASSERT_EQ(read(ready[0], &claimed, 1), 1);
  ASSERT_EQ(claimed, 'y');
  auto start = Connect(Display());
  ASSERT_TRUE(start);
  EXPECT_FALSE(start->TryClaim()) << "the holder is alive";

  // SIGKILL cannot be caught, so no destructor runs in the child and the claim can end only
  // because the server sees the connection close.
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  // The server notices the closed connection on its own time.
  bool claimed_after = false;
  for (int i = 0; i < 200 && !claimed_after; ++i) {
    claimed_after = start->TryClaim();
    if (!claimed_after) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(claimed_after);
  close(ready[0]);
  close(ready[1]);
}

TEST_F(X11InstanceRegistryTest, OfStartsThatRaceExactlyOneClaims) {
  constexpr int kStarts = 12;
  for (int round = 0; round < 3; ++round) {
    // No byte is ever written to "go"; closing its last write end is the signal. The children
    // report through "results".
    int go[2], results[2];
    ASSERT_EQ(pipe(go), 0);
    ASSERT_EQ(pipe(results), 0);
    std::vector<pid_t> children;
    for (int i = 0; i < kStarts; ++i) {
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        // Each child has inherited a write end. While one stayed open anywhere, the reads below
        // would never reach end of file and the race would not start.
        close(go[1]);
        auto registry = Connect(Display());
        char start = 0;
        (void)!read(go[0], &start, 1);  // all connected, then all at once
        // One letter for each child: e for no connection, y for a claim, n for a claim refused.
        const char claimed = !registry ? 'e' : registry->TryClaim() ? 'y' : 'n';
        (void)!write(results[1], &claimed, 1);
        pause();  // holds its claim until the test has counted
        _exit(0);
      }
      children.push_back(child);
    }
    close(go[0]);
    // Gives the children time to connect and block in read. One that comes later finds the pipe
    // already at its end and goes straight on.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    close(go[1]);  // every read returns at once
    int claims = 0;
    for (int i = 0; i < kStarts; ++i) {
      char claimed = 0;
      // Waits at most 20 seconds for each answer, so a stuck child fails the test instead of
      // hanging it.
      pollfd ready{results[0], POLLIN, 0};
      ASSERT_EQ(poll(&ready, 1, 20000), 1) << "a start did not answer";
      ASSERT_EQ(read(results[0], &claimed, 1), 1);
      EXPECT_NE(claimed, 'e') << "a start could not connect";
      if (claimed == 'y') ++claims;
    }
    EXPECT_EQ(claims, 1) << "round " << round;
    // All are killed before the first is waited for, so that none lives on while another is
    // reaped.
    for (pid_t child : children) kill(child, SIGKILL);
    for (pid_t child : children) waitpid(child, nullptr, 0);
    close(results[0]);
    close(results[1]);
    // Wait until the server has let the killed holder's claim go.
    auto probe = Connect(Display());
    ASSERT_TRUE(probe);
    // A successful claim by the probe shows that the old one is gone; otherwise the next round
    // could count no winner.
    for (int i = 0; i < 200 && !probe->TryClaim(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

TEST(InstanceSelectionNameTest, NamesTheProgramAndTheScreen) {
  EXPECT_EQ(InstanceSelectionName(0), "_VELNOR_DICTIONARY_S0");
  EXPECT_EQ(InstanceSelectionName(1), "_VELNOR_DICTIONARY_S1");
}

}  // namespace
}  // namespace velnor
