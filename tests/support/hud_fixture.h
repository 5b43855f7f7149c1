/*
 * Puts layout text on a canvas in a booted game without a window and drives it by node paths. Open
 * must come first, since the readers and the finger look nodes up through At, from the scene root
 * down. Notifications raised after Open gather in toasts, in their order.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/app/headless.h"
#include "engine/app/raw_input.h"
#include "engine/scene/layouts.h"
#include "engine/scene/scene.h"
#include "engine/ui/input.h"
#include "engine/ui/widgets.h"
#include "support/game_fixture.h"

// Shipped pieces of the main screen without the battle, and a finger.
class HudFixture : public BootedGameFixture {
protected:
    void Open(const std::string& content) {
        Layouts::Define("test/hud", "<canvas>" + content + "</canvas>");
        Layouts::Instantiate("test/hud", Scene::root());
        GameController::showNotificationEvent.Subscribe(
            [this](const std::string& text, int) { toasts.push_back(text); });
        Headless::Run(0.1);
    }

    // Each step of the path is a descendant of the one before.
    static Node& At(std::string_view path) {
        Node* node = &Scene::root();
        for (size_t from = 0; node && from < path.size();) {
            // The last step has no slash after it, so npos is cut to the path's length: "a/b"
            // gives "a", then "b", and from ends at 4, past the length of 3.
            const size_t to = std::min(path.find('/', from), path.size());
            node = node->FindDescendant(path.substr(from, to - from));
            from = to + 1;
        }
        // A wrong path throws, so that it cannot pass for a hidden node.
        if (!node) throw std::runtime_error("no node " + std::string(path));
        return *node;
    }
    static bool Shown(std::string_view path) { return At(path).activeInScene(); }
    static std::string Text(std::string_view path) { return At(path).Get<Label>()->plainText(); }

    static void Press(std::string_view path) { Input::Handle({RawInput::Kind::Press, At(path).worldRect().center()}); }
    // Lifts the finger where it is, so the button may have moved or gone since the press.
    static void Release() { Input::Handle({RawInput::Kind::Release, Input::pointerPosition()}); }
    static void Hold(std::string_view path, double seconds) {
        Press(path);
        Headless::Run(seconds);
        Release();
        Headless::Step();
    }
    static void Tap(std::string_view path) { Hold(path, 0.05); }

    std::vector<std::string> toasts;
};
