#pragma once
// How a spawn manager draws a position from its spawners.
#include "platform/reflect/Codec.h"

namespace stk {

enum class SpawnManagmentType {
  RandAllSpots = 0,               // every spot of every spawner equally likely
  RandSpawnersThanRandSpots = 1,  // a spawner first, then one of its spots
};
STK_ENUM(SpawnManagmentType, "RandAllSpots", "RandSpawnersThanRandSpots")

}  // namespace stk
