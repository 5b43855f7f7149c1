#pragma once

#include <functional>

#include "engine/scene/component.h"
#include "equipment/toys/toy_data.h"

class CanvasGroup;
class Image;
class Label;

// A round place of the fuse panel that holds one toy or none. The target display and the material slots keep their
// toy and its frame, icon, level and minus sign here, as they show a toy alike.
class FuseSocket : public Component {
public:
    void Bind(Binder& bind) override;
    // A hidden socket lets go of its toy: the next target clears every slot anyway, and a toy that a fuse spent must
    // not show when the panel opens again.
    void OnDisable() override { Hold(nullptr); }

    // Its definition is reached through it whenever needed (no `m_toy`).
    const ToyHandle& currentToyData() const { return m_currentToyData; }

protected:
    void Hold(const ToyHandle& toy);

private:
    ToyHandle m_currentToyData;
    Ref<Node> m_filled;
    Ref<Image> m_frame;
    Ref<Image> m_icon;
    Ref<Label> m_level;
};

// Holds the toy that the fuse will raise. Its answer to a new target (`OnSelectToy`) is the socket's Hold.
class FuseSelectedToy : public FuseSocket {
public:
    void Bind(Binder& bind) override;
    void OnEnable() override;
    void OnClick();
};

// Holds a toy that the fuse will consume.
class FuseMaterialToy : public FuseSocket {
public:
    void Bind(Binder& bind) override;
    void OnEnable() override;
    void OnClick();

    // Nothing asks whether the slot is faded in, so there is no `m_visible`: the group's alpha says it.
    void Fade(bool fadeIn, std::function<void()> callback = {});

private:
    // The slot keeps no `m_manager`: it finds the fuse panel it lies in when it has changed.
    void OnSelectMaterialToy(const ToyHandle& toy, FuseMaterialToy* slot);

    // One group fades the background and every image and text of the slot together, so there are no lists of them.
    Ref<CanvasGroup> m_group;
};
