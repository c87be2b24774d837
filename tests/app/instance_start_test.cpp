/*
 * Runs SettleInstance against scripted answers and checks both its outcome and the exact steps it
 * took. Each row gives ScriptedRegistry one queue for claims and one for hand-overs; each call
 * logs itself and takes the next answer from its queue.
 */
#include "app/instance_start.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace velnor {
namespace {

// Answers from a script, and notes each step asked of it.
class ScriptedRegistry final : public InstanceRegistry {
 public:
  ScriptedRegistry(std::deque<bool> claims, std::deque<HandOverResult> asks, std::string fault = {})
      : claims_(std::move(claims)), asks_(std::move(asks)), fault_(std::move(fault)) {}
  bool TryClaim() override {
    steps.push_back("claim");
    return Next(claims_, false);
  }
  HandOverResult HandOver(const std::string& request) override {
    steps.push_back("ask " + request);
    return Next(asks_, HandOverResult::kNoHolder);
  }
  std::string Fault() const override { return fault_; }
  std::vector<std::string> steps;

 private:
  // An empty queue gives `otherwise`, since calling front() on an empty deque is undefined. A call
  // past the script is still logged, so it shows up in `steps`.
  template <typename T>
  static T Next(std::deque<T>& answers, T otherwise) {
    if (answers.empty()) return otherwise;
    // Copied before pop_front, which destroys the element front() refers to.
    const T answer = answers.front();
    answers.pop_front();
    return answer;
  }
  std::deque<bool> claims_;
  std::deque<HandOverResult> asks_;
  std::string fault_;
};

constexpr HandOverResult kAnswered = HandOverResult::kAnswered;
constexpr HandOverResult kNoHolder = HandOverResult::kNoHolder;
constexpr HandOverResult kNoAnswer = HandOverResult::kNoAnswer;

struct Case {
  const char* name;
  // Unused answers are not reported. The fourth claim in "holders keep vanishing" would succeed,
  // so stopping after three rounds shows in the outcome.
  std::deque<bool> claims;
  std::deque<HandOverResult> asks;
  InstanceStart outcome;
  std::vector<std::string> steps;
  // Only the last row sets it: one failed claim must then give kUnusable, with the waiting
  // kAnswered left untaken.
  std::string fault = {};
};

TEST(SettleInstanceTest, ClaimsOrHandsOverAndTriesAgainOnlyWhenTheHolderWent) {
  const Case cases[] = {
      {"the first start", {true}, {}, InstanceStart::kPrimary, {"claim"}},
      {"a later start", {false}, {kAnswered}, InstanceStart::kForwarded, {"claim", "ask r"}},
      {"the holder ended before it was asked",
       {false, true},
       {kNoHolder},
       InstanceStart::kPrimary,
       {"claim", "ask r", "claim"}},
      {"another start won the second claim",
       {false, false},
       {kNoHolder, kAnswered},
       InstanceStart::kForwarded,
       {"claim", "ask r", "claim", "ask r"}},
      {"a holder that does not answer is not asked again",
       {false, true},
       {kNoAnswer},
       InstanceStart::kNoAnswer,
       {"claim", "ask r"}},
      {"holders keep vanishing",
       {false, false, false, true},
       {kNoHolder, kNoHolder, kNoHolder},
       InstanceStart::kNoAnswer,
       {"claim", "ask r", "claim", "ask r", "claim", "ask r"}},
      {"a file in the way is reported, not asked past",
       {false},
       {kAnswered},
       InstanceStart::kUnusable,
       {"claim"},
       "instance.lock is a folder; remove it"},
  };
  for (const Case& c : cases) {
    ScriptedRegistry registry(c.claims, c.asks, c.fault);
    EXPECT_EQ(SettleInstance(registry, "r"), c.outcome) << c.name;
    // The outcome alone is not enough: kNoAnswer follows one unanswered request as well as three
    // rounds of vanished holders.
    EXPECT_EQ(registry.steps, c.steps) << c.name;
  }
}

}  // namespace
}  // namespace velnor
