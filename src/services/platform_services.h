#pragma once

#include "engine/scene/component.h"

// The root of the objects that live across scenes (layout services/services). It wakes the services that are
// classes of static members; the wrappers of the others sit beside it. The tracking permission request
// (`AttPermissionRequest`) is not among them: it does nothing on this platform.
class PlatformServices : public Component {
public:
    void OnCreate() override;

private:
    void OnApplicationPause(bool paused);
};
