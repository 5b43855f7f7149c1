#pragma once

#include <deque>
#include <map>
#include <set>
#include <vector>

#include "core/types.h"
#include "engine/scene/component.h"

// The layer of modal popups: it shows one at a time over a dimmed screen, and keeps later requests waiting in order.
class SecondZoneManager : public Component {
public:
    // One waiting request. It carries only its type: no feature ever hands a popup anything more through the queue.
    struct PopupData {
        SecondZonePopupType pType{};
    };

    void Bind(Binder& bind) override;
    void OnCreate() override;

private:
    void OnOpenPopup(SecondZonePopupType type, bool playAnim);
    void OnClosePopup(SecondZonePopupType type, bool anim);
    void OpenPopup(SecondZonePopupType type, bool playAnim);
    Routine IOpen(const Template* reference, SecondZonePopupType type, bool playAnim);
    void ClosePopup(SecondZonePopupType type, bool anim);
    void FinishClosing(SecondZonePopupType type, const Ref<Node>& instance);
    // Empty for a type that this game shows no popup for.
    const Template& ReferenceOf(SecondZonePopupType type) const;

    // The hidden taps that open the debug panel lie on the mask, and their row keeps its own count and timer.
    Ref<Node> m_mask;

    // The layout of each popup, read the first time that it is asked for and kept from then on.
    Template m_blessing;
    Template m_flyingChest;
    Template m_welcomeback;
    Template m_bossRushIntro;
    Template m_bossRushWin;
    Template m_goldRushIntro;
    Template m_goldRushWin;
    Template m_villageRaidIntro;
    Template m_villageRaidWin;
    Template m_dwarvenIntro;
    Template m_dwarvenWin;
    Template m_dailyQuest;
    Template m_collection;
    Template m_luckySpin;
    Template m_castleCard;
    Template m_collectionRelic;
    Template m_promotionRelic;
    Template m_eventInfo;
    Template m_eventSevenDayDiary;
    Template m_research;
    Template m_collectionDetailRelic;
    Template m_setting;
    Template m_masteryTooltips;
    Template m_alchemy;
    Template m_eventLogin;
    Template m_eventGrowUp;
    Template m_eventGuide;
    Template m_legionIntro;
    Template m_legionWin;
    Template m_secretUndeadRoomIntro;
    Template m_secretUndeadRoomWin;
    Template m_legionSelectCharacter;
    Template m_legionChooseOptionCharacter;
    Template m_mailBox;
    Template m_quitGame;
    Template m_loot;
    Template m_treasure;
    Template m_astrology;
    Template m_angryGiantIntro;
    Template m_angryGiantWin;
    Template m_angryGiantLeague;
    Template m_angryGiantLeagueEnded;
    Template m_suggestLose;
    Template m_suggestLogin;
    Template m_evolution;
    Template m_watchAdsGetHero;
    Template m_diamondMembershipSuggestion;
    Template m_eventShop;
    Template m_inviteFriend;

    // Oldest first.
    std::deque<PopupData> m_queue;
    // The types that are open or being read; while one is here, every request waits.
    std::vector<SecondZonePopupType> m_prev;
    std::map<SecondZonePopupType, Ref<Node>> m_popups;
    // The types shown before. The layout cache, not the reference, keeps what was read; this only tells the first
    // showing, which waits a frame as a load would.
    std::set<SecondZonePopupType> m_loaded;
};
