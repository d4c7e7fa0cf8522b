// The live-members list: joins and leaves in any order keep exactly the joined members.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/core/ActiveList.h"

namespace stk::test {
namespace {

struct Member {
  int id = 0;
  ActiveList<Member> entry;
};

std::vector<int> Ids() {
  std::vector<int> ids;
  for (const Member* m : ActiveList<Member>::Members()) ids.push_back(m->id);
  std::sort(ids.begin(), ids.end());
  return ids;
}

TEST(ActiveListTest, LeavesInAnyOrderKeepTheOthersFindable) {
  std::vector<std::unique_ptr<Member>> members;
  for (int i = 0; i < 6; ++i) {
    members.push_back(std::make_unique<Member>());
    members.back()->id = i;
    members.back()->entry.Join(members.back().get());
  }
  members[2]->entry.Join(members[2].get());  // a second join is ignored
  EXPECT_EQ(Ids(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  members[0]->entry.Leave();  // the first: the last moves into its place
  members[5]->entry.Leave();  // the one that moved must still know where it is
  members[5]->entry.Leave();  // a second leave is ignored
  EXPECT_EQ(Ids(), (std::vector<int>{1, 2, 3, 4}));
  members[3].reset();  // freed without leaving first
  EXPECT_EQ(Ids(), (std::vector<int>{1, 2, 4}));
  members[0]->entry.Join(members[0].get());
  Member copy = *members[1];  // a copy is not listed
  EXPECT_EQ(Ids(), (std::vector<int>{0, 1, 2, 4}));
  members.clear();
  EXPECT_TRUE(ActiveList<Member>::Members().empty());
}

}  // namespace
}  // namespace stk::test
