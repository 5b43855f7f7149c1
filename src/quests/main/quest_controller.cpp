#include "quests/main/quest_controller.h"

#include <fmt/format.h>

#include "battle/difficulty/difficulty_model.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "engine/base/lookup.h"
#include "engine/base/strings.h"
#include "quests/main/quest_bridge.h"
#include "rewards/reward_grant.h"
#include "services/remote_config.h"
#include "services/wrappers/in_app_review_manager.h"

namespace {

// An override that names a reward the table lacks is skipped whole: its quest would pay a reward that does not exist.
QuestData WithRemoteOverride(QuestData quest) {
    const QuestRemote* remote =
        FindBy(RemoteConfig::questRemoteConfig.data, &QuestRemote::questIndex, QuestModel::totalQuestCompleted());
    if (!remote) return quest;
    const QuestReward* reward = QuestModel::GetQuestRewardByType(static_cast<QuestRewardType>(remote->rewardType));
    // With no kind for its reward the whole entry is set aside: applied in part, the quest would pay its own reward
    // in the amount the entry meant for another.
    if (!reward) return quest;

    quest.rewardId = reward->id;
    // A negative remote amount would take from the stock that the quest pays into.
    quest.rewardAmount = std::max(remote->rewardAmount, 0);
    const auto condition = static_cast<QuestPropertyType>(remote->questProperty);
    if (const QuestType* kind = QuestModel::GetQuestTypeByCondition(condition)) quest.questId = kind->id;
    if (remote->requirementValue > 0) quest.requirementValue = remote->requirementValue;
    return quest;
}

std::string StageName(int stageValue) {
    const std::string difficulty = DifficultyModel::GetText(MainModel::GetDifficultyIndex(stageValue), true);
    return fmt::format("{} {}-{}", difficulty, MainModel::GetLevel(stageValue) + 1,
                       MainModel::GetStage(stageValue) + 1);
}

}  // namespace

QuestController::QuestController() {
    Init();
}

void QuestController::Init() {
    const auto refresh = [this] { UpdateQuestUI(); };
    m_subscriptions = {
        GameController::upgradeMainStatsEvent.Subscribe([this](PlayerStats stat) { OnUpgradeMainStatsEvent(stat); }),
        GameController::enemyKillEvent.Subscribe([this](EnemyBase* enemy) { OnEnemyKill(enemy); }),
        GameController::stageCompleteEvent.Subscribe(refresh),
        GameController::questCompletedEvent.Subscribe(refresh),
        GameController::winBattleEvent.Subscribe([this](PlayMode mode) { OnWinBattle(mode); }),
        GameController::failBattleEvent.Subscribe([this](PlayMode mode) { OnWinBattle(mode); }),
        GameController::updateProgressQuestEvent.Subscribe(refresh),
    };
    using enum QuestPropertyType;
    m_convertQuestType = {{EnhanceAtk, 0},        {EnhanceHp, 1},         {EnhanceHpRecovery, 2},
                          {EnhanceAtkSpeed, 3},   {EnhanceCritChance, 4}, {EnhanceCritDamage, 5},
                          {EnhanceDoubleShot, 6}, {EnhanceTripleShot, 7}};
}

void QuestController::OnUpgradeMainStatsEvent(PlayerStats /*stat*/) {
    UpdateQuestUI();
}

void QuestController::OnEnemyKill(EnemyBase* /*enemy*/) {
    UpdateQuestUI();
}

// A lost battle too.
void QuestController::OnWinBattle(PlayMode /*mode*/) {
    UpdateQuestUI();
}

QuestController::~QuestController() {
    for (Subscription& subscription : m_subscriptions) subscription.End();
}

void QuestController::SetQuestUI(QuestDisplay* card) {
    m_questUI = card;
    UpdateQuestUI();
}

void QuestController::UpdateQuestUI() {
    if (!m_questUI) return;

    const int completed = QuestModel::totalQuestCompleted();
    const std::optional<QuestData> quest = GetCurrentQuest();
    if (!quest) {
        m_questUI->UpdateQuestInfoView(completed, "No more quest", 0, {});
        // The last quest turned in leaves no quest to glow for: otherwise its marker would keep saying "complete". The
        // tutorial's re-check that comes with it is the one every refresh makes at this point.
        m_questUI->UpdateCompletionStatus(false);
        return;
    }
    // Saturating: a saved total at the largest int would show as a negative quest number.
    m_questUI->UpdateQuestInfoView(SaturatingAdd(completed, 1), GetCurrentQuestDescription(), quest->rewardAmount,
                                   GetCurrentQuestRewardData()->icon);
    m_questUI->UpdateCompletionStatus(IsCurrentQuestComplete());
}

std::optional<QuestData> QuestController::GetCurrentQuest() const {
    const QuestGroupConfig* group = QuestModel::GetCurrentQuestGroup();
    if (!group) return std::nullopt;
    // Clamped: a saved state past the group's list would otherwise be read past the end of it.
    return WithRemoteOverride(ClampedAt(group->questData, QuestModel::GetQuestGroups(group->id).index));
}

const QuestType* QuestController::GetCurrentQuestType() const {
    const std::optional<QuestData> quest = GetCurrentQuest();
    return quest ? QuestModel::GetQuestTypes(quest->questId) : nullptr;
}

QuestPropertyType QuestController::GetCurrentQuestCondition() const {
    const QuestType* kind = GetCurrentQuestType();
    return kind ? kind->condition : QuestPropertyType::None;
}

int QuestController::GetCurrentQuestRequirement() const {
    const std::optional<QuestData> quest = GetCurrentQuest();
    // With the chain finished there is no quest and no current group: reading the passes from none would crash.
    if (!quest) return 0;
    const int64_t passes = QuestModel::GetQuestGroups(QuestModel::GetCurrentQuestGroup()->id).loop;
    // Held within an int: a saved loop count this large would give a requirement that wraps round.
    return SaturatingAdd(quest->requirementValue, quest->scaleValue * passes);
}

bool QuestController::IsCurrentQuestComplete() const {
    return QuestBridge::GetQuestPropertyInfo(GetCurrentQuestCondition()) >= GetCurrentQuestRequirement();
}

float QuestController::GetCurrentQuestShare() const {
    // A finished chain shows a full bar: with no quest and no count the share would show it empty, as if a quest were
    // still to do. A complete quest is full whatever its count.
    if (!GetCurrentQuest() || IsCurrentQuestComplete()) return 1;

    // Stages count from 0.
    const QuestPropertyType condition = GetCurrentQuestCondition();
    const float first = condition == QuestPropertyType::LevelComplete ? 1 : 0;
    const float done = static_cast<float>(QuestBridge::GetQuestPropertyInfo(condition)) + first;
    return done > 0 ? done / (static_cast<float>(GetCurrentQuestRequirement()) + first) : 0;
}

std::string QuestController::GetCurrentQuestDescription() const {
    const QuestType* kind = GetCurrentQuestType();
    // A quest whose kind the table lacks, or none at all, has no text to fill: reading it from no kind would crash.
    if (!kind) return "";

    const int requirement = GetCurrentQuestRequirement();
    std::string value =
        kind->condition == QuestPropertyType::LevelComplete ? StageName(requirement) : std::to_string(requirement);
    if (QuestModel::config->IsCollectQuestType(kind->condition)) {
        value = fmt::format("({}/{})", QuestBridge::GetQuestPropertyInfo(kind->condition), requirement);
    }

    std::string text = ReplaceAll(kind->LocalizedString(), M_FORMAT_VALUE, value);
    text = ReplaceAll(text, M_FORMAT_SPACE, "\n");
    return ReplaceAll(text, M_FORMAT_SINGLE, std::to_string(requirement));
}

const QuestReward* QuestController::GetCurrentQuestRewardData() const {
    const std::optional<QuestData> quest = GetCurrentQuest();
    return quest ? QuestModel::GetQuestRewards(quest->rewardId) : nullptr;
}

void QuestController::TryTurnInQuest() {
    const std::optional<QuestData> quest = GetCurrentQuest();
    if (!quest) return;
    if (!IsCurrentQuestComplete()) {
        GoToDirectionQuest();
        return;
    }

    QuestModel::UpdateQuestCompleted();
    QuestBridge::ApplyQuestReward(*QuestModel::GetQuestRewards(quest->rewardId), quest->rewardAmount);
    SelectNextQuest();
    GameController::QuestCompleted();
    // Also in the second after a wave's end, while the save gate waits for the wave's last coin: a game killed then
    // would lose the quest turned in with what it paid.
    RewardGrant::SaveWithThisFrame();

    const int reviewAt = RemoteConfig::questShowInAppRating;
    if (reviewAt >= 0 && QuestModel::totalQuestCompleted() == reviewAt) InAppReviewManager::Rate();
}

void QuestController::SelectNextQuest() {
    QuestModel::ClearQuestKillEnemy();

    const QuestGroupConfig& group = *QuestModel::GetCurrentQuestGroup();
    QuestGroupState state = QuestModel::GetQuestGroups(group.id);
    if (++state.index >= group.size()) state = {0, state.loop + 1};
    state.done = state.loop >= group.loop;
    QuestModel::UpdateQuestGroup(group.id, state.index, state.loop, state.done);
    UpdateQuestUI();
}

void QuestController::GoToDirectionQuest() const {
    const QuestPropertyType condition = GetCurrentQuestCondition();
    using enum QuestPropertyType;
    switch (condition) {
        case SummonSkill:
        case SummonCompanion:
        case SummonGear:
            GameController::FakePopupClick(PopupType::Summon);
            GameController::ActiveTutorial(0);
            break;
        case EnhanceAtk:
        case EnhanceHp:
        case EnhanceHpRecovery:
        case EnhanceAtkSpeed:
        case EnhanceCritChance:
        case EnhanceCritDamage:
        case EnhanceDoubleShot:
        case EnhanceTripleShot:
            GameController::FakeCloseAllPopupClick();
            GameController::SnapElementEnhance(m_convertQuestType.at(condition), true);
            break;
        case BossRush:
        case GoldRush:
        case VillageRaid:
        case BullDemonKing: GameController::FakePopupClick(PopupType::ModeSelection); break;
        case FlipCard:
        case ResearchComplete: GameController::FakePopupClick(PopupType::Castle); break;
        default: break;
    }
}
