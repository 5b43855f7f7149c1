#include "rewards/invite_friend/invite_friend_model.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <random>

#include "castle/cards/castle_controller.h"
#include "core/config_loader.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "core/module_bridge.h"
#include "core/prefs_codec.h"
#include "core/resource_config.h"
#include "engine/base/log.h"
#include "engine/base/restart.h"
#include "engine/random/random.h"
#include "platform/platform.h"
#include "platform/preferences.h"
#include "rewards/reward_grant.h"
#include "services/remote_config.h"

namespace {

const OnRestart reset{[] { InviteFriendModel::config = nullptr; }};

Preferences& Prefs() {
    return *Platform::Get().preferences;
}

// Every player gets a code of their own to pass on: one fixed text for all would name nobody. Readable at a glance
// and read aloud without doubt: no 0/O or 1/I.
constexpr std::string_view CODE_LETTERS = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";

// Drawn from a generator of its own, so that making a code never shifts the game's rolls.
std::string MakeCode() {
    RandomGenerator generator(std::random_device{}() ^
                              static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::string code;
    for (int i = 0; i < InviteFriendConstant::MY_CODE_LENGTH; ++i)
        code += CODE_LETTERS[generator.Range(0, static_cast<int>(CODE_LETTERS.size()))];
    return code;
}

}  // namespace

void InviteFriendModel::Init(const InviteFriendConfig& inviteConfig) {
    config = &inviteConfig;
    LoadData();
    InitDataEmpty();
}

void InviteFriendModel::LoadData() {
    const Preferences& prefs = Prefs();
    // A count saved beyond a track that has since grown shorter, or damaged below nothing, reads as the nearest end:
    // the bar would otherwise fill past its end or below empty, and the progress read more referrals than milestones.
    s_currentRefs = std::clamp(prefs.GetInt(InviteFriendConstant::INVITE_FRIEND_CURRENT_REF), 0, milestoneCount());
    s_refClaimed = PlayerPrefsHelper::GetList(InviteFriendConstant::INVITE_FRIEND_CLAIMED, "");
    s_myCode = prefs.GetString(InviteFriendConstant::INVITE_FRIEND_CODE);
    s_enterCodeStatus = prefs.GetInt(InviteFriendConstant::INVITE_FRIEND_ENTER_CODE_STATUS) == 1;
}

void InviteFriendModel::InitDataEmpty() {
    if (s_myCode.empty()) s_myCode = MakeCode();
    SaveData();
}

void InviteFriendModel::SaveData() {
    Preferences& prefs = Prefs();
    prefs.SetInt(InviteFriendConstant::INVITE_FRIEND_CURRENT_REF, s_currentRefs);
    PlayerPrefsHelper::SetList(InviteFriendConstant::INVITE_FRIEND_CLAIMED, s_refClaimed);
    prefs.SetString(InviteFriendConstant::INVITE_FRIEND_CODE, s_myCode);
    prefs.Save();
}

const InviteFriendReward* InviteFriendModel::GetInviteFriendReward(InviteFriendRewardType type) {
    const auto found = std::ranges::find(config->rewardDatas, type, &InviteFriendReward::rewardType);
    return found == config->rewardDatas.end() ? nullptr : &*found;
}

bool InviteFriendModel::IsRefClaimed(int indexRef) {
    return std::ranges::find(s_refClaimed, indexRef) != s_refClaimed.end();
}

void InviteFriendModel::UpdateRefClaimed(int indexRef) {
    s_refClaimed.push_back(indexRef);
    SaveData();
}

void InviteFriendController::UpdateCurrentRefs() {
    InviteFriendModel::s_currentRefs =
        std::clamp(InviteFriendModel::s_currentRefs + 1, 0, InviteFriendModel::milestoneCount());
    InviteFriendModel::SaveData();
    updateCurrentRefsEvent.Raise();
}

void InviteFriendController::UpdateEnterCode() {
    InviteFriendModel::s_enterCodeStatus = true;
    Prefs().SetInt(InviteFriendConstant::INVITE_FRIEND_ENTER_CODE_STATUS, 1);
    Prefs().Save();
    updateEnterCodeEvent.Raise();
}

InviteFriendController::CodeStatus InviteFriendController::EnterCode(std::string_view text) {
    if (text.empty()) return CodeStatus::Empty;
    if (InviteFriendModel::enterCodeStatus()) return CodeStatus::AlreadyEntered;
    GameController::UpdateTotalGem(InviteFriendConstant::FRIEND_CODE_GEMS);
    DisplayReward(ConfigLoader::instance().resourceConfig->GetIconResource(ResourceType::Gem),
                  fmt::format("x{}", InviteFriendConstant::FRIEND_CODE_GEMS));
    UpdateEnterCode();
    // The gems go to the device with this frame, as a milestone's do: the save gate may be shut until a wave's last
    // coin, and a game ended before then would lose them while the code stays taken.
    RewardGrant::SaveWithThisFrame();
    return CodeStatus::Paid;
}

// Pays only a milestone that is reached and not yet paid, whoever asks: a cell's state gone stale by a claim would
// pay it twice or before it is reached, and a number that names no milestone would be read past the list's end.
const InviteFriendData* InviteFriendController::MarkMilestone(int indexRef) {
    if (InviteFriendModel::IsRefClaimed(indexRef)) return nullptr;
    if (InviteFriendModel::currentRefs() < indexRef) return nullptr;
    const auto& milestones = InviteFriendModel::config->inviteFriendDatas;
    const auto found = std::ranges::find(milestones, indexRef, &InviteFriendData::indexRef);
    if (found == milestones.end()) return nullptr;
    InviteFriendModel::UpdateRefClaimed(indexRef);
    return &*found;
}

void InviteFriendController::PayMilestone(const InviteFriendData& milestone) {
    using Type = InviteFriendRewardType;
    const int amount = milestone.rewardAmount;
    const auto ticket = [amount](ResourceType resource) {
        GameController::UpdateResource(resource, amount, /*tweenResourceDisplay=*/true);
    };
    // The value text under the reward's icon: none for the summon boxes, the hero and a milestone that pays nothing.
    std::string text;
    const std::string times = fmt::format("x{}", amount);
    const std::string hours = fmt::format("{} h", amount);
    bool paid = true;
    switch (milestone.rewardType) {
        case Type::Gem:
            GameController::UpdateTotalGem(amount);
            text = times;
            break;
        case Type::LargeSummonBox: GameController::ShowResultBoxSummon(BoxSummonType::LargeSummonBox); break;
        case Type::MegaSummonBox: GameController::ShowResultBoxSummon(BoxSummonType::MegaSummonBox); break;
        case Type::BossRushTicket:
            ticket(ResourceType::BossRushTicket);
            text = times;
            break;
        case Type::GoldRushTicket:
            ticket(ResourceType::GoldRushTicket);
            text = times;
            break;
        case Type::VillageRaidTicket:
            ticket(ResourceType::VillageRaidTicket);
            text = times;
            break;
        case Type::DwarvenKingTicket:
            ticket(ResourceType::DwarvenKingTicket);
            text = times;
            break;
        case Type::LegionTicket:
            ticket(ResourceType::LegionTicket);
            text = times;
            break;
        case Type::UndeadRoomTicket:
            ticket(ResourceType::SecretUndeadRoomTicket);
            text = times;
            break;
        case Type::IdleGold:
            GameController::UpdateTotalCoin(
                RemoteConfig::welcombackCoinRateConfig.GetCoinPerMinute(MainModel::currentStage()) * (amount * 60) *
                (MainModel::totalStats[PlayerStats::AbsenceReward] / 100 + 1));
            text = hours;
            break;
        case Type::Pickaxe:
            CastleController::UpdateCardTicket(FlipCardMode::Pickaxe, amount);
            text = times;
            break;
        case Type::Hero:
            ModuleBridge::CollectionCharacter(milestone.heroID);
            ModuleBridge::ShowInformationCharacter(milestone.heroID);
            break;
        case Type::RemoveAds:
            GameController::UpdateRemoveAdTime(amount * 3600);
            text = hours;
            break;
        default: paid = false; break;
    }
    // A milestone paid while the save gate waits (until a wave's last coin) would be lost to a game closed before it
    // opens, while it stays claimed.
    if (paid) RewardGrant::SaveWithThisFrame();
    // The referral table is refused as it loads unless every milestone's type has its entry.
    DisplayReward(InviteFriendModel::GetInviteFriendReward(milestone.rewardType)->icon, text);
}

bool InviteFriendController::ClaimMilestone(int indexRef) {
    const InviteFriendData* milestone = MarkMilestone(indexRef);
    // Nothing was marked, so nothing is paid: paying through no milestone would crash.
    if (!milestone) return false;
    PayMilestone(*milestone);
    return true;
}
