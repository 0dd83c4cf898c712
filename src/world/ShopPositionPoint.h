#pragma once

#include "core/SingletonComponent.h"

// Marks the shop in the world: the HUD floats its shop button over this object's position
// every frame, so the button stays on the stall as the camera moves.
class ShopPositionPoint : public SingletonComponent<ShopPositionPoint> {};
