/*
 * Creates two separate scene objects, one for each ad component, under a build scope that stays
 * open until both exist.
 */
#include "scene/AdBuilder.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Scene.h"
#include "services/MSDKHelper.h"
#include "services/MSDKNoTouchFullScreen.h"

void AdBuilder::Build(Scene& scene) {
    Scene::BuildScope build(scene);
    scene.CreateGameObject(kFacadeName).AddComponent<MSDKHelper>();
    scene.CreateGameObject(kIdleTimerName).AddComponent<MSDKNoTouchFullScreen>();
}
