/*
 * Drives the show and hide logic against a fake window that logs each call together with the shown
 * flag at that moment, so one list of strings checks both the order of the calls and when the flag
 * flips. The fixture ties the two objects together: the state calls the window, and the window
 * reads the flag back from the state. Tests that start from hidden call Hide first, and those that
 * compare steps then clear the log.
 */
#include "form/show_hide.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace velnor {
namespace {

// Records each step with the shown flag as it stood during the step.
class FakeWindow : public ApplicationWindow {
 public:
  bool has_tray = true;
  ShowHide* state = nullptr;
  std::vector<std::string> steps;
  // Runs inside ProcessMessages, as a handler dispatched there would.
  std::function<void()> during_messages;

  bool HasTray() const override { return has_tray; }
  void Minimize() override { Record("Minimize"); }
  void ShowTaskbarEntry() override { Record("ShowTaskbarEntry"); }
  void HideTaskbarEntry() override { Record("HideTaskbarEntry"); }
  void BringToFront() override { Record("BringToFront"); }
  void Restore() override { Record("Restore"); }
  void ProcessMessages() override {
    Record("ProcessMessages");
    // The handler is taken out before it runs, so a Hide or Show it makes can process messages
    // again without running it a second time.
    if (auto handler = std::exchange(during_messages, nullptr)) handler();
  }

 private:
  void Record(const std::string& step) {
    steps.push_back(step + (state->ShowMainForm() ? " shown" : " hidden"));
  }
};

class ShowHideTest : public ::testing::Test {
 protected:
  ShowHideTest() { window.state = &state; }

  // Must stay ahead of state, which is built from it; the pointer back is set in the constructor
  // body, once both exist.
  FakeWindow window;
  ShowHide state{window};
};

using Steps = std::vector<std::string>;

TEST_F(ShowHideTest, StartsShownAndShowingThenDoesNothing) {
  EXPECT_TRUE(state.ShowMainForm());
  state.Show();
  EXPECT_TRUE(state.ShowMainForm());
  EXPECT_EQ(window.steps, Steps{});
}

TEST_F(ShowHideTest, HideMinimisesClearsTheFlagAndRemovesTheTaskbarEntry) {
  state.Hide();
  EXPECT_FALSE(state.ShowMainForm());
  // Minimize still sees the flag set and the next step sees it cleared, which pins the change
  // between the two.
  EXPECT_EQ(window.steps,
            (Steps{"Minimize shown", "HideTaskbarEntry hidden", "ProcessMessages hidden"}));
}

TEST_F(ShowHideTest, WithoutATrayHideKeepsTheTaskbarEntry) {
  window.has_tray = false;
  state.Hide();
  EXPECT_FALSE(state.ShowMainForm());
  EXPECT_EQ(window.steps, (Steps{"Minimize shown", "ProcessMessages hidden"}));
}

TEST_F(ShowHideTest, HideRunsEveryStepAgainWhenHiddenAlready) {
  state.Hide();
  window.steps.clear();
  state.Hide();
  EXPECT_EQ(window.steps,
            (Steps{"Minimize hidden", "HideTaskbarEntry hidden", "ProcessMessages hidden"}));
}

TEST_F(ShowHideTest, ShowFromHiddenSetsTheFlagFirstThenBringsTheWindowBack) {
  state.Hide();
  window.steps.clear();
  state.Show();
  EXPECT_TRUE(state.ShowMainForm());
  EXPECT_EQ(window.steps, (Steps{"ShowTaskbarEntry shown", "BringToFront shown", "Restore shown",
                                 "ProcessMessages shown"}));
}

TEST_F(ShowHideTest, AShowNestedInAShowReturnsAtOnce) {
  state.Hide();
  window.steps.clear();
  window.during_messages = [this] { state.Show(); };
  state.Show();
  // The flag is already set when the nested Show runs, so only the outer call's four steps are
  // logged.
  EXPECT_EQ(window.steps.size(), 4u);
}

TEST_F(ShowHideTest, AHideDispatchedInsideAShowWins) {
  state.Hide();
  // Set after the first Hide, whose own ProcessMessages would otherwise use the handler up.
  window.during_messages = [this] { state.Hide(); };
  state.Show();
  EXPECT_FALSE(state.ShowMainForm());
}

TEST_F(ShowHideTest, BringForwardShowsAHiddenApplication) {
  state.Hide();
  window.steps.clear();
  state.BringForward();
  EXPECT_TRUE(state.ShowMainForm());
  EXPECT_EQ(window.steps, (Steps{"ShowTaskbarEntry shown", "BringToFront shown", "Restore shown",
                                 "ProcessMessages shown"}));
}

TEST_F(ShowHideTest, BringForwardRaisesAShownApplication) {
  state.BringForward();
  EXPECT_TRUE(state.ShowMainForm());
  EXPECT_EQ(window.steps, (Steps{"BringToFront shown", "Restore shown"}));
}

}  // namespace
}  // namespace velnor
