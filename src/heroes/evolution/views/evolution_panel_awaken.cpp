#include <cmath>

#include "core/game_constant.h"
#include "core/scene/game_extension.h"
#include "engine/skeleton/skeleton.h"
#include "engine/tween/tween.h"
#include "engine/ui/widgets.h"
#include "heroes/evolution/evolution_model.h"
#include "services/sound_manager.h"
#include "ui/widgets/background_scroller.h"

// The awakening: bars close in on the hero, who shrinks to nothing and comes back as a silhouette in the new look.
class EvolutionPanelAwaken : public Component {
public:
    void Bind(Binder& bind) override {
        BIND(m_maskTop, m_maskBottom, m_figure, m_skeleton, m_particle, m_tabToContinue, m_backgroundScroller, m_adn,
             m_soundAwaken, m_baseScale);
        BIND_ACTIONS(CloseOnClick);
    }

    void OnEnable() override {
        WearSkins();
        m_skeleton->SetAnimation(0, hero().animationIdle, true);
        StartRoutine(IOpen());
    }

private:
    static constexpr float MASK_DEPTH = 500;
    // The strand's texture scroll speed ("_TextureScrollXSpeed" of its material) is the image's own tile speed.
    static constexpr float ADN_SCROLL_SPEED = 0.5f;

    static const Character& hero() { return *EvolutionModel::CharacterTarget(); }

    void WearSkins() { GameExtension::SetMixSkin(*m_skeleton, hero().GetSkin(), hero().GetWeaponSkin()); }

    Tween MoveMasks(float from, float to, float seconds) {
        const auto setDepth = [this](float value) {
            // The bars move by whole steps.
            const float depth = std::round(value);
            m_maskTop->SetOffsets({m_maskTop->offsetMin().x, -depth}, m_maskTop->offsetMax());
            m_maskBottom->SetOffsets(m_maskBottom->offsetMin(), {m_maskBottom->offsetMax().x, depth});
        };
        return Tween::Value(this, from, to, seconds, setDepth).Ease(Ease::OutBack);
    }

    Routine IOpen() {
        co_await MoveMasks(0, MASK_DEPTH, 0.5f);
        // The idle loop waits behind the leap on the same track, so no end of an animation needs watching.
        m_skeleton->SetAnimation(0, hero().animationPromotion, false);
        m_skeleton->AddAnimation(0, hero().animationIdle, true);
        SoundManager::PlaySound(m_soundAwaken);
        co_await Seconds(2);
        PlayAnim();
    }

    void PlayAnim() {
        Tween::Value(this, 0.1f, 1, 1.5f, [this](float speed) { m_backgroundScroller->SetSpeed(-speed, speed); })
            .Ease(Ease::Linear)
            .Loops(2, LoopType::Yoyo);
        Tween::Fade(m_adn, 1, 0.5f);

        Tween::Sequence(this)
            .Append(Tween::Scale(m_figure, m_baseScale * 1.1f, 0.25f).Loops(2, LoopType::Yoyo))
            .AppendCallback([this] { m_particle->Show(); })
            .Append(Tween::Scale(m_figure, 0, 0.5f))
            .AppendCallback([this] {
                WearSkins();
                m_skeleton->SetColor({0, 0, 0, 1});
            })
            .AppendInterval(0.1f)
            .Append(Tween::Scale(m_figure, m_baseScale * 1.5f, 0.5f).Ease(Ease::Linear))
            .Append(MoveMasks(MASK_DEPTH, 0, 1))
            .Append(Tween::Scale(m_figure, m_baseScale, 0.5f).Ease(Ease::OutBack))
            .Join(Tween::Tint(m_skeleton, Color{}, 0.25f))
            .Join(Tween::DelayedCall(this, 0, [this] { m_adn->SetTileSpeed({ADN_SCROLL_SPEED, 0}); }))
            .AppendCallback([this] { m_tabToContinue->Show(); });
    }

    void CloseOnClick() {
        if (!m_tabToContinue->active()) return;
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        Hide();
    }

    Ref<Node> m_maskTop;
    Ref<Node> m_maskBottom;
    // Holds the skeleton by its middle, so that it shrinks into the light and not into the ground.
    Ref<Node> m_figure;
    Ref<Skeleton> m_skeleton;
    Ref<Node> m_particle;
    Ref<Node> m_tabToContinue;
    Ref<BackgroundScroller> m_backgroundScroller;
    // The twisted vine behind the hero.
    Ref<Image> m_adn;
    SoundName m_soundAwaken;
    Vec2 m_baseScale{2, 2};
};

REGISTER_COMPONENT(EvolutionPanelAwaken);
