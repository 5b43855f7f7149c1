#pragma once

#include <functional>

#include "engine/scene/component.h"
#include "services/sound_manager.h"

class Image;
class Label;

// The short film that stands in for a rewarded video. It covers the game, takes all input and can be closed early.
// The game stands still behind it, so everything here moves by real time.
class VideoScreen : public Component {
public:
    void Bind(Binder& bind) override;
    void OnCreate() override;
    void OnUpdate() override;

private:
    void Play(bool pauseGame, std::function<void(bool watched)> onClosed);
    void ShowFrame();
    void Close(bool watched);
    void CloseOnClick() { Close(false); }

    Ref<Node> m_panel;
    Ref<Node> m_rays;
    std::vector<Ref<Node>> m_dancers;
    Ref<Image> m_fill;
    Ref<Label> m_countdown;
    float m_duration = 3;

    float m_elapsed = 0;
    Sound m_jingle;
    std::function<void(bool)> m_onClosed;
};
