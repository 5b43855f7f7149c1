/*
 * Draws one hero's cell in the roster list and keeps it current while the list is open. Init fills
 * the cell from the hero's definition and the saved roster state, then subscribes to roster and
 * evolution events. Handlers mostly read the model again rather than trust what the event carries.
 * A click changes nothing here directly: it raises the selection event, which comes back to the
 * cell through OnSelectCharacter.
 */
#include "heroes/roster/views/character_ui_item.h"

#include "core/game_constant.h"
#include "core/module_bridge.h"
#include "engine/ui/widgets.h"
#include "heroes/evolution/evolution_controller.h"
#include "heroes/roster/character_controller.h"
#include "heroes/roster/character_model.h"
#include "heroes/roster/views/hero_look.h"
#include "services/sound_manager.h"

REGISTER_COMPONENT(CharacterUIItem);

void CharacterUIItem::Bind(Binder& bind) {
    BIND(m_rarityFrame, m_avatar, m_rarityIcon, m_iconCharacterType, m_nameText, m_levelText, m_promoteLevelText);
    BIND(m_lockObject, m_selectedObject, m_equippedObject);
    BIND_ACTIONS(OnClick);
}

void CharacterUIItem::Init(const Character& character) {
    // Set first, since the Show methods and the handlers below read it. Only the address is kept,
    // so the hero must outlive the cell.
    m_character = &character;
    // Named for its hero so that a scripted play can find the cell; the player never sees the name.
    node().SetName(character.characterID);

    const CharacterConfig& config = *CharacterModel::characterConfig;
    HeroLook::ShowRarity(*m_rarityIcon, character);
    m_rarityFrame->SetSprite(config.GetRarityFrame(character.rarity));
    HeroLook::ShowNative(*m_iconCharacterType, config.GetCharacterTypeIcon(character.fragmentType));
    m_nameText->SetText(character.characterName);
    const std::string& id = character.characterID;
    HeroLook::ShowNative(*m_avatar, character.GetAvatarIcon());
    ShowLevel();
    ShowPromoteLevel();
    m_lockObject->SetActive(!CharacterModel::IsCharacterCollected(id));
    ShowEquipped();

    // The event names whichever hero changed, so other cells drop out here. Going from level 4 to
    // 5 only rewrites the number.
    Listen(CharacterController::increaseCharacterLevelEvent, [this](const std::string& heroId) {
        if (heroId != m_character->characterID) return;
        ShowLevel();
        // Level 1 is the level of a hero just collected.
        if (CharacterModel::CharacterLevel(heroId) == 1) m_lockObject->Hide();
    });
    Listen(CharacterController::promoteCharacterEvent, [this](const std::string& heroId) {
        if (heroId == m_character->characterID) ShowPromoteLevel();
    });
    Listen(CharacterController::selectCharacterUIEvent, &CharacterUIItem::OnSelectCharacter);
    Listen(CharacterController::changeCharacterEvent, &CharacterUIItem::ShowEquipped);
    // The first argument is ignored: the cell goes by its own selected mark to decide whether to
    // redraw the avatar.
    Listen(EvolutionController::nodeCompletedEvent, [this](const std::string&, EvolutionType type) {
        if (type == EvolutionType::Awaken && m_selectedObject->active())
            HeroLook::ShowNative(*m_avatar, m_character->GetAvatarIcon());
    });
}

void CharacterUIItem::ShowLevel() {
    m_levelText->SetText(std::to_string(CharacterModel::CharacterLevel(m_character->characterID)));
}

void CharacterUIItem::ShowPromoteLevel() {
    m_promoteLevelText->SetText(std::to_string(CharacterModel::CharacterPromoteLevel(m_character->characterID)));
}

// Asks the model instead of comparing the event's two heroes, so the old cell loses its mark and
// the new one gains it by the same line. The model must therefore already hold the new hero when
// the event is raised.
void CharacterUIItem::ShowEquipped() {
    m_equippedObject->SetActive(CharacterModel::IsCurrentCharacter(m_character->characterID));
}

void CharacterUIItem::OnSelectCharacter(const Character* selected) {
    // Compared by address, so the event has to carry the same object that Init was given; an equal
    // copy would deselect the cell.
    m_selectedObject->SetActive(selected == m_character);
    if (selected == m_character)
        ModuleBridge::UpdateReferenceTutorial(static_cast<int>(TutorialUIType::SelectCharacter), {&node()});
}

void CharacterUIItem::OnClick() {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    CharacterController::SelectCharacterUI(m_character);
}
