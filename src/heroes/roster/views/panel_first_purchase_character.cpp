#include "core/game_constant.h"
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

// Promises a hero for the player's first pack, and hands it over afterwards.
class PanelFirstPurchaseCharacter : public Component {
public:
    void Bind(Binder& bind) override {
        BIND(m_shown, m_panel, m_skeleton, m_titleText, m_nameText, m_rarityIcon, m_buttonReceive, m_buttonSprites);
        BIND_ACTIONS(ClaimOnClick, Hide, OnAndroidBack);
    }

    // The panel opens only while the hero is not yet collected, so its close button is always shown and needs no
    // switching.
    void OnStart() override {
        m_character = CharacterModel::characterConfig->GetFirstPurchaseCharacter();
        // A catalogue without a first-purchase hero has no panel to open, and the request then shows nothing.
        if (!m_character) return;
        Fill();
        Listen(CharacterController::showFirstPurchaseCharacterEvent, &PanelFirstPurchaseCharacter::Open);
    }

private:
    static constexpr float POP_SECONDS = 0.1f;

    static bool IsClaimable() {
        return IAPManager::firstPurchase() && !CharacterModel::firstPurchaseCharacterCollected();
    }

    void Open() {
        if (CharacterModel::firstPurchaseCharacterCollected()) return;
        UIStackManager::AddPopup(this);
        m_shown->Show();
        m_scaleTweener.Kill();
        m_panel->SetScale(0);
        m_scaleTweener = Tween::Scale(m_panel, 1, POP_SECONDS).Ease(Ease::Linear);
        Fill();
    }

    void Fill() {
        HeroFigure::Idle(*m_skeleton, *m_character);
        HeroLook::ShowRarity(*m_rarityIcon, *m_character);
        m_nameText->SetText(m_character->characterName);
        m_titleText->SetKey(IAPManager::firstPurchase() ? "CONST_OBTAIN_NEW_HERO" : "CONST_BUY_ANY_PACK_TO_COLLECT!");
        m_buttonReceive->SetSprite(m_buttonSprites.at(IsClaimable()));
    }

    void ClaimOnClick() {
        if (!IsClaimable()) {
            SoundManager::PlaySound(GameConstant::AUDIO_CLICK_DISABLE);
            return;
        }
        CharacterController::CollectCharacter(m_character->characterID);
        Hide();
    }

    void Hide() {
        UIStackManager::RemovePopup(this);
        m_scaleTweener.Kill();
        m_shown->Hide();
    }

    void OnAndroidBack() { Hide(); }

    // `m_panel` is the dialog, which scales; `m_shown` holds it with the dim and is what shows and hides, so that the
    // dim is there at once and does not grow out of the centre with the dialog.
    Ref<Node> m_shown, m_panel;
    Ref<Skeleton> m_skeleton;
    Ref<Label> m_titleText, m_nameText;
    Ref<Image> m_rarityIcon, m_buttonReceive;
    // The disabled look, then the enabled one.
    std::vector<SpriteName> m_buttonSprites;

    const Character* m_character = nullptr;
    Tween m_scaleTweener;
};

REGISTER_COMPONENT(PanelFirstPurchaseCharacter);
