#include "core/main_model.h"
#include "core/module_bridge.h"
#include "core/scene/ui_stack_manager.h"
#include "engine/skeleton/skeleton.h"
#include "engine/tween/tween.h"
#include "engine/ui/widgets.h"
#include "heroes/roster/character_controller.h"
#include "heroes/roster/character_model.h"
#include "heroes/roster/views/hero_figure.h"
#include "heroes/roster/views/hero_look.h"
#include "services/sound_manager.h"
#include "store/iap_manager.h"

// Presents every newly won hero, wherever the player is: a window onto the fen opens until it fills the screen, and
// the hero leaps out of it.
class CharacterCollectionEffect : public Component {
public:
    void Bind(Binder& bind) override {
        BIND(m_panel, m_mask, m_skeleton, m_titleText, m_nameText, m_flash, m_rarityIcon, m_frameRarity);
        BIND(m_buttonClose, m_audio);
        BIND_ACTIONS(CloseOnClick, OnAndroidBack);
    }

    // The fen behind the window is laid out centred at its own size under the mask already, so it needs no fitting to
    // the screen and no move under the mask a few frames after start.
    void OnStart() override {
        Listen(CharacterController::increaseCharacterLevelEvent, [this](const std::string& id) {
            if (CharacterModel::CharacterLevel(id) != 1) return;
            if (const Character* hero = CharacterModel::characterConfig->GetCharacter(id)) Reveal(*hero);
        });
    }

private:
    static constexpr Vec2 MASK_SHUT{200, 200};
    static constexpr Vec2 MASK_OPEN{5000, 5000};
    static constexpr float MASK_SECONDS = 0.5f;
    static constexpr float STEP_SECONDS = 0.25f;
    static constexpr float FIGURE_SCALE = 3;

    void Reveal(const Character& hero) {
        m_character = &hero;
        UIStackManager::AddPopup(this);
        SoundManager::PlaySound(m_audio);
        m_canClose = false;
        MainModel::hasCustomZonePopupDisplayed = true;

        // The fen is drawn in its own colours and needs no white tint.
        m_panel->Show();
        m_flash->Hide();
        HeroFigure::Celebrate(*m_skeleton, hero);
        HeroLook::ShowRarity(*m_rarityIcon, hero);
        m_nameText->SetText(hero.characterName);
        Animate();
    }

    void Animate() {
        // A second hero won while the first one's window still opens starts it over; the first chain, left running,
        // would go on growing the mask and scaling and fading the new hero's pieces at its own moments.
        m_chain.Kill();
        m_skeleton->node().SetScale(0);
        m_buttonClose->SetScale(0);
        m_nameText->SetAlpha(0);
        m_titleText->SetAlpha(0);
        m_rarityIcon->SetAlpha(0);
        m_frameRarity->SetAlpha(0);
        m_mask->SetSizeDelta(MASK_SHUT);

        m_chain = Tween::Sequence(this)
                      .Append(Tween::SizeDelta(m_mask, MASK_OPEN, MASK_SECONDS))
                      .AppendCallback([this] { m_flash->Show(); })
                      .Append(Tween::Scale(m_skeleton, FIGURE_SCALE, STEP_SECONDS).Ease(Ease::OutBack))
                      .Append(Tween::Value(this, 0.f, 1, STEP_SECONDS, [this](float alpha) { SetCaptionAlpha(alpha); }))
                      .Append(Tween::Scale(m_buttonClose, 1, STEP_SECONDS).Ease(Ease::OutBack))
                      .OnComplete(this, [this] { m_canClose = true; });
    }

    void SetCaptionAlpha(float alpha) {
        m_nameText->SetAlpha(alpha);
        m_titleText->SetAlpha(alpha);
        m_frameRarity->SetAlpha(alpha);
        m_rarityIcon->SetAlpha(alpha);
    }

    void CloseOnClick() {
        if (!std::exchange(m_canClose, false)) return;
        MainModel::hasCustomZonePopupDisplayed = false;
        UIStackManager::RemovePopup(this);
        ModuleBridge::CloseCollectCharacterEffect();
        if (IAPManager::tempFirstPurchase) CharacterController::ShowFirstPurchase();
        m_panel->Hide();
    }

    // The key does not wait for the animation.
    void OnAndroidBack() {
        m_canClose = m_panel->active();
        CloseOnClick();
    }

    Ref<Node> m_panel, m_mask;
    Ref<Skeleton> m_skeleton;
    Ref<Label> m_titleText, m_nameText;
    Ref<Node> m_flash;
    Ref<Image> m_rarityIcon, m_frameRarity;
    Ref<Node> m_buttonClose;
    SoundName m_audio;

    Tween m_chain;
    const Character* m_character = nullptr;
    bool m_canClose = false;
};

REGISTER_COMPONENT(CharacterCollectionEffect);
