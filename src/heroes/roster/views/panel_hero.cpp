#include <fmt/format.h>

#include "engine/skeleton/skeleton.h"
#include "engine/ui/widgets.h"
#include "heroes/evolution/evolution_controller.h"
#include "heroes/roster/character_controller.h"
#include "heroes/roster/character_model.h"
#include "heroes/roster/views/hero_figure.h"
#include "heroes/roster/views/owned_effect_displays.h"

// The hero that fights, standing between its gear slots with its bonuses below.
class PanelHero : public Component {
public:
    void Bind(Binder& bind) override { BIND(m_skeleton, m_sheet, m_levelText); }

    void OnEnable() override {
        UpdateUI();
        ListenWhileEnabled(CharacterController::changeCharacterEvent, &PanelHero::UpdateUI);
        // This panel stays enabled under the roster, where levels and promotions are bought: without these it would
        // still show the level and bonuses from before the roster opened.
        ListenWhileEnabled(CharacterController::increaseCharacterLevelEvent, &PanelHero::OnProgress);
        ListenWhileEnabled(CharacterController::promoteCharacterEvent, &PanelHero::OnProgress);
        ListenWhileEnabled(EvolutionController::nodeCompletedEvent, [this](const std::string&, EvolutionType type) {
            // With no hero equipped there is none to dress: dressing through the empty reference would crash the
            // awakening.
            if (type == EvolutionType::Awaken && m_character) HeroFigure::Dress(*m_skeleton, *m_character);
        });
    }

private:
    void OnProgress(const std::string& id) {
        if (CharacterModel::IsCurrentCharacter(id)) UpdateUI();
    }

    void UpdateUI() {
        m_character = CharacterModel::GetCurrentCharacter();
        if (!m_character) return;
        const Character& hero = *m_character;
        HeroFigure::Idle(*m_skeleton, hero);
        m_levelText->SetText(fmt::format("Lv {}<color=#FFFB66> {}", CharacterModel::CharacterLevel(hero.characterID),
                                         hero.characterName));
        m_sheet->UpdateOwnedEffectDisplay(hero);
    }

    Ref<Skeleton> m_skeleton;
    // Its owned-effect, promotion and unique-skill displays, in the sheet it shares with the roster.
    Ref<OwnedEffectSheet> m_sheet;
    Ref<Label> m_levelText;

    // The equipped hero.
    const Character* m_character = nullptr;
};

REGISTER_COMPONENT(PanelHero);
