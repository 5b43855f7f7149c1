#pragma once

#include "engine/scene/component.h"

// Starts the attribution service on its signal. The game takes no decision on what that service reports. The
// developer key and the application id are settings of the build rather than fields of the scene, so that the key is
// not written into the game's data; it lives across scenes as a component of the services' root, which keeps its node
// at wake.
class AttributionManager : public Component {
public:
    void Bind(Binder& bind) override { BIND(isDebug, getConversionData); }
    void OnCreate() override;

private:
    void OnInit();
    static void onConversionDataSuccess(const std::string& data);
    static void onConversionDataFail(const std::string& error);
    static void onAppOpenAttribution(const std::string& data);
    static void onAppOpenAttributionFailure(const std::string& error);

    bool isDebug = false;
    bool getConversionData = false;
};
