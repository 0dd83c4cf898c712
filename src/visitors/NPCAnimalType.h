#pragma once

#include <cstdint>

// The three visitor figures. The value is written into identity lines and is the index of the
// figure's template in the spawner's list: never renumber.
enum class NPCAnimalType : std::int32_t { Dog = 0, Frog = 1, Monkey = 2 };

inline constexpr int kNPCAnimalTypeCount = 3;
