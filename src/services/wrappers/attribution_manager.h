#pragma once

#include "engine/scene/component.h"

// Starts the attribution service on its signal. The game takes no decision on what that service reports.
class AttributionManager : public Component {
public:
    void Bind(Binder& bind) override { BIND(isDebug, getConversionData); }
    void OnCreate() override;

private:
    void OnInit();

    bool isDebug = false;
    bool getConversionData = false;
};
