#include "castle/astrology/views/star_equipment.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "castle/astrology/astrology_controller.h"
#include "castle/astrology/astrology_model.h"
#include "castle/astrology/views/astrology_map.h"
#include "companions/companion_config.h"
#include "companions/companion_model.h"
#include "core/game_constant.h"
#include "core/game_utils.h"
#include "core/main_model.h"
#include "core/module_bridge.h"
#include "engine/base/strings.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/widgets.h"
#include "equipment/equippable_item.h"
#include "heroes/roster/character.h"
#include "heroes/roster/character_config.h"
#include "heroes/roster/character_model.h"
#include "services/sound_manager.h"
#include "ui/ui_config.h"

namespace {

constexpr float PANEL_HIDDEN_Y = -1200;
constexpr float CHIP_PADDING = 40;
// How much of a row that does not fit the list may show at its foot: the tops of its cards, to tell that the list
// goes on.
constexpr float ROW_PEEK = 48;
constexpr Color WHITE{1, 1, 1, 1};
constexpr Color RED{1, 0, 0, 1};

template <class Graphic>
void FadeList(const std::vector<Ref<Graphic>>& graphics, float alpha, float duration) {
    for (const Ref<Graphic>& graphic : graphics) {
        Tween::Kill(graphic->node());
        Tween::Fade(graphic, alpha, duration);
    }
}

}  // namespace

void StarEquipmentSelecter::Init(const StarEligible& entry, const Star& star) {
    equipment = entry;
    this->star = &star;
    levelCondition = star.levelCondition;
    // Both last until the cell is destroyed and end with it, so the cell needs no destroy notification of its own.
    Listen(AstrologyController::selectStarEquipmentItemEvent, &StarEquipmentSelecter::OnSelect);
    Listen(AstrologyController::updateItemOnStarEvent, &StarEquipmentSelecter::OnEquipItemOnStar);
}

void StarEquipmentSelecter::Fade(float targetAlpha, float duration) {
    FadeAll(targetAlpha, duration);
}

void StarEquipmentSelecter::FadeAll(float targetAlpha, float duration) {
    FadeList(m_fadeableImages, targetAlpha, duration);
    FadeList(m_fadeableTexts, targetAlpha, duration);
}

void StarEquipmentSelecter::OnClick() {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    AstrologyController::SelectStarEquipmentItem(equipment, canEquip);
}

void StarEquipmentSelecter::OnSelect(const StarEligible& equipment, bool) {
    m_selectedObject->SetActive(equipment.id == this->equipment.id);
}

void StarEquipmentSelecter::OnEquipItemOnStar(const std::string&, const std::string& equipmentID, bool) {
    UpdateEquippedMark();
    if (equipmentID == equipment.id) AstrologyController::SelectStarEquipmentItem(equipment, canEquip);
}

void StarEquipmentSelecter::UpdateEquippedMark() {
    m_equippedObject->SetActive(AstrologyModel::IsItemEquippedOnStar(equipment.id));
}

void StarEquipmentSelecter::SelectIfPlaced() {
    if (AstrologyModel::IsStarHasItem(star->starID, equipment.id)) {
        AstrologyController::SelectStarEquipmentItem(equipment, canEquip);
    }
}

// A hero that the star accepts: its portrait, level and promotion.
class StarEquipmentCharacter : public StarEquipmentSelecter {
public:
    void Bind(Binder& bind) override {
        BIND(m_rarityFrame, m_avatar, m_rarityIcon, m_iconCharacterType, m_nameText, m_levelText, m_promoteLevelText,
             m_lockObject, m_selectedObject, m_equippedObject, m_fadeableImages, m_fadeableTexts);
        BIND_ACTIONS(OnClick);
    }

    void Init(const StarEligible& equipment, const Star& star) override {
        StarEquipmentSelecter::Init(equipment, star);
        // A star's hero entries are drawn from the hero catalogue itself.
        m_character = CharacterModel::characterConfig->GetCharacter(equipment.id);
        const CharacterConfig& heroes = *CharacterModel::characterConfig;
        const auto show = [](Image& image, const SpriteName& sprite) {
            image.SetSprite(sprite);
            image.SetNativeSize();
        };
        show(*m_rarityIcon, heroes.GetRarityIcon(m_character->rarity));
        m_rarityFrame->SetSprite(heroes.GetRarityFrame(m_character->rarity));
        show(*m_iconCharacterType, heroes.GetCharacterTypeIcon(m_character->fragmentType));
        m_nameText->SetText(m_character->characterName);
        show(*m_avatar, m_character->GetAvatarIcon());
        const int level = CharacterModel::CharacterLevel(equipment.id);
        m_unlocked = CharacterModel::IsCharacterCollected(equipment.id);
        m_enoughLevel = level >= levelCondition;
        m_levelText->SetText(std::to_string(level));
        m_levelText->SetColor(m_enoughLevel ? WHITE : RED);
        m_promoteLevelText->SetText(std::to_string(CharacterModel::CharacterPromoteLevel(equipment.id)));
        m_lockObject->SetActive(!m_unlocked);
        UpdateEquippedMark();
        canEquip = m_unlocked && m_enoughLevel;
        SelectIfPlaced();
    }

private:
    Ref<Image> m_rarityFrame;
    Ref<Image> m_avatar;
    Ref<Image> m_rarityIcon;
    Ref<Image> m_iconCharacterType;
    Ref<Label> m_nameText;
    Ref<Label> m_levelText;
    Ref<Label> m_promoteLevelText;
    Ref<Node> m_lockObject;
    const Character* m_character = nullptr;
    bool m_unlocked = false;
    bool m_enoughLevel = false;
};

REGISTER_COMPONENT(StarEquipmentCharacter);

// A skill or a companion that the star accepts, with its copies towards the next level.
class StarEquipmentItem : public StarEquipmentSelecter {
public:
    void Bind(Binder& bind) override {
        BIND(m_icon, m_frame, m_amountProcess, m_lock, m_amountText, m_levelText, m_selectedObject, m_equippedObject,
             m_fadeableImages, m_fadeableTexts);
        BIND_ACTIONS(OnClick);
    }

    void Init(const StarEligible& equipment, const Star& star) override {
        StarEquipmentSelecter::Init(equipment, star);
        // A star's other entries are drawn from the catalogues of equippable items.
        m_item = &dynamic_cast<const EquippableItem&>(*equipment.item);
        m_frame->SetSprite(UIConfig::Get().GetRarityFrame(m_item->rarity));
        m_icon->SetSprite(m_item->itemIcon);
        m_icon->SetNativeSize();
        const EnhanceCheck check = m_item->CheckEnhanceable();
        m_collected = MainModel::IsEquippableItemCollected(equipment.id);
        m_enoughLevel = MainModel::GetEquippableItemLevel(equipment.id) >= levelCondition - 1;
        m_lock->SetActive(!m_collected);
        m_amountText->SetText(check.isMax ? "MAX" : fmt::format("{}/{}", check.spare, check.cost));
        // Empty for a level that asks no copies: divided by zero, the fill would be infinite or not a number, and the
        // bar would be drawn full, or as the image sees fit, for copies that are not needed at all.
        const float fill = check.isMax      ? 1.0f
                           : !m_collected   ? 0.0f
                           : check.cost > 0 ? static_cast<float>(check.spare) / check.cost
                                            : 0.0f;
        m_amountProcess->SetFill(fill);
        m_amountProcess->SetSprite(UIConfig::Get().GetItemProgressSprite(check.canEnhance && m_collected));
        m_levelText->SetText(m_collected ? fmt::format("LV.{}", ModuleBridge::GetEquippableItemLevel(equipment.id) + 1)
                                         : "");
        m_levelText->SetColor(m_enoughLevel ? WHITE : RED);
        UpdateEquippedMark();
        canEquip = m_collected && m_enoughLevel;
        SelectIfPlaced();
    }

private:
    Ref<Image> m_icon;
    Ref<Image> m_frame;
    Ref<Image> m_amountProcess;
    Ref<Node> m_lock;
    Ref<Label> m_amountText;
    Ref<Label> m_levelText;
    const EquippableItem* m_item = nullptr;
    bool m_collected = false;
    bool m_enoughLevel = false;
};

REGISTER_COMPONENT(StarEquipmentItem);

REGISTER_COMPONENT(StarEquipment);

void StarEquipment::Bind(Binder& bind) {
    BIND(m_panel, m_fadeableImages, m_fadeableTexts, m_conditionSample, m_conditionContainer, m_starStatsText,
         m_itemSample, m_characterSample, m_itemContainer, m_grid, m_lockText, m_characterSampleSize, m_itemSampleSize,
         m_sheetHeights, m_sheetRoom, m_starBody);
}

void StarEquipment::OnCreate() {
    m_bodyFoot = m_starBody->offsetMin().y;
}

// A list longer than its room ends after its last whole row, or with no more than the top of the next one showing,
// and not through a row's faces: what is left of the room stays under it.
void StarEquipment::KeepRowsWhole() {
    // A hidden list is not laid out: the stale places of its rows would raise the star's body by a wrong amount.
    if (!m_itemContainer->activeInScene()) return;
    const Node& view = *m_itemContainer->parent();
    // A list not laid out yet has no height: dividing by it would give an infinite or undefined scale to measure the
    // rows by, so such a list raises the star's body by nothing.
    const float scale = view.size().y > 0 ? view.worldRect().size().y / view.size().y : 0;
    float raise = 0;
    if (scale > 0 && !m_items.empty()) {
        const float room = view.size().y + m_footRaised;
        const float top = m_itemContainer->worldRect().max.y;
        float whole = 0;
        float next = room;
        for (const Ref<StarEquipmentSelecter>& cell : m_items) {
            Rect face = cell->node().worldRect();
            for (const std::shared_ptr<Node>& part : cell->node().children()) {
                if (part->active()) face.min.y = std::min(face.min.y, part->worldRect().min.y);
            }
            const float from = (top - face.max.y) / scale;
            const float to = (top - face.min.y) / scale;
            if (to <= room) whole = std::max(whole, to);
            if (to > room) next = std::min(next, from);
        }
        if (next < room && room - next > ROW_PEEK) raise = room - std::max(whole, next + ROW_PEEK);
        // Laid out in steps of whole pixels, so that a rounding does not move the foot back and forth.
        raise = std::floor(raise);
    }
    // Unchanged, the body is left alone: written back through its pivot every frame, its offsets could drift by a
    // rounding.
    if (raise == m_footRaised) return;
    m_footRaised = raise;
    m_starBody->SetOffsets({m_starBody->offsetMin().x, m_bodyFoot + raise}, m_starBody->offsetMax());
}

void StarEquipment::Activate(bool toShow, StarView* starView) {
    m_starView = starView;
    toShow ? Show() : Hide();
}

void StarEquipment::Show() {
    // With no star view there is no star to show: reading it would crash.
    if (!m_starView) return;
    const Star& star = *m_starView->star();
    // Cleared here too: a slide out cut short by the next star's slide in never reaches the end that clears it.
    ClearAllItems();
    const bool discovered = AstrologyModel::IsStarDiscovered(star.starID);
    m_lockText->SetActive(!discovered);
    m_starStatsText->node().SetActive(discovered);
    m_conditionContainer->SetActive(discovered);
    Fade(true, 0.5f);
    if (!discovered) {
        FitSheet(0);
        return;
    }

    m_statsConfig = AstrologyModel::config->GetStatsConfig(star.astrologyStatsType, star.useBasicStats);
    const int stored = AstrologyModel::GetStarLevel(star.starID);
    const int level = stored == 0 ? 1 : stored;
    const float value = m_statsConfig->GetStatsValue(level);
    if (star.astrologyStatsType == AstrologyStatsType::AddTagToCompanion) {
        const CompanionTypeConfig* type = CompanionModel::GetCompanionType(star.bonusCompanionTag);
        m_starStatsText->SetText(ReplaceAll(GameUtils::GetLocalizedValueByKey("ASTROLOGY_COMPANION_TAG"), "/0/",
                                            type ? type->GetName() : ""));
    } else {
        const std::string name = GameUtils::GetLocalizedStringByKey(m_statsConfig->nameLocaleKey);
        m_starStatsText->SetText(fmt::format("{0} <color=#4EF837>{1}{2}%", name, value >= 0 ? "+" : "", value));
    }
    for (const std::string& text : star.GetConditionString()) AddChip(text);
    if (star.levelCondition > 0) AddChip(fmt::format("Lv {}", star.levelCondition));

    const std::vector<StarEligible> entries = star.eligibles();
    // A star may accept nothing (the table lets it list no rules): its list is empty and laid out for items, rather
    // than taken by the first of no entries, a read past the end of the list.
    const bool heroes = !entries.empty() && entries.front().isHero;
    m_grid->SetCellSize(heroes ? m_characterSampleSize : m_itemSampleSize);
    m_grid->SetColumns(heroes ? 4 : 5);
    const Template& sample = heroes ? m_characterSample : m_itemSample;
    for (const StarEligible& entry : entries) {
        Node& made = sample.Instantiate(*m_itemContainer);
        // A copy comes out shown already, so this show changes nothing.
        made.Show();
        StarEquipmentSelecter& cell = *made.Get<StarEquipmentSelecter>();
        cell.Init(entry, star);
        m_items.push_back(cell);
    }
    UiLayout::Flush();
    FitSheet(m_itemContainer->size().y + ListOverhang());
}

// How far the parts of the cells that hang under them (an item's copies bar) reach below the list's last row, so
// that the sheet keeps them in sight when the buttons come up.
float StarEquipment::ListOverhang() const {
    const Node& list = *m_itemContainer;
    // An empty list has no height for the division below to take its scale from, and nothing hangs under it.
    if (list.size().y <= 0) return 0;
    const float bottom = list.worldRect().min.y;
    float lowest = bottom;
    for (const Ref<StarEquipmentSelecter>& cell : m_items) {
        for (const std::shared_ptr<Node>& part : cell->node().children()) {
            if (part->active()) lowest = std::min(lowest, part->worldRect().min.y);
        }
    }
    const float scale = list.worldRect().size().y / list.size().y;
    return scale > 0 ? (bottom - lowest) / scale : 0;
}

// A star with a few entries, or none yet, gets a short sheet rather than a tall one that stands half empty; a long
// list keeps the tallest and scrolls.
void StarEquipment::FitSheet(float listHeight) {
    const float height = std::clamp(m_sheetRoom + listHeight, m_sheetHeights.x, m_sheetHeights.y);
    node().SetSize({node().size().x, height});
}

void StarEquipment::AddChip(const std::string& text) {
    Node& chip = m_conditionSample.Instantiate(*m_conditionContainer);
    // A copy comes out shown already, so this show changes nothing.
    chip.Show();
    Label& label = *chip.FindDescendant("text")->Get<Label>();
    m_tempFadeableImages.push_back(*chip.Get<Image>());
    m_tempFadeableTexts.push_back(label);
    m_conditionDisplays.push_back(chip);
    label.SetText(text);
    chip.SetSize({GameUtils::UpdatePreferredWidth(label) + CHIP_PADDING, chip.size().y});
}

void StarEquipment::Hide() {
    Fade(false, 0.5f, [this] { ClearAllItems(); });
}

void StarEquipment::Fade(bool toShow, float duration, std::function<void()> then) {
    // A star focused while the panel still slides out: the end of that slide would destroy the new star's cells.
    m_slide.Kill();
    m_slide = Tween::AnchorPosY(m_panel, toShow ? 0 : PANEL_HIDDEN_Y, duration).OnComplete(this, [then] {
        if (then) then();
    });
    for (const Ref<StarEquipmentSelecter>& cell : m_items) cell->Fade(toShow ? 1 : 0, duration);
    FadeList(m_fadeableImages, toShow ? 1 : 0, duration);
    FadeList(m_fadeableTexts, toShow ? 1 : 0, duration);
    FadeList(m_tempFadeableImages, toShow ? 1 : 0, duration);
    FadeList(m_tempFadeableTexts, toShow ? 1 : 0, duration);
}

void StarEquipment::ClearAllItems() {
    m_itemContainer->DestroyChildren();
    m_conditionContainer->DestroyChildren();
    m_items.clear();
    m_conditionDisplays.clear();
    m_tempFadeableImages.clear();
    m_tempFadeableTexts.clear();
}
