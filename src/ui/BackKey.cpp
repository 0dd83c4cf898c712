#include "ui/BackKey.h"

#include <vector>

#include "platform/engine/Input.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/ui/Canvas.h"
#include "ui/BackKeyTarget.h"

namespace {

// Where a transform comes in the UI's drawing order: its root canvas's sorting order, then its
// path of sibling indices from the root (depth first, a parent before its children).
struct DrawPlace {
    int sortingOrder = 0;
    std::vector<int> path;

    bool InFrontOf(const DrawPlace& other) const {
        if (sortingOrder != other.sortingOrder) {
            return sortingOrder > other.sortingOrder;
        }
        return path > other.path;  // lexicographic: later siblings and children come later
    }
};

DrawPlace PlaceOf(const Transform& t) {
    DrawPlace place;
    const Transform* root = &t;
    for (const Transform* p = &t; p != nullptr; p = p->parent()) {
        place.path.insert(place.path.begin(), p->GetSiblingIndex());
        root = p;
    }
    if (const Canvas* canvas = root->gameObject().GetComponent<Canvas>()) {
        place.sortingOrder = canvas->sortingOrder;
    }
    return place;
}

}  // namespace

BackKeyTarget* BackKey::TopMost() {
    BackKeyTarget* best = nullptr;
    DrawPlace bestPlace;
    for (BackKeyTarget* target : BackKeyTarget::All()) {
        if (!target->IsOpen()) {
            continue;
        }
        DrawPlace place = PlaceOf(target->transform());
        if (best == nullptr || place.InFrontOf(bestPlace)) {
            best = target;
            bestPlace = std::move(place);
        }
    }
    return best;
}

bool BackKey::Back() {
    BackKeyTarget* target = TopMost();
    if (target == nullptr) {
        return false;
    }
    // A copy: closing may destroy the target.
    const auto close = target->onBack;
    close();
    return true;
}

void BackKey::Update() {
    if (Input::GetKeyDown(kKey) || Input::GetKeyDown(kPhoneBackKey)) {
        Back();
    }
}
