#pragma once

#include "platform/engine/object/Component.h"

// Marks the scene object that holds the farm's configured values; it does nothing itself.
class ConfigManager : public Component {};
