#pragma once

#include "engine/scene/component.h"

// The root of the objects that live across scenes (layout services/services). It wakes the services that are
// classes of static members; the wrappers of the others sit beside it.
class PlatformServices : public Component {
public:
    void OnCreate() override;

private:
    void OnApplicationPause(bool paused);
};
