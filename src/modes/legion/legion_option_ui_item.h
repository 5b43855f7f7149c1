#pragma once

#include <functional>

#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "modes/core/mode_model.h"

class Image;
class Label;

// One option card of the legion's offer: its texts and frame, and the effects when it is revealed, taken or replayed.
class LegionOptionUIItem : public Component {
public:
    void Bind(Binder& bind) override;
    void OnCreate() override;

    // `refresh` rolls a battle option's value anew; the replay shows it as it was.
    void Init(const LegionOption& option, int ringLevel, bool refresh, bool showHand);
    // The reveal is a tween of the card's own scale, so no animator (`m_animator`) is kept; the automatic choice plays
    // it faster.
    void PlayFade();
    void ChooseOptionOnclick();
    void FxEffectChoose();
    // For a ring option a star flies to the ring, and `arrived` runs when it lands with a grade increase. The ring
    // (`m_pointRing`) is the popup's icon, which a card built from its own layout cannot name, so the popup hands it.
    void FxEffectLight(bool hasGradeIncrease, Node& pointRing, std::function<void()> arrived);
    bool HasRingOption(const LegionOption& option) const { return m_ringConfig == option; }
    void LockChooseOption(bool lock) { m_hasChooseOption = lock; }
    const LegionOption& RingConfig() const { return m_ringConfig; }

private:
    void UpdateUI(const std::string& title, const std::string& enhance, const SpriteName& icon,
                  const std::string& description);
    void OnChooseOption(const LegionOption& option);
    void PointerEnter();
    void PointerExit();

    LegionOption m_ringConfig;
    bool m_hasChooseOption = false;
    Ref<Image> m_frame;
    std::vector<SpriteName> m_frameSprites;
    Ref<Image> m_iconBooster;
    Ref<Label> m_textTitle, m_textEnhance, m_textDescription;
    // For ring options, then for battle options.
    std::vector<Color> m_colors;
    Ref<Node> m_handObject;
    Ref<Node> m_fade;
    Template m_fxEffect;
    SoundName m_audioClick, m_audioFlyingStar;
};
