// The "panels" section of the state dump, read from the level's panels.
#include "dump/PanelsDump.h"

#include "ui/screen/OverviewFixture.h"

namespace stk::test {
namespace {

class PanelsDumpTest : public AllBuildingsUITest {};

TEST_F(PanelsDumpTest, OverviewLinesAreListedByBuildingWithTheirCountsAndWhetherShown) {
  Open();
  ui->Show();
  GameUI::Of(game)->AllBuildingsUI = ui->Object();
  auto lines = PanelsDump::Build()["lines"];
  EXPECT_EQ(lines["farm"]["count"], "0/2");
  EXPECT_EQ(lines["farm"]["shown"], true);
  EXPECT_EQ(lines["mill"]["shown"], false);
}

}  // namespace
}  // namespace stk::test
