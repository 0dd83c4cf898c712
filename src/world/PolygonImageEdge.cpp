#include "world/PolygonImageEdge.h"
