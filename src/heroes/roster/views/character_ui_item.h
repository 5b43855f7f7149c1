#pragma once

#include "engine/scene/component.h"

class Character;
class Image;
class Label;

// One hero in the roster's list. Its node takes the hero's id as its name.
class CharacterUIItem : public Component {
public:
    void Bind(Binder& bind) override;
    void Init(const Character& character);

private:
    void ShowLevel();
    void ShowPromoteLevel();
    void ShowEquipped();
    void OnSelectCharacter(const Character* selected);
    void OnClick();

    Ref<Image> m_rarityFrame;
    Ref<Image> m_avatar;
    Ref<Image> m_rarityIcon;
    Ref<Image> m_iconCharacterType;
    Ref<Label> m_nameText;
    Ref<Label> m_levelText;
    Ref<Label> m_promoteLevelText;
    Ref<Node> m_lockObject;
    Ref<Node> m_selectedObject;
    Ref<Node> m_equippedObject;

    // Whether the hero is owned (`m_unlocked`) is not kept: Init, its one reader, asks the model, and a hero collected
    // while the list is open is told by its level event (level 1).
    const Character* m_character = nullptr;
};
