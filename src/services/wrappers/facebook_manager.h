#pragma once

#include "engine/scene/component.h"

// Tells the social app-events service that the game is in use: on its signal, and on every return from the background.
// It lives across scenes as a component of the services' root, which keeps its node at wake.
class FacebookManager : public Component {
public:
    void OnCreate() override;

private:
    void OnInit();
};
