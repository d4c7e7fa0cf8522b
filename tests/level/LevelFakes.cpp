// The level fakes registered once, for every test program that links the level fixtures.
#include "level/LevelFakes.h"

namespace stk::test {

STK_REGISTER_COMPONENT(FakeWorker)
STK_REGISTER_COMPONENT(FakeCitizenManager)
STK_REGISTER_COMPONENT(FakePoint)
STK_REGISTER_COMPONENT(FakeRig)
STK_REGISTER_COMPONENT(FakeBuildingPanel)
STK_REGISTER_COMPONENT(FakeZoomDisabler)
STK_REGISTER_COMPONENT(FakeEnemies)
STK_REGISTER_COMPONENT(FakeWalls)
STK_REGISTER_COMPONENT(ShownProbe)

}  // namespace stk::test
