#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/event.h"
#include "rewards/invite_friend/invite_friend_config.h"
#include "rewards/reward.h"

// Every referral value lives in the device's preferences: never in the save store, never mirrored to the cloud.
struct InviteFriendConstant {
    static constexpr const char* INVITE_FRIEND_CURRENT_REF = "invite-friend-current-ref";
    static constexpr const char* INVITE_FRIEND_CLAIMED = "invite-friend-claimed";
    static constexpr const char* INVITE_FRIEND_CODE = "invite-friend-code";
    static constexpr const char* INVITE_FRIEND_ENTER_CODE_STATUS = "invite-friend-enter-code-status";
    // What a friend's code pays, once per device.
    static constexpr int FRIEND_CODE_GEMS = 1000;
    static constexpr int MY_CODE_LENGTH = 8;
};

// The referral track, the friend's code and the player's own code.
class InviteFriendModel {
public:
    static inline const InviteFriendConfig* config = nullptr;

    // Reads the device's values and writes them back, making the player's own code when there is none yet.
    static void Init(const InviteFriendConfig& inviteConfig);
    static void SaveData();

    static int currentRefs() { return s_currentRefs; }
    static const std::vector<int>& refClaimed() { return s_refClaimed; }
    static const std::string& myCode() { return s_myCode; }
    static bool enterCodeStatus() { return s_enterCodeStatus; }
    static int milestoneCount() { return static_cast<int>(config->inviteFriendDatas.size()); }

    // The first reward entry of that type, or none.
    static const InviteFriendReward* GetInviteFriendReward(InviteFriendRewardType type);
    static bool IsRefClaimed(int indexRef);
    static void UpdateRefClaimed(int indexRef);

private:
    friend class InviteFriendController;

    static void LoadData();
    static void InitDataEmpty();

    static inline int s_currentRefs = 0;
    static inline std::vector<int> s_refClaimed;
    static inline std::string s_myCode;
    static inline bool s_enterCodeStatus = false;
};

class InviteFriendController {
public:
    enum class CodeStatus { Paid, Empty, AlreadyEntered };

    static inline Event<> updateCurrentRefsEvent;
    // What was paid, for the screen's reward display: the icon and its text.
    static inline Event<SpriteName, std::string> displayRewardEvent;
    static inline Event<> updateEnterCodeEvent;
    // A hero milestone's hero, for the screen's hero panel.
    static inline Event<std::string> showInfoHeroEvent;

    // A referral was reported: one more, up to the number of milestones.
    static void UpdateCurrentRefs();
    static void UpdateEnterCode();
    static void DisplayReward(const SpriteName& icon, const std::string& text) { displayRewardEvent.Raise(icon, text); }
    static void ShowInfoHero(const std::string& heroID) { showInfoHeroEvent.Raise(heroID); }

    // Takes a friend's code once per device: any text that is not empty pays the gems and shows them. It is the
    // enter-code panel's Apply, kept here with the flag it sets.
    static CodeStatus EnterCode(std::string_view text);
    // Books a reached milestone as claimed, once; answers the milestone booked, or none. The cell then changes its look
    // and pays it (`PayMilestone`, the cell's `GetReward`).
    static const InviteFriendData* MarkMilestone(int indexRef);
    // Pays the milestone, then shows its reward's icon and what it paid on the reward display.
    static void PayMilestone(const InviteFriendData& milestone);
    // Books and pays a reached milestone once; answers whether it paid.
    static bool ClaimMilestone(int indexRef);
};
