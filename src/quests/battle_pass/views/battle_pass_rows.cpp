/*
 * Draws the rows of a season's pass screen: the pair of reward cells at each level, the bonus
 * chest row and the quest rows. Init ties a row to its season, and UpdateUI then reads levels,
 * claims and counters afresh from BattlePassModel, so a row can be redrawn at any time. A tap
 * changes nothing on the row directly: it goes to BattlePassController, and the events a row
 * listens to make it redraw. The level row also credits its reward on such an event, so the claim
 * is marked before it is paid. Events reach the rows of every level and quest, so handlers first
 * compare the season, level or quest id.
 */
#include "quests/battle_pass/views/battle_pass_rows.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/game_constant.h"
#include "engine/animation/clip_player.h"
#include "engine/base/strings.h"
#include "engine/ui/widgets.h"
#include "quests/battle_pass/views/pass_time_text.h"
#include "services/sound_manager.h"

namespace {

constexpr float HERO_ICON_SCALE = 0.825f;
// The information box stands this far above the reward.
constexpr Vec2 INFORMATION_OFFSET{0, 145};
constexpr int MAX_LEVEL = BattlePassConstant::MAX_LEVEL_PREMIUM_PASS;
constexpr int MAX_CHESTS = BattlePassConstant::MAX_CHEST_BONUS_REWARD;
// A double, so that the fill in OnUpdateProgress is a fraction: divided as integers, a part-filled
// bar would come out as 0.
constexpr double BAR_SIZE = BattlePassConstant::MAX_PASS_EXP_OBTAINED;

}  // namespace

// ---- BattleItemUI ----

void BattleItemUI::Bind(Binder& bind) {
    BIND(m_frame, m_light, m_icon, m_lock, m_tick, m_obtainedUponPass, m_boxVip, m_mask, m_animation, m_textAmount,
         m_frameSprites, m_lightSprites);
}

void BattleItemUI::OnCreate() {
    // Every cell hears this event, and on false the cells that can own an information box ask for
    // it to be hidden.
    Listen(BattlePassController::onShowRewardInformation, &BattleItemUI::OnShowRewardInformation);
}

void BattleItemUI::OnEnable() {
    // Enabled as it is built, before its row gives it its reward, the cell has no reward to draw yet.
    if (rewardConfig) UpdateUI(m_status);
}

void BattleItemUI::Init(BattlePassType track, const std::string& rewardId, Status status) {
    // The season table holds a reward record for every reward id its levels name.
    rewardConfig = BattlePassModel::config->GetRewardBattlePass(rewardId);
    // The track has to be set before UpdateUI, which reads it for the VIP box and for the hint
    // about the pass.
    m_battlePass = track;
    UpdateUI(status);
}

// Draws the cell from three facts: the level is reached, the track is owned, the reward is
// claimed. Each widget is set whichever way the facts fall, so nothing of an earlier state stays
// behind on a redraw. rewardConfig must be set by then, since it is read without a test.
void BattleItemUI::UpdateUI(Status status) {
    m_status = status;
    const bool premium = m_battlePass == BattlePassType::PremiumPass;
    // Ownership is left out on purpose of this flag: a premium reward at a reached level counts as
    // waiting even without the pass, so its light and its animation run all the same.
    const bool waiting = status.reached && !status.claimed;
    // The engine greys an image of itself, so the cell keeps no grey material (`m_grayScale`).
    m_frame->SetGrey(!status.reached);
    // The colour's number picks from both sprite lists, so each list needs an entry for every
    // colour, in the order of the enum.
    const int colour = static_cast<int>(rewardConfig->frameColor);
    m_frame->SetSprite(m_frameSprites[colour]);
    m_light->SetSprite(m_lightSprites[colour]);
    m_light->SetNativeSize();
    m_icon->SetSprite(rewardConfig->rewardIcon);
    m_icon->SetNativeSize();
    // Set on every redraw, also back to 1, so that a cell given another reward does not keep the
    // smaller scale.
    m_icon->node().SetScale(hasObtained() ? HERO_ICON_SCALE : 1.0f);
    m_animation->SetScale(1);
    ClipPlayer& breathing = *m_animation->Get<ClipPlayer>();
    waiting ? breathing.Play() : breathing.Stop();
    m_light->node().SetRotation(0);
    m_light->node().SetActive(waiting);
    m_lock->SetActive(hasLock());
    m_tick->SetActive(status.reached && status.claimed);
    // The mask is off only for a reward that can be claimed now: reached, owned and not yet
    // claimed. With level 5 reached and no premium pass, the premium cell of level 5 keeps its
    // mask while its light is on; the free cell beside it loses the mask until it is claimed.
    m_mask->SetActive(!(status.owned && status.reached) || status.claimed);
    // Shown for a premium hero whose level is reached and who lacks only the pass.
    m_obtainedUponPass->SetActive(waiting && hasObtained() && premium && !status.owned);
    m_boxVip->SetActive(premium);
    m_textAmount->SetText(rewardConfig->showRewardAmount ? std::to_string(rewardConfig->rewardAmount) : "");
}

PassRewardInformation BattleItemUI::Information() const {
    return {node().position() + INFORMATION_OFFSET, rewardConfig->LocalizedNameString(),
            rewardConfig->LocalizedDescriptionString()};
}

// A hero is shown on the hero screen and gets no box, even when no season's screen is open and so
// nothing is shown at all. Any other reward opens or closes the shared information box at this
// cell's place.
void BattleItemUI::ShowInfomation(bool show) {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    if (hasObtained() && show) {
        if (!BattlePassModel::currentBattlePassId.empty())
            BattlePassController::ShowHeroEffectUI(BattlePassModel::currentBattlePassId, rewardConfig->characterId);
        return;
    }
    BattlePassController::ShowBoxInformation(show, BattlePassModel::currentBattlePassId, Information());
    if (show) BattlePassController::ShowRewardInformation(true);
}

void BattleItemUI::OnShowRewardInformation(bool shown) {
    // The true that ShowInfomation sends stops here, so opening a box does not close it again.
    // Heroes are left out because they never open the box.
    if (shown || hasObtained() || BattlePassModel::currentBattlePassId.empty()) return;
    BattlePassController::ShowBoxInformation(false, BattlePassModel::currentBattlePassId, Information());
}

REGISTER_COMPONENT(BattleItemUI);

// ---- BattleRewardItemUI ----

void BattleRewardItemUI::Bind(Binder& bind) {
    BIND(m_premiumItem, m_normalItem, m_progress, m_textLevel, m_soundClaim);
    BIND_ACTIONS(ClaimRewardBattlePassOnclick);
}

void BattleRewardItemUI::OnCreate() {
    Listen(BattlePassController::updatePremiumPackEvent, &BattleRewardItemUI::OnUpdatePremiumPack);
    Listen(BattlePassController::updateCompleteQuestEvent, &BattleRewardItemUI::OnUpdateCompleteQuest);
    Listen(BattlePassController::updateRewardBattlePassEvent, &BattleRewardItemUI::OnUpdateRewardBattlePass);
}

void BattleRewardItemUI::Init(const std::string& id, int level) {
    m_battlePassId = id;
    m_level = level;
    // UpdateUI looks up the season and the level, so both are stored before it runs.
    UpdateUI();
    m_textLevel->SetText(fmt::format("{}", level));
}

void BattleRewardItemUI::UpdateUI() {
    const BattlePassConfig* config = BattlePassModel::config;
    // The row's own level counts as reached: at level 5 the row of level 5 is open and that of
    // level 6 is not.
    m_unlock = BattlePassModel::GetCurrentLevelBattlePass(m_battlePassId) >= m_level;
    m_boughtPremium = BattlePassModel::GetBoughtPremiumBattlePass(m_battlePassId);
    // The row is built for one of the season's own levels.
    seasonConfig = config->GetSeasonPassReward(m_battlePassId, m_level);
    const auto [level, premiumClaimed, freeClaimed] =
        BattlePassModel::GetStatusRewardBattlePass(m_battlePassId, m_level);
    // The premium cell is owned only once the pass is bought, while the free cell below is passed
    // true, so only its level and its claim decide.
    m_premiumItem->Init(BattlePassType::PremiumPass, seasonConfig->premiumRewardId,
                        {m_unlock, m_boughtPremium, premiumClaimed});
    m_normalItem->Init(BattlePassType::NormalPass, seasonConfig->normalRewardId, {m_unlock, true, freeClaimed});
    m_progress->SetFill(m_unlock ? 1.0f : 0.0f);
}

bool BattleRewardItemUI::hasClaimReward() const {
    return m_premiumItem->hasClaimReward() || m_normalItem->hasClaimReward();
}

void BattleRewardItemUI::OnUpdatePremiumPack(const std::string& id) {
    if (id == m_battlePassId) UpdateUI();
}

void BattleRewardItemUI::OnUpdateCompleteQuest(const std::string& id, const std::string& /*questId*/) {
    if (id == m_battlePassId) UpdateUI();
}

// A reward that cannot be claimed shows what it is; one that can is marked claimed, and the mark pays it.
void BattleRewardItemUI::ClaimRewardBattlePassOnclick(int track) {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    // The triple is read from the model at the tap, not taken from the last drawing, and goes back
    // with one flag changed. With (4, false, true) stored, a premium claim sends (4, true, true),
    // so the free claim is kept.
    auto [level, premiumClaimed, freeClaimed] = BattlePassModel::GetStatusRewardBattlePass(m_battlePassId, m_level);
    // Stored before the claim is sent, because OnUpdateRewardBattlePass reads it to choose which
    // of the level's two rewards to credit.
    m_battlePassType = static_cast<BattlePassType>(track);
    const bool reached = BattlePassModel::GetCurrentLevelBattlePass(m_battlePassId) >= m_level;
    if (track == static_cast<int>(BattlePassType::PremiumPass)) {
        // The premium track asks for one thing more than the free one: the pass itself.
        if (premiumClaimed || !reached || !BattlePassModel::GetBoughtPremiumBattlePass(m_battlePassId)) {
            m_premiumItem->ShowInfomation(true);
            return;
        }
        premiumClaimed = true;
    } else if (track == static_cast<int>(BattlePassType::NormalPass)) {
        if (freeClaimed || !reached) {
            m_normalItem->ShowInfomation(true);
            return;
        }
        freeClaimed = true;
    } else {
        // A number that is neither track claims nothing.
        return;
    }
    SoundManager::PlaySound(m_soundClaim);
    BattlePassController::UpdateRewardBattlePasses(m_battlePassId, {m_level, premiumClaimed, freeClaimed});
}

void BattleRewardItemUI::OnUpdateRewardBattlePass(const std::string& id, const PassRewardState& state) {
    // The event reaches the rows of all levels; without the level test each of them would credit
    // its own reward for one claim.
    if (id != m_battlePassId || std::get<0>(state) != m_level) return;
    // The state's flags cannot tell which claim is new, as both may be true, so the track comes
    // from the last tap on this row.
    const bool premium = m_battlePassType == BattlePassType::PremiumPass;
    const BattlePassConfig& config = *BattlePassModel::config;
    const RewardBattlePass& reward =
        *config.GetRewardBattlePass(premium ? seasonConfig->premiumRewardId : seasonConfig->normalRewardId);
    // A hero or a summon box is shown by its own popup, with no icons to fly.
    const std::optional<ResourceType> flown = BattlePassController::CreditReward(reward, m_battlePassType);
    if (flown) BattlePassController::UpdateResourceUI(*flown, node().position(), reward.rewardAmount, nullptr);
    UpdateUI();
}

REGISTER_COMPONENT(BattleRewardItemUI);

// ---- BattleBonusRewardItemUI ----

void BattleBonusRewardItemUI::Bind(Binder& bind) {
    BIND(m_iconEvent, m_progressLevel, m_fxLight, m_animationChest, m_processBar, m_textAmountProgress,
         m_textAmountChest);
    BIND_ACTIONS(ClaimChestOnclick);
}

void BattleBonusRewardItemUI::OnCreate() {
    Listen(BattlePassController::updateCompleteQuestEvent, &BattleBonusRewardItemUI::OnUpdateCompleteQuest);
    Listen(BattlePassController::updatePremiumPackEvent, &BattleBonusRewardItemUI::OnUpdatePremiumPack);
    // Shares the premium pack's handler, since both events carry just the season id and ask for
    // the same redraw.
    Listen(BattlePassController::updateBonusChestEvent, &BattleBonusRewardItemUI::OnUpdatePremiumPack);
}

void BattleBonusRewardItemUI::OnUpdateCompleteQuest(const std::string& id, const std::string& /*questId*/) {
    if (id == m_battlePassId) UpdateUI();
}

void BattleBonusRewardItemUI::OnUpdatePremiumPack(const std::string& id) {
    if (id == m_battlePassId) UpdateUI();
}

void BattleBonusRewardItemUI::Init(const std::string& id) {
    m_battlePassId = id;
    // The row is built only for a season the table holds.
    config = BattlePassModel::config->GetSeasonBattlePass(id);
    m_iconEvent->SetSprite(config->iconQuest);
    m_iconEvent->SetNativeSize();
    UpdateUI();
}

void BattleBonusRewardItemUI::UpdateUI() {
    // The chests owed rather than the stored count: a damaged count would show and pay chests never earned.
    m_bonusChest = BattlePassModel::GetBonusChestsOwed(m_battlePassId);
    // Set together with m_bonusChest before OnUpdateProgress, which works from both.
    m_unlock = BattlePassModel::GetCurrentLevelBattlePass(m_battlePassId) >= MAX_LEVEL;
    m_progressLevel->SetFill(m_unlock ? 1.0f : 0.0f);
    OnUpdateProgress();
}

void BattleBonusRewardItemUI::OnUpdateProgress() {
    const int experience = BattlePassModel::GetProgressLevel(m_battlePassId);
    const int level = BattlePassModel::GetCurrentLevelBattlePass(m_battlePassId);
    const int owed = m_bonusChest;
    // Chests left: fifty less those already opened, the levels past thirty less those still owed.
    m_bonusInfo = m_unlock ? std::pair<double, int>{(owed * BAR_SIZE) + experience,
                                                    owed - std::max(0, level - MAX_LEVEL) + MAX_CHESTS}
                           : std::pair<double, int>{0, MAX_CHESTS};
    // The ratio passes 1 while chests are owed: two owed and half a bar of experience make 2.5.
    // Below the top level the first number is 0, so the bar stays empty whatever experience is
    // stored.
    m_processBar->SetFill(static_cast<float>(m_bonusInfo.first / BAR_SIZE));
    m_textAmountProgress->SetText(fmt::format("{}/{}", m_bonusInfo.first, BAR_SIZE));
    // At level 33 with two chests owed, 2 - 3 + 50 leaves 49, as one has been opened. At level 85
    // with none owed the sum is -5, which the clamp shows as 0.
    m_textAmountChest->SetText(fmt::format("{}/{}", std::clamp(m_bonusInfo.second, 0, MAX_CHESTS), MAX_CHESTS));
    m_animationChest->SetScale(1);
    m_fxLight->SetActive(hasClaimReward());
    // Played and stopped rather than switched on and off: a player switched off mid-shake leaves the chest tilted.
    ClipPlayer& shaking = *m_animationChest->Get<ClipPlayer>();
    hasClaimReward() ? shaking.Play() : shaking.Stop();
}

void BattleBonusRewardItemUI::ClaimChestOnclick() {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    // With no chest to claim, the tap only makes its sound.
    if (hasClaimReward()) BattlePassController::UpdateBonusChest(m_battlePassId);
}

REGISTER_COMPONENT(BattleBonusRewardItemUI);

// ---- BattleQuestItemUI ----

void BattleQuestItemUI::Bind(Binder& bind) {
    BIND(m_iconEvent, m_frame, m_iconReward, m_progressBar, m_textTitleQuest, m_textDescriptionQuest,
         m_textRewardAmount, m_textTime, m_textProcessAmount, m_textCompleteReward, m_blockInput, m_lockPremium,
         m_objectCompleted, m_completeMission, m_frameSprites);
    BIND_ACTIONS(ClaimQuestOnclick);
}

void BattleQuestItemUI::OnCreate() {
    Listen(BattlePassController::updateDailyTimerEvent, &BattleQuestItemUI::OnUpdateDailyTimer);
    Listen(BattlePassController::updateWeeklyTimerEvent, &BattleQuestItemUI::OnUpdateWeeklyTimer);
    Listen(BattlePassController::updatePremiumPackEvent, &BattleQuestItemUI::OnUpdatePremiumPack);
    Listen(BattlePassController::updateCompleteQuestEvent, &BattleQuestItemUI::OnUpdateCompleteQuest);
    Listen(BattlePassController::updateCollectionQuestEvent, &BattleQuestItemUI::OnUpdateCollectionQuest);
}

void BattleQuestItemUI::OnUpdatePremiumPack(const std::string& id) {
    if (id == m_battlePassId) UpdateUI();
}

// Whatever the season.
void BattleQuestItemUI::OnUpdateCollectionQuest(const std::string& questId) {
    if (questId == config.questId) UpdateUI();
}

// The quest, its kind and the titles must all be in place before UpdateUI at the end, which reads
// them without a test.
void BattleQuestItemUI::Init(const std::string& id, const QuestDataBattlePass& quest, const SpriteName& seasonIcon) {
    m_battlePassId = id;
    config = quest;
    m_eventSprite = seasonIcon;
    const BattlePassConfig& passConfig = *BattlePassModel::config;
    // The season table holds a kind for every quest its seasons name.
    m_questType = passConfig.GetQuestBattlePass(quest.questId);
    m_pairQuestTitles = {
        {QuestTimeBattlePass::Daily, passConfig.GetTitleLanguage(KeyTitleBattlePass::ConstDailyQuest, "Daily Quest")},
        {QuestTimeBattlePass::Weekly,
         passConfig.GetTitleLanguage(KeyTitleBattlePass::ConstWeeklyQuest, "Weekly Quest")}};
    UpdateUI();
}

bool BattleQuestItemUI::isComplete() const {
    return BattlePassModel::HasCompletedQuest(m_battlePassId, config.questId);
}

void BattleQuestItemUI::UpdateUI() {
    m_iconEvent->SetSprite(m_eventSprite);
    m_iconEvent->SetNativeSize();
    m_iconReward->SetSprite(m_eventSprite);
    m_iconReward->SetNativeSize();
    const QuestTimeBattlePass period = m_questType->questTimeBattlePass;
    // The period's number is the index into the frame sprites, so their order follows the enum.
    m_frame->SetSprite(m_frameSprites[static_cast<int>(period)]);

    const int counter = BattlePassModel::GetCollectionQuestBattlePass(m_battlePassId, config.questId);
    // A target of nothing counts as one for the bar: divided by nothing, its fill would be no number and draw wrong.
    // The count beside it shows the target as it stands.
    const int target = std::max(1, config.requirementValue);
    // Compared with the target as it stands, not with the one raised to 1: a target of 0 is met at
    // once, though its bar shows 0 of 1.
    isCollect = counter >= config.requirementValue;
    // True means that the quest is locked: it belongs to the premium pass and the pass is not
    // bought. A free quest gives false whether or not the pass is bought.
    hasBoughtPremium = m_questType->isPremiumPass && !BattlePassModel::GetBoughtPremiumBattlePass(m_battlePassId);

    m_textTitleQuest->SetText(m_pairQuestTitles[period]);
    // The quest texts hold their target as a placeholder, which would otherwise be shown as written.
    m_textDescriptionQuest->SetText(
        ReplaceAll(m_questType->LocalizedString(), "{value}", std::to_string(config.requirementValue)));
    // A counter may run past its target: 7 of 5 is shown as 5/5, and the bar below is capped in
    // the same way.
    m_textProcessAmount->SetText(
        fmt::format("{}/{}", std::min(counter, config.requirementValue), config.requirementValue));
    m_textRewardAmount->SetText(fmt::format("{}", config.rewardAmount));
    m_textCompleteReward->SetText(fmt::format("{}", config.rewardAmount));
    m_progressBar->SetFill(static_cast<float>(std::clamp(counter, 0, target)) / static_cast<float>(target));

    const bool complete = isComplete();
    // These two markers never show together. Both need the target met, and the completed mark in
    // the model then decides between them.
    m_objectCompleted->SetActive(isCollect && complete);
    m_completeMission->SetActive(isCollect && !complete);
    m_lockPremium->SetActive(hasBoughtPremium);
    // The blocker lies just beneath the last marker shown.
    Node* shown = nullptr;
    // The order of the list matters, as the last active marker wins. A premium quest with its
    // target met but no pass shows both the mission marker and the lock, and the blocker then goes
    // by the lock.
    for (Node* marker : {m_objectCompleted.get(), m_completeMission.get(), m_lockPremium.get()}) {
        if (marker->active()) shown = marker;
    }
    m_blockInput->SetActive(shown != nullptr);
    // A marker at index 9 sends the blocker to 8. With no marker shown the blocker is off, and its
    // place does not matter.
    if (shown) m_blockInput->SetSiblingIndex(shown->siblingIndex() - 1);
}

void BattleQuestItemUI::OnUpdateDailyTimer(const std::string& id, TimeSpan left) {
    // The id is tested first: before Init it is empty, and the test ends there without reading
    // m_questType, which is not yet set.
    if (!m_battlePassId.empty() && id == m_battlePassId &&
        m_questType->questTimeBattlePass == QuestTimeBattlePass::Daily)
        m_textTime->SetText(PassTimeText(left));
}

void BattleQuestItemUI::OnUpdateWeeklyTimer(const std::string& id, TimeSpan left) {
    if (!m_battlePassId.empty() && id == m_battlePassId &&
        m_questType->questTimeBattlePass == QuestTimeBattlePass::Weekly)
        m_textTime->SetText(PassTimeText(left));
}

void BattleQuestItemUI::OnUpdateCompleteQuest(const std::string& id, const std::string& questId) {
    // Both ids are compared, so only the row of the quest just completed starts the effect, from
    // the place of its own reward icon.
    if (id != m_battlePassId || questId != config.questId) return;
    BattlePassController::UpdateEffectQuest(m_iconReward->node().position(), config.rewardAmount, nullptr);
    UpdateUI();
}

void BattleQuestItemUI::ClaimQuestOnclick() {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    // isCollect and hasBoughtPremium date from the last UpdateUI, while isComplete asks the model
    // now. The redraws on collection and premium events keep the first two current, so a change to
    // those listeners also changes what can be claimed here.
    if (!isCollect || isComplete() || hasBoughtPremium || m_claimRewarded) return;
    // Raised before the controller is called, so that a second tap, or one that comes while the
    // call is still running, cannot claim the quest's experience twice.
    m_claimRewarded = true;
    BattlePassController::UpdateCompleteQuest(m_battlePassId, config.questId, config.rewardAmount);
}

REGISTER_COMPONENT(BattleQuestItemUI);
