#include <fmt/format.h>

#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/scene/ui_stack_manager.h"
#include "engine/skeleton/skeleton.h"
#include "engine/tween/tween.h"
#include "engine/ui/widgets.h"
#include "equipment/rings/ring_config.h"
#include "equipment/rings/ring_controller.h"
#include "equipment/rings/ring_model.h"
#include "heroes/roster/character_config.h"
#include "heroes/roster/character_model.h"
#include "heroes/roster/views/hero_figure.h"
#include "heroes/roster/views/hero_look.h"
#include "modes/core/mode_controller.h"
#include "modes/legion/legion_options.h"
#include "rewards/vip_sweep/vip_sweep_model.h"
#include "services/sound_manager.h"
#include "ui/popups/modal_popup.h"

// One hero of the catalogue in the squad picker.
class LegionCharacterUIItem : public Component {
public:
    void Bind(Binder& bind) override {
        BIND(m_rarityFrame, m_rarityIcon, m_avatar, m_nameText, m_levelText, m_promoteLevelText, m_lockObject,
             m_selectedObject);
        BIND_ACTIONS(OnClick, PointerEnter, PointerExit);
    }

    void Init(const Character& character, bool selected) {
        m_character = &character;
        const CharacterConfig& config = *CharacterModel::characterConfig;
        HeroLook::ShowRarity(*m_rarityIcon, character);
        m_rarityFrame->SetSprite(config.GetRarityFrame(character.rarity));
        m_nameText->SetText(character.characterName);
        HeroLook::ShowNative(*m_avatar, character.GetAvatarIcon());
        Select(selected);
        m_levelText->SetText(std::to_string(CharacterModel::CharacterLevel(character.characterID)));
        m_promoteLevelText->SetText(std::to_string(CharacterModel::CharacterPromoteLevel(character.characterID)));
        m_unlocked = CharacterModel::IsCharacterCollected(characterId());
        m_lockObject->SetActive(!m_unlocked);
    }

    void Select(bool selected) { m_selectedObject->SetActive(selected); }
    std::string characterId() const { return m_character ? m_character->characterID : std::string(); }

private:
    void OnClick() {
        if (!m_unlocked) return;
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        ModeController::LegionSelectCharacter(m_character->characterID);
    }

    void PointerEnter() {
        Tween::Kill(node());
        Tween::Scale(node(), 0.9f, 0.2f);
    }

    void PointerExit() { Tween::Scale(node(), 1, 0.2f); }

    const Character* m_character = nullptr;
    Ref<Image> m_rarityFrame, m_rarityIcon, m_avatar;
    Ref<Label> m_nameText, m_levelText, m_promoteLevelText;
    Ref<Node> m_lockObject, m_selectedObject;
    bool m_unlocked = false;
};

REGISTER_COMPONENT(LegionCharacterUIItem);

// Picks the legion squad: the current hero leads, up to eight more follow. The squad's size gives the forged ring
// its head start.
class PopupLegionHeroSelect : public ModalPopup {
public:
    static constexpr int LIMIT_SLOT_HERO = 9;

    PopupLegionHeroSelect() : ModalPopup(SecondZonePopupType::LegionSelectCharacter) {}

    void Bind(Binder& bind) override {
        ModalPopup::Bind(bind);
        BIND(m_containerCharacter, m_characterUiSample, m_characters, m_childProgress, m_textTotalCharacter, m_toggle,
             m_panelInventoryFull, m_inforBonus, m_figureSample);
        BIND_ACTIONS(EnterOnclick, CloseOnclick, LinkToRingOnclick, ShowPanelInventoryFull, HideAllInforBonus,
                     OnToggleChanged, ChooseCharacter);
    }

    void OnCreate() override {
        Listen(ModeController::legionSelectCharacterEvent, &PopupLegionHeroSelect::OnUpdateSelectCharacter);
    }

    void OnStart() override {
        // Not yet ready, the popup does not store the change that this raises.
        m_toggle->SetOn(ModeModel::hasAutoSelectOptionsLegion());
        const std::string lead = CharacterModel::currentCharacter();
        ModeModel::currentCharacterSelectLegion =
            RebuildSquad(ModeModel::currentCharacterSelectLegion, history(), lead);
        for (const Character& hero : CharacterModel::characterConfig->characters) {
            auto& card = m_characterUiSample.Instantiate<LegionCharacterUIItem>(*m_containerCharacter);
            // A copy comes out shown already, so this activation changes nothing.
            card.node().SetActive(true);
            card.Init(hero, Contains(current(), hero.characterID));
            m_legionCharacterUIItems.emplace_back(&card);
        }
        UpdateShowCharacter();
        UpdateProgress();
        m_ready = true;
    }

private:
    // The squad is the model's own list, so that every change is stored as it is made.
    std::vector<std::string>& current() { return ModeModel::currentCharacterSelectLegion; }
    // The squad of the last run started, as saved.
    std::vector<std::string> history() const { return ModeModel::historyCharacterSelectLegion(); }

    void OnUpdateSelectCharacter(const std::string& heroId) {
        if (heroId == CharacterModel::currentCharacter()) return;
        const auto found = std::ranges::find(current(), heroId);
        const bool add = found == current().end();
        if (add && std::ssize(current()) >= LIMIT_SLOT_HERO) return;
        if (add) {
            current().push_back(heroId);
        } else {
            current().erase(found);
        }
        UpdateShowCharacter();
        UpdateProgress();
        for (const Ref<LegionCharacterUIItem>& card : m_legionCharacterUIItems) {
            if (card->characterId() == heroId) card->Select(add);
        }
    }

    void ChooseCharacter(int slotIndex) {
        // A negative index, a slot view the layout numbered below zero, would read before the squad's first hero and
        // crash the game.
        if (slotIndex < 0 || slotIndex >= std::ssize(current())) return;
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        if (current()[slotIndex] == CharacterModel::currentCharacter()) return;
        OnUpdateSelectCharacter(std::string(current()[slotIndex]));
    }

    void OnToggleChanged() {
        if (m_ready) ModeModel::hasAutoSelectOptionsLegion.Set(m_toggle->isOn());
    }

    void UpdateShowCharacter() {
        for (int i = 0; i < std::ssize(m_characters); ++i) {
            Node& slot = *m_characters[i];
            const bool filled = i < std::ssize(current());
            Node& figure = *slot.FindDescendant("character");
            // Each state also puts out the other's light first: left on, a slot emptied again would still look
            // filled.
            if (!filled) {
                slot.FindDescendant("light-blue")->SetActive(false);
                slot.FindDescendant("light-yellow")->SetActive(true);
                slot.FindDescendant("ic-char")->SetActive(true);
                figure.SetActive(false);
                continue;
            }
            slot.FindDescendant("light-yellow")->SetActive(false);
            slot.FindDescendant("light-blue")->SetActive(true);
            figure.SetActive(true);
            slot.FindDescendant("ic-char")->SetActive(false);
            // Figures are made when a slot first fills, so that an empty squad opens quickly.
            Skeleton* skeleton = figure.GetInChildren<Skeleton>();
            if (!skeleton) skeleton = &m_figureSample.Instantiate<Skeleton>(figure);
            // A hero that the catalogue no longer holds, kept in an old squad, stands in the slot without a figure
            // rather than crash the game dressing it from no definition.
            if (const Character* hero = CharacterModel::characterConfig->GetCharacter(current()[i])) {
                HeroFigure::Dress(*skeleton, *hero);
                skeleton->SetAnimation(0, hero->animationIdle, true);
            }
        }
        m_textTotalCharacter->SetText(fmt::format("{}/{}", current().size(), LIMIT_SLOT_HERO));
    }

    void UpdateProgress() {
        for (int i = 0; i < std::ssize(m_childProgress); ++i) {
            Node& mark = *m_childProgress[i];
            const bool reached = i < std::ssize(current());
            // Put out again above the squad's size, so that a hero taken out takes his mark with him.
            mark.FindDescendant("on")->SetActive(reached);
            if (Node* bonus = mark.FindDescendant("bonus")) {
                // The grey look is the images' own, so no grey material is kept beside the marks.
                for (Image* image : bonus->GetAllInChildren<Image>()) image->SetGrey(!reached);
            }
        }
    }

    void EnterOnclick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        if (std::ssize(RingModel::ringDatasContainer().ringDatas) >= RingModel::ringConfig->maxRingAmount) {
            return ShowPanelInventoryFull(true);
        }
        // The head start is worked out beside the option draw rather than here, so that it is tested without the
        // screen.
        auto bonus =
            GetBonusByCharacter(RingModel::ringConfig->ringBonusByCharacters, static_cast<int>(current().size()));
        // The membership's bonus holds whatever the squad's size. Its configuration always holds one, the field
        // being required, so only the membership is asked.
        if (VipSweepModel::hasBoughtVipSweep()) AddRingBonus(bonus, VipSweepModel::config->dailyBonus.legionRingBonus);
        const auto [rarity, level] = bonus;
        const std::vector<std::string> followers(current().begin() + 1, current().end());
        ModeController::RenewLegionCharacters(followers);
        RingController::CreateNewRing(rarity, level + ModeModel::currentLevelLegion + 1);
        ModeController::PlayModeHeroLegion(ModeModel::currentLevelLegion);
    }

    void CloseOnclick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        Close();
    }

    void LinkToRingOnclick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        Close();
        GameController::FakePopupClick(PopupType::CharacterEquipment, std::string("open-panel-ring"));
    }

    void ShowPanelInventoryFull(bool show) {
        UpdatePopup(show);
        m_panelInventoryFull->SetActive(show);
        if (!show) return;
        Node& body = *m_panelInventoryFull->FindDescendant("panel");
        body.SetScale(0.8f);
        Tween::Scale(body, 1, 0.4f).Ease(Ease::OutBack);
    }

    // Showing the panel puts the popup on top of the back-key stack, so that the key closes the panel first.
    // Hiding it leaves the popup there: taken off, the key would reach the popup beneath while this one is open.
    void UpdatePopup(bool show) {
        if (show) UIStackManager::AddPopup(node());
    }

    void HideAllInforBonus() {
        for (const Ref<Node>& bubble : m_inforBonus) bubble->SetActive(false);
    }

    void OnAndroidBack() override {
        if (m_panelInventoryFull->active()) ShowPanelInventoryFull(false);
    }

    Ref<Node> m_containerCharacter;
    Template m_characterUiSample;
    std::vector<Ref<LegionCharacterUIItem>> m_legionCharacterUIItems;
    std::vector<Ref<Node>> m_characters;
    // The track's marks, bound from its children by the layout ("bonus-track/*"), so its holder
    // (`m_containerProgress`) is not kept.
    std::vector<Ref<Node>> m_childProgress;
    Ref<Label> m_textTotalCharacter;
    Ref<Toggle> m_toggle;
    Ref<Node> m_panelInventoryFull;
    // The layout writes each bonus under its mark and gives no bubbles, so this is empty and hiding them does nothing.
    std::vector<Ref<Node>> m_inforBonus;
    bool m_ready = false;
    Template m_figureSample;
};

REGISTER_COMPONENT(PopupLegionHeroSelect);
