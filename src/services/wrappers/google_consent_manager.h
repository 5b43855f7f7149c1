#pragma once

#include <optional>
#include <string>

#include "engine/scene/component.h"

// Brings the consent to ads up to date at start, with a form where one is required. The outcome gates nothing.
class GoogleConsentManager : public Component {
public:
    void OnStart() override;

private:
    static void OnConsentInfoUpdated(const std::optional<std::string>& error);
    static void OnFormDismissed(const std::optional<std::string>& error);
};
