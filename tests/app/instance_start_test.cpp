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
  ScriptedRegistry(std::deque<bool> claims, std::deque<bool> asks)
      : claims_(std::move(claims)), asks_(std::move(asks)) {}
  bool TryClaim() override { return Next(claims_, "claim"); }
  bool AskHolderToComeForward() override { return Next(asks_, "ask"); }
  std::vector<std::string> steps;

 private:
  bool Next(std::deque<bool>& answers, const char* step) {
    steps.push_back(step);
    if (answers.empty()) return false;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
  }
  std::deque<bool> claims_, asks_;
};

struct Case {
  const char* name;
  std::deque<bool> claims, asks;
  InstanceStart outcome;
  std::vector<std::string> steps;
};

TEST(SettleInstanceTest, ClaimsOrHandsOverAndTriesAgainWhenTheHolderWent) {
  const Case cases[] = {
      {"the first start", {true}, {}, InstanceStart::kPrimary, {"claim"}},
      {"a later start", {false}, {true}, InstanceStart::kForwarded, {"claim", "ask"}},
      {"the holder ended before it was asked",
       {false, true},
       {false},
       InstanceStart::kPrimary,
       {"claim", "ask", "claim"}},
      {"another start won the second claim",
       {false, false},
       {false, true},
       InstanceStart::kForwarded,
       {"claim", "ask", "claim", "ask"}},
      {"holders keep vanishing",
       {false, false, false, true},
       {false, false, false},
       InstanceStart::kNoAnswer,
       {"claim", "ask", "claim", "ask", "claim", "ask"}},
  };
  for (const Case& c : cases) {
    ScriptedRegistry registry(c.claims, c.asks);
    EXPECT_EQ(SettleInstance(registry), c.outcome) << c.name;
    EXPECT_EQ(registry.steps, c.steps) << c.name;
  }
}

}  // namespace
}  // namespace velnor
