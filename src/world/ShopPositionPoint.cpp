#include "world/ShopPositionPoint.h"
