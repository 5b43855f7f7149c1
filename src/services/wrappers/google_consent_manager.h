#pragma once

#include <optional>
#include <string>

#include "engine/scene/component.h"

// Brings the consent to ads up to date at start, with a form where one is required. No ad is asked for before the
// player's consent allows it: the ad service waits for it. It sits with the services that live across scenes, which
// changes nothing: its answers come to static handlers.
class GoogleConsentManager : public Component {
public:
    void OnStart() override;

private:
    static void OnConsentInfoUpdated(const std::optional<std::string>& error);
    static void OnFormDismissed(const std::optional<std::string>& error);
};
