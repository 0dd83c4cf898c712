#include "world/ConfigManager.h"
