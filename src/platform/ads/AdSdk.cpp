/*
 * One shared pointer picks the network in use; null means the house network.
 */
#include "platform/ads/AdSdk.h"

#include "platform/ads/HouseAdNetwork.h"

namespace {
AdSdk* installed = nullptr;
}  // namespace

AdSdk& AdSdk::Current() {
    return installed != nullptr ? *installed : HouseAdNetwork::Instance();
}

void AdSdk::Use(AdSdk* sdk) {
    installed = sdk;
}
