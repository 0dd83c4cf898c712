/*
 * Tests activity first, then the closing function; a missing view counts as not hiding.
 */
#include "ui/BackKeyTarget.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/ui/UIView.h"

bool BackKeyTarget::IsOpen() const {
    if (!gameObject().activeInHierarchy() || !onBack) {
        return false;
    }
    return !view || !view->IsHideAnimationRunning();
}
