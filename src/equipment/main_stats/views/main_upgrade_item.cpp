#include "equipment/main_stats/views/main_upgrade_item.h"

#include <fmt/format.h>

#include "core/config_loader.h"
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/game_utils.h"
#include "core/main_model.h"
#include "engine/animation/clip_player.h"
#include "engine/time/time.h"
#include "engine/ui/widgets.h"
#include "equipment/main_stats/main_stats.h"
#include "quests/main/quest_model.h"
#include "services/remote_config.h"
#include "services/sound_manager.h"
#include "services/tracking_manager.h"
#include "services/tracking_model.h"
#include "ui/ui_config.h"

REGISTER_COMPONENT(MainUpgradeItem);

namespace {

constexpr float REPEAT_SECONDS = 0.05f;
// The quest that the early cover names.
constexpr int COVER_QUEST = 3;

const MainStatsConfig& Tables() {
    return *ConfigLoader::instance().mainStatsConfig;
}

int LevelOf(PlayerStats stat) {
    return MainModel::mainCharacterStatsLevel().Get(stat);
}

// The total that a row shows: the attack with the advanced attack on top, any other stat as it stands.
double ShownTotal(PlayerStats stat) {
    return stat == PlayerStats::ATK ? MainStatsConfig::AttackPower() : MainModel::totalStats[stat];
}

std::string TotalText(PlayerStats stat, double total) {
    switch (stat) {
        case PlayerStats::ATK:
        case PlayerStats::HP: return GameUtils::DoubleToString(total);
        case PlayerStats::HPRecovery:
        case PlayerStats::ASPD: return GameUtils::DoubleToString(total, -1);
        default: return GameUtils::DoubleToString(total, -1) + "%";
    }
}

// At most one main quest completed.
bool BeforeCoverQuest() {
    return QuestModel::totalQuestCompleted() <= 1;
}

void ShowShortage() {
    GameController::ShowNotification(GameUtils::GetLocalizedValueByKey("CONST_NOT_ENOUGH_GOLD"));
}

}  // namespace

void MainUpgradeItem::Bind(Binder& bind) {
    BIND(m_timeActiveAuto, m_conditions, m_upgradeMilestones, m_buttonSprite, m_levelText, m_valueText, m_priceText,
         m_nameText, m_enhanceText, m_tile, m_icon, m_lock, m_lockIcon, m_lockName, m_unlockText, m_maxLevelButton,
         m_upgradeButton, m_light, m_scaleButtonAnimation, m_audioUpgrade);
    BIND_ACTIONS(OnPointerEnter, OnPointerExit, LockOnClick);
}

void MainUpgradeItem::Init(PlayerStats stats, const SpriteName& tile) {
    m_stats = stats;
    const MainStatsConfigByType& table = Tables().GetStatsConfigByType(stats);
    m_maxLevel = static_cast<int>(table.statsConfig.values.size()) - 1;

    // The look's: each stat's icon sits on a tile of its own colour, and the lock's cover repeats icon and name.
    m_tile->SetSprite(tile);
    for (Image* icon : {m_icon, m_lockIcon}) icon->SetSprite(UIConfig::Get().GetMainStatsIcon(stats));
    m_icon->SetNativeSize();
    CheckUnlocked();
    UpdateInfor();
    OnCoinUpdate();
    m_autoTimer = 0;
    for (Label* name : {m_nameText, m_lockName}) {
        name->SetText(Tables().GetStatsName(stats));
        // Bound to its key, the name follows a change of language.
        if (!table.localeKey.empty()) GameUtils::UpdateLocalizeStringEvent(*name, table.localeKey);
    }

    Listen(GameController::updateTotalCoinEvent, &MainUpgradeItem::OnCoinUpdate);
    Listen(GameController::updateEquippableLevelEvent, &MainUpgradeItem::UpdateInfor);
    Listen(GameController::upgradeMainStatsEvent, &MainUpgradeItem::OnMainStatsUpgraded);
    Listen(GameController::addActionTutorialEvent, &MainUpgradeItem::OnAddEventTutorial);
    // Any bonus to the row's stat, or to AdvanceAttack for ATK, redraws the total: otherwise it would show a stale one.
    Listen(GameController::updateBonusStatsEvent, &MainUpgradeItem::OnBonusChanged);
    Listen(GameController::updateBonusMainStatsEvent, &MainUpgradeItem::OnBonusChanged);
    Listen(GameController::questCompletedEvent, &MainUpgradeItem::OnQuestCompleted);
    DisableAllStatQuest2();
}

Node& MainUpgradeItem::buttonEnhance() const {
    return m_upgradeButton->node();
}

bool MainUpgradeItem::hasEnoughMoney() const {
    return m_price <= MainModel::totalCoin();
}

void MainUpgradeItem::UpdateInfor() {
    m_level = LevelOf(m_stats);
    const double total = ShownTotal(m_stats);
    // The price of row `m_level`, asked of the table at the stat's level, which `m_level` has just read: the table
    // reads a level stored past its rows (a damaged save) at its last row, where the row's own index would crash.
    m_price = Tables().GetStatsPrice(m_stats);
    // Counted without wrapping: a level saved at the largest number would otherwise show as a negative one.
    m_levelText->SetText(fmt::format("Lv {}", SaturatingAdd(m_level, 1)));
    m_valueText->SetText(TotalText(m_stats, total));
    m_priceText->SetText("<sprite name=\"icon_coin\">" + GameUtils::DoubleToString(m_price));

    m_upgradeButton->SetActive(!isMax());
    m_maxLevelButton->SetActive(isMax());
    if (!isMax()) return;
    node().SetAsLastSibling();
    if (m_pointerEnter) ResetUpgrade();
}

void MainUpgradeItem::OnCoinUpdate() {
    const bool affordable = hasEnoughMoney();
    m_upgradeButton->SetSprite(m_buttonSprite.at(affordable ? 0 : 1));
    for (Label* text : {m_enhanceText, m_priceText}) ShowAffordable(*text, affordable);
}

void MainUpgradeItem::OnBonusChanged(PlayerStats stat, float) {
    if (stat == m_stats || (stat == PlayerStats::AdvanceAttack && m_stats == PlayerStats::ATK)) UpdateInfor();
}

void MainUpgradeItem::OnMainStatsUpgraded(PlayerStats stat) {
    if (m_unlockCondition && stat == m_unlockCondition->conditionStats) CheckUnlocked();
    if (stat == PlayerStats::AdvanceAttack && m_stats == PlayerStats::ATK) UpdateInfor();
}

void MainUpgradeItem::OnAddEventTutorial(int eventId, const Action& callBack) {
    m_tutorial.Offer(buttonEnhance(), eventId, callBack);
}

void MainUpgradeItem::OnPointerEnter(const PointerEvent& /*eventData*/) {
    m_pointerEnter = true;
    m_upgradeSuccess = false;
    UpgradeOnClick();
}

// The lock's cover takes the taps of its row, so that no upgrade happens under a text that says the row is locked;
// a tap on it is refused as a press on a locked row is, with the toast when the coins are short as well. The top
// level's button only plays the refusal: its price is never paid, and a toast of short coins would ask for coins that
// no upgrade of the row can take.
void MainUpgradeItem::LockOnClick() {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK_DISABLE);
    if (!isMax() && !hasEnoughMoney()) ShowShortage();
}

void MainUpgradeItem::UpgradeOnClick() {
    if (!readyToUpgrade()) {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK_DISABLE);
        if (!hasEnoughMoney()) ShowShortage();
        return;
    }

    SoundManager::PlaySound(m_audioUpgrade);
    m_upgradeSuccess = true;
    MainModel::canSaveCoinAndStatsLevel = false;
    m_scaleButtonAnimation->Play();
    m_light->Show();
    m_scaleValueTextTweener.Punch(&m_valueText->node(), m_isAuto);

    for (int left = m_upgradeMilestones.at(m_stepUpgradeIndex); left > 0 && readyToUpgrade(); --left) BuyLevel();
    m_tutorial.Run();
}

void MainUpgradeItem::BuyLevel() {
    const double price = m_price;
    GameController::UpdateTotalCoin(-price);
    TrackingModel::UpdateAmountCoinEnhanceStatsInStage(price);
    GameController::UpgradeMainStats(m_stats);
    UpdateInfor();
    OnCoinUpdate();
    if (m_level % 100 == 0 || (m_stats == PlayerStats::ATK && m_level <= 4)) TrackingManager::UpgradeMainStats(m_stats);
}

void MainUpgradeItem::OnUpdate() {
    if (!m_pointerEnter || m_isAuto || !readyToUpgrade()) return;

    m_autoTimer += Time::delta();
    if (m_autoTimer < m_timeActiveAuto) return;
    m_autoTimer = 0;
    m_isAuto = true;
    m_autoUpgradeCoroutine = StartRoutine(IUpgrade());
}

Routine MainUpgradeItem::IUpgrade() {
    float stepTimer = 0;
    while (m_isAuto) {
        if (!hasEnoughMoney()) {
            ResetUpgrade();
            ShowShortage();
            co_return;
        }
        UpgradeOnClick();
        co_await Seconds(REPEAT_SECONDS);

        stepTimer += REPEAT_SECONDS;
        if (stepTimer < RemoteConfig::timeChangeUpgradeStep) continue;
        m_stepUpgradeIndex = std::min(m_stepUpgradeIndex + 1, static_cast<int>(m_upgradeMilestones.size()) - 1);
        stepTimer = 0;
    }
}

// A list that goes away under the finger must not leave the save gate shut.
void MainUpgradeItem::OnDisable() {
    if (m_pointerEnter) ResetUpgrade();
}

void MainUpgradeItem::ResetUpgrade() {
    if (m_upgradeSuccess) {
        GameController::FinishUpgradeMainStats(m_stats, !m_isAuto);
        // With the gate open again, these two carry the whole press to the device.
        MainModel::canSaveCoinAndStatsLevel = true;
        MainModel::UpdateTotalCoin(0);
        MainModel::UpdateStatsLevel(PlayerStats::ATK, 0);
    }

    m_pointerEnter = false;
    m_isAuto = false;
    m_autoTimer = 0;
    m_stepUpgradeIndex = 0;
    // A row torn down with the screen has lost its light and text already, and reaching for them would crash; the save
    // gate above and the stopped routine are what count then.
    if (m_light) m_light->Hide();
    m_autoUpgradeCoroutine.Stop();
    if (m_valueText) m_scaleValueTextTweener.Settle(&m_valueText->node());
}

void MainUpgradeItem::CheckUnlocked() {
    m_unlocked = true;
    for (const MainUpgradeCondition& condition : m_conditions) {
        if (condition.myStats != m_stats) continue;
        m_unlockCondition = condition;
        if (condition.IsMet()) continue;
        m_unlocked = false;
        // Under the early cover the quest's text stands, and the condition's is written when the cover lifts: written
        // now, it would name a level to reach on a row that reaching it leaves covered until its quest.
        if (!m_coveredByQuest) WriteConditionText();
        break;
    }
    ShowLock();
}

// The stat's name goes in as the text that GetStatsName gives at this moment.
void MainUpgradeItem::WriteConditionText() {
    m_unlockText->SetKey("HUD_STAT_LOCK",
                         {{"localized-stats-name", Tables().GetStatsName(m_unlockCondition->conditionStats)},
                          {"level", m_unlockCondition->conditionValue}});
}

void MainUpgradeItem::DisableAllStatQuest2() {
    const bool earlyStat = m_stats >= PlayerStats::HP && m_stats <= PlayerStats::CriticalHitDamage;
    m_coveredByQuest = RemoteConfig::disableAllStatQuest2 && earlyStat && BeforeCoverQuest();
    if (m_coveredByQuest) ShowLock();
}

void MainUpgradeItem::OnQuestCompleted() {
    if (!m_coveredByQuest || BeforeCoverQuest()) return;
    m_coveredByQuest = false;
    if (!m_unlocked) WriteConditionText();
    ShowLock();
}

// The early cover keeps a flag of its own beside the stat condition: hiding the lock when the cover lifts would show a
// row that its condition still locks as open, and a condition checked again would lift the cover before its quest.
void MainUpgradeItem::ShowLock() {
    if (m_coveredByQuest) {
        m_lock->SetActive(true);
        m_unlockText->SetText("<sprite name=\"icon_lock\"> " +
                              GameUtils::UnlockConditionToString(UnlockConditionType::QuestCompleted, COVER_QUEST));
        return;
    }
    m_lock->SetActive(!m_unlocked);
}
