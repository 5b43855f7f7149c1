#include "castle/looting/views/loot_area_item_ui.h"

#include "castle/looting/loot_controller.h"
#include "castle/looting/loot_model.h"
#include "core/config_loader.h"
#include "core/game_constant.h"
#include "core/game_utils.h"
#include "core/resource_config.h"
#include "engine/skeleton/skeleton.h"
#include "engine/ui/widgets.h"
#include "services/sound_manager.h"

REGISTER_COMPONENT(LootAreaItemUI);

namespace {

constexpr float BOB_HEIGHT = 15;
constexpr float BOB_SECONDS = 0.75f;
constexpr float PUNCH = 0.1f;
constexpr float PUNCH_SECONDS = 0.25f;
constexpr int TOP_LEVEL = 100;

}  // namespace

void LootAreaItemUI::Bind(Binder& bind) {
    BIND(m_area, m_figure, m_lock, m_unlockText, m_badge, m_badgeSprites, m_progress, m_storageRow, m_offeringIcon);
    BIND(m_storageText, m_light, m_levelFrame, m_levelFrameSprites, m_levelText, m_selected, m_firstNotice);
    BIND(m_newNotice, m_nameText);
    BIND_ACTIONS(AreaOnClick, ClaimOnClick);
}

const LootAreaConfig* LootAreaItemUI::config() const {
    return LootModel::config->GetLootAreaConfig(m_area);
}

bool LootAreaItemUI::unlocked() const {
    return LootModel::levelLootingCurrent() + 1 >= config()->levelLootingUnlock;
}

void LootAreaItemUI::OnStart() {
    const LootAreaConfig* area = config();
    // A card laid out for an area the table does not hold has nothing to draw or work, and is taken off the map:
    // drawn, it would read through an area entry that is not there.
    if (!area) return node().Destroy();
    m_badgePlace = m_badge->node().anchoredPosition();
    // The plate under the card is the layout's own, naming the area on the map; no rule of the card changes it.
    m_nameText->SetKey(area->localeNameKey);
    // Every card holds the same figure, dressed as its own area by the skin of the area's name: undressed, each would
    // show the figure's bare default.
    m_figure->SetSkins({std::string(NameOf(m_area))});
    m_firstNotice->SetActive(m_area == LootAreaName::Area1 && !LootModel::GetFirstNotiStatus());
    m_newNotice->SetActive(unlocked() && LootModel::GetAreaLevel(m_area) == 0);

    Listen(LootController::levelUpLootingEvent, &LootAreaItemUI::OnLevelUpLooting);
    Listen(LootController::levelUpAreaEvent, &LootAreaItemUI::OnLevelUpArea);
    Listen(LootController::updateStorageCurrentEvent, &LootAreaItemUI::OnUpdateStorage);
    Listen(LootController::claimResourceEvent, &LootAreaItemUI::OnRedraw);
    Listen(LootController::fullStorageEvent, &LootAreaItemUI::OnRedraw);
    Listen(LootController::updateCharacterAreaEvent, [this] {
        m_firstNotice->SetActive(m_area == LootAreaName::Area1 && !LootModel::GetFirstNotiStatus());
        UpdateUI();
    });
    Listen(LootController::closePopupAreaInfoEvent, [this] { m_selected->Hide(); });
    Listen(LootController::selectAreaEvent, &LootAreaItemUI::OnSelectArea);
    Listen(LootController::gotoAreaEvent, [this](LootAreaName area) {
        if (area == m_area) AreaOnClick();
    });
    UpdateUI();
}

void LootAreaItemUI::OnUpdate() {
    const auto progress = LootModel::progressLootings.find(m_area);
    m_progress->SetFill(progress != LootModel::progressLootings.end() ? progress->second : 0);
}

void LootAreaItemUI::Bob(bool on) {
    m_bob.Kill();
    m_badge->node().SetAnchoredPosition(m_badgePlace);
    if (!on) return;
    m_bob = Tween::AnchorPosY(m_badge->node(), m_badgePlace.y + BOB_HEIGHT, BOB_SECONDS)
                .Ease(Ease::Linear)
                .Loops(-1, LoopType::Yoyo);
}

void LootAreaItemUI::UpdateLevel() {
    const int level = LootModel::GetAreaLevel(m_area);
    m_levelFrame->node().SetActive(level > 0);
    m_levelFrame->SetSprite(m_levelFrameSprites[level == TOP_LEVEL ? 1 : 0]);
    m_levelText->SetText(std::to_string(level));
}

void LootAreaItemUI::UpdateUI() {
    if (!unlocked()) {
        m_lock->Show();
        m_unlockText->SetVariable("level", config()->levelLootingUnlock);
        m_badge->node().Hide();
        return;
    }
    Bob(false);
    m_lock->Hide();
    m_light->Hide();
    UpdateLevel();
    m_badge->node().Show();

    const int level = LootModel::GetAreaLevel(m_area);
    const bool hero = LootModel::CheckAreaHasCharacter(m_area);
    const int storage = LootModel::GetStorageCurrent(m_area);
    const bool full = LootModel::IsAreaFullStorage(m_area);
    int badge = 3;
    if (level == 0) {
        badge = 0;
    } else if (!hero) {
        badge = storage > 0 ? 2 : 1;
    } else if (!full) {
        badge = 2;
    }
    const bool working = level > 0 && hero && !full;
    m_figure->SetAnimation(0, working ? "attack" : "idle", true);
    m_badge->SetSprite(m_badgeSprites[badge]);
    m_progress->node().SetActive(working);
    m_storageRow->SetActive(level > 0 && (hero || storage > 0));
    m_offeringIcon->SetSprite(ConfigLoader::instance().resourceConfig->GetIconResource(config()->resourceCreated));
    m_storageText->SetText(GameUtils::DoubleToString(storage));
    if (badge < 2) Bob(true);
    if (badge == 3) m_light->Show();
}

void LootAreaItemUI::AreaOnClick() {
    if (!unlocked()) {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK_DISABLE);
        // A punch cut short by the next one would leave the cover at its size of that moment.
        m_punch.Kill();
        m_lock->SetScale(1);
        m_punch = Tween::PunchScale(*m_lock, Vec2{PUNCH}, PUNCH_SECONDS);
        return;
    }
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    LootController::SelectArea(*config(), node());
    m_selected->Show();
}

void LootAreaItemUI::ClaimOnClick() {
    // A locked area was never upgraded or worked, so its spot answers as the body does, as at level 0 below; this
    // also keeps a damaged save from claiming an area the player has not reached.
    if (!unlocked()) return AreaOnClick();
    if (LootModel::GetStorageCurrent(m_area) > 0) {
        LootController::ClaimArea(m_area);
        return;
    }
    if (LootModel::GetAreaLevel(m_area) == 0) return AreaOnClick();
    if (!LootModel::CheckAreaIsActive(m_area)) {
        LootModel::areaConfigSelected = config();
        LootController::ShowSelectCharacter();
    }
}

void LootAreaItemUI::OnLevelUpLooting(int) {
    if (m_lock->active() && unlocked()) {
        m_newNotice->Show();
        UpdateUI();
    }
}

void LootAreaItemUI::OnLevelUpArea(LootAreaName area) {
    if (area != m_area) return;
    if (LootModel::GetAreaLevel(m_area) == 1) {
        m_newNotice->Hide();
        UpdateUI();
    } else {
        const int level = LootModel::GetAreaLevel(m_area);
        m_levelText->SetText(std::to_string(level));
        m_levelFrame->SetSprite(m_levelFrameSprites[level == TOP_LEVEL ? 1 : 0]);
    }
}

void LootAreaItemUI::OnUpdateStorage(LootAreaName area) {
    if (area != m_area) return;
    m_storageText->SetText(GameUtils::DoubleToString(LootModel::GetStorageCurrent(m_area)));
    // A punch cut short by the next one would leave the icon at its size of that moment.
    m_punch.Kill();
    m_offeringIcon->node().SetScale(1);
    m_punch = Tween::PunchScale(m_offeringIcon->node(), Vec2{PUNCH}, PUNCH_SECONDS);
}

void LootAreaItemUI::OnRedraw(LootAreaName area) {
    if (area == m_area) UpdateUI();
}

void LootAreaItemUI::OnSelectArea(Node* card) {
    if (card != &node()) m_selected->Hide();
}
