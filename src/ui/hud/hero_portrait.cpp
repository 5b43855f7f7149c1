#include "engine/ui/widgets.h"
#include "heroes/evolution/evolution_controller.h"
#include "heroes/roster/character_controller.h"
#include "heroes/roster/character_model.h"

namespace {

// The face and the level of the hero who is fighting, at the top bar's left end, where the art direction's main
// screen has them.
class HeroPortrait : public Component {
public:
    void Bind(Binder& bind) override { BIND(m_face, m_level); }

    void OnCreate() override {
        // Nothing else draws the portrait again: without these it would keep the face and level it was made with
        // through a change of hero, a level bought and an awakening, which gives the hero another face.
        Listen(CharacterController::changeCharacterEvent, &HeroPortrait::Refresh);
        Listen(CharacterController::increaseCharacterLevelEvent, &HeroPortrait::Refresh);
        Listen(EvolutionController::nodeCompletedEvent, &HeroPortrait::Refresh);
        Refresh();
    }

private:
    void Refresh() {
        const Character* hero = CharacterModel::GetCurrentCharacter();
        m_face->SetSprite(hero->GetIconCircle());
        m_level->SetText(std::to_string(CharacterModel::CharacterLevel(hero->characterID)));
    }

    Ref<Image> m_face;
    Ref<Label> m_level;
};
REGISTER_COMPONENT(HeroPortrait);

}  // namespace
