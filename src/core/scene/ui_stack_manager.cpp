#include "core/scene/ui_stack_manager.h"

#include "core/game_controller.h"

namespace {

// A game started anew opens with no popup: the last game's entries would hold the back key until dropped.
const OnRestart reset{[] { UIStackManager::stackPopup = {}; }};

// A popup destroyed without taking itself off would otherwise stay on top and hold the back key for good.
void DropDestroyed() {
    UIStackManager::stackPopup.RemoveIf([](const Ref<Node>& entry) { return !entry || entry->doomed(); });
}

}  // namespace

void UIStackManager::AddPopup(NodeArg popup) {
    RemovePopup(popup);
    stackPopup.Push(popup.get());
}

void UIStackManager::RemovePopup(NodeArg popup) {
    DropDestroyed();
    stackPopup.RemoveIf([&](const Ref<Node>& entry) { return entry.get() == popup.get(); });
}

void UIStackManager::PeekPopup() {
    GameController::AndroidBack();
    DropDestroyed();
    if (!stackPopup.IsEmpty()) stackPopup.Peek()->SendMessage("OnAndroidBack");
}
