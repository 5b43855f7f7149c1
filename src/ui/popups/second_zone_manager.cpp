#include "ui/popups/second_zone_manager.h"

#include <algorithm>

#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "core/scene/ui_stack_manager.h"
#include "ui/popups/pop.h"

REGISTER_COMPONENT(SecondZoneManager);

namespace {

// Both pops run unscaled without being told: a tween here keeps the engine's own clock, which no battle speed or time
// scale slows, so they last their nominal length while the battle is paused or sped up.
constexpr float POP_SECONDS = 0.25f;
constexpr float OPENING_SCALE = 0.7f;

Ref<Node> PanelOf(Node& instance) {
    return instance.Find("panel");
}

}  // namespace

void SecondZoneManager::Bind(Binder& bind) {
    BIND(m_mask);
    BIND(m_blessing, m_flyingChest, m_welcomeback, m_bossRushIntro, m_bossRushWin, m_goldRushIntro, m_goldRushWin,
         m_villageRaidIntro, m_villageRaidWin, m_dwarvenIntro, m_dwarvenWin, m_dailyQuest);
    BIND(m_collection, m_luckySpin, m_castleCard, m_collectionRelic, m_promotionRelic, m_eventInfo,
         m_eventSevenDayDiary, m_research, m_collectionDetailRelic, m_setting, m_masteryTooltips, m_alchemy);
    BIND(m_eventLogin, m_eventGrowUp, m_eventGuide, m_legionIntro, m_legionWin, m_secretUndeadRoomIntro,
         m_secretUndeadRoomWin, m_legionSelectCharacter, m_legionChooseOptionCharacter, m_mailBox, m_quitGame, m_loot);
    BIND(m_treasure, m_astrology, m_angryGiantIntro, m_angryGiantWin, m_angryGiantLeague, m_angryGiantLeagueEnded,
         m_suggestLose, m_suggestLogin, m_evolution, m_watchAdsGetHero, m_diamondMembershipSuggestion, m_eventShop);
    BIND(m_inviteFriend);
}

void SecondZoneManager::OnCreate() {
    // A scene that was reloaded under an open popup must not inherit its flag, or the boss button, the offers, the
    // events and the tutorial, which all wait for a free screen, would wait until some other popup came and went.
    MainModel::hasSecondZonePopupDisplayed = false;
    Listen(GameController::openSecondZonePopupEvent, &SecondZoneManager::OnOpenPopup);
    Listen(GameController::closeSecondZonePopupEvent, &SecondZoneManager::OnClosePopup);
}

void SecondZoneManager::OnOpenPopup(SecondZonePopupType type, bool playAnim) {
    // A popup that was destroyed behind the manager's back must not hold up the others.
    const auto gone = std::ranges::find_if(m_popups, [](const auto& open) { return !open.second; });
    if (gone != m_popups.end()) {
        const SecondZonePopupType goneType = gone->first;
        m_popups.erase(gone);
        FinishClosing(goneType, nullptr);
    }

    m_mask->Show();
    if (m_prev.empty()) {
        OpenPopup(type, playAnim);
    } else {
        m_queue.push_back({type});
    }
}

void SecondZoneManager::OnClosePopup(SecondZonePopupType type, bool anim) {
    ClosePopup(type, anim);
}

void SecondZoneManager::OpenPopup(SecondZonePopupType type, bool playAnim) {
    if (!MainModel::hasPopupDisplayed()) GameController::AdjustBattleVolume(GameConstant::BATTLE_VOLUME_LOWER);
    MainModel::hasSecondZonePopupDisplayed = true;
    StartRoutine(IOpen(&ReferenceOf(type), type, playAnim));
}

// The reference is one of this layer's own fields, so it lasts as long as the routine.
Routine SecondZoneManager::IOpen(const Template* reference, SecondZonePopupType type, bool playAnim) {
    m_prev.push_back(type);
    // Reading a layout for the first time takes a moment, so the mask gets a frame in which to answer the tap.
    if (m_loaded.insert(type).second) co_await NextFrame();

    const Ref<Node> instance = reference->Instantiate(node());
    UIStackManager::AddPopup(instance);
    m_popups[type] = instance;

    Node& panel = *PanelOf(*instance);
    if (!playAnim) {
        panel.SetScale(1);
        co_return;
    }
    panel.SetScale(OPENING_SCALE);
    Tween::Scale(panel, 1, POP_SECONDS).Ease(Ease::OutBack).OnComplete(instance, [instance] {
        instance->SendMessage("OnOpenComplete");
    });
}

void SecondZoneManager::ClosePopup(SecondZonePopupType type, bool anim) {
    const auto open = m_popups.find(type);
    if (open == m_popups.end()) return;
    const Ref<Node> instance = open->second;
    m_popups.erase(open);
    UIStackManager::RemovePopup(instance);
    // A popup destroyed by other means has no panel left to shrink, and its type must still leave, or the queue
    // behind it would wait for ever.
    if (!instance) return FinishClosing(type, instance);

    const Ref<Node> panel = PanelOf(*instance);
    // A pop-in still under way stops here, or the two would pull the panel's scale both ways.
    Tween::Kill(panel);
    panel->SetScale(1);
    if (!anim) return FinishClosing(type, instance);

    // A shrinking popup is off the back stack and no longer open, so a tap on one of its buttons must not reach it: a
    // second tap on a claim or a buy would pay again.
    Pop::SetTakesInput(*instance, false);
    // Held by the layer rather than the panel: a panel destroyed while it shrinks must still let its type leave, or
    // the queue behind it would wait for ever.
    Tween::Sequence(this).Append(Tween::Scale(panel, 0, POP_SECONDS).Ease(Ease::InBack)).OnComplete(this, [=, this] {
        FinishClosing(type, instance);
    });
}

void SecondZoneManager::FinishClosing(SecondZonePopupType type, const Ref<Node>& instance) {
    if (const auto prev = std::ranges::find(m_prev, type); prev != m_prev.end()) m_prev.erase(prev);
    if (instance) {
        // A destroyed node lasts until the frame ends; hidden, it is gone at once, as destroying it means here.
        instance->Hide();
        instance->Destroy();
    }
    if (!m_prev.empty()) return;

    if (!m_queue.empty()) {
        const PopupData next = m_queue.front();
        m_queue.pop_front();
        return OpenPopup(next.pType, true);
    }
    m_mask->Hide();
    MainModel::hasSecondZonePopupDisplayed = false;
    if (!MainModel::hasPopupDisplayed()) GameController::AdjustBattleVolume(GameConstant::BATTLE_VOLUME_DEFAULT);
}

const Template& SecondZoneManager::ReferenceOf(SecondZonePopupType type) const {
    using enum SecondZonePopupType;
    switch (type) {
        case Blessing: return m_blessing;
        case FlyingChest: return m_flyingChest;
        case WelcomeBack: return m_welcomeback;
        case BossRushIntro: return m_bossRushIntro;
        case BossRushWin: return m_bossRushWin;
        case GoldRushIntro: return m_goldRushIntro;
        case GoldRushWin: return m_goldRushWin;
        case VillageRaidIntro: return m_villageRaidIntro;
        case VillageRaidWin: return m_villageRaidWin;
        case DwarvenKingIntro: return m_dwarvenIntro;
        case DwarvenKingWin: return m_dwarvenWin;
        case DailyQuest: return m_dailyQuest;
        case Collection: return m_collection;
        case LuckySpin: return m_luckySpin;
        case CastleCard: return m_castleCard;
        case CollectionRelic: return m_collectionRelic;
        case PromotionRelic: return m_promotionRelic;
        case EventInfo: return m_eventInfo;
        case EventSevenDayDiary: return m_eventSevenDayDiary;
        case Research: return m_research;
        case CollectionDetailRelic: return m_collectionDetailRelic;
        case Setting: return m_setting;
        case MasteryTooltips: return m_masteryTooltips;
        case Alchemy: return m_alchemy;
        case EventLogin: return m_eventLogin;
        case EventGrowUp: return m_eventGrowUp;
        case EventGuide: return m_eventGuide;
        case LegionIntro: return m_legionIntro;
        case LegionWin: return m_legionWin;
        case SecretUndeadRoomIntro: return m_secretUndeadRoomIntro;
        case SecretUndeadRoomWin: return m_secretUndeadRoomWin;
        case LegionSelectCharacter: return m_legionSelectCharacter;
        case LegionChooseOptionCharacter: return m_legionChooseOptionCharacter;
        case MailBox: return m_mailBox;
        case QuitGame: return m_quitGame;
        case Loot: return m_loot;
        case Treasure: return m_treasure;
        case Astrology: return m_astrology;
        case AngryGiantNewbieIntro: return m_angryGiantIntro;
        case AngryGiantNewbieWin: return m_angryGiantWin;
        case AngryGiantNewbieLeague: return m_angryGiantLeague;
        case AngryGiantNewbieLeagueEnded: return m_angryGiantLeagueEnded;
        case SuggestLose: return m_suggestLose;
        case SuggestLogin: return m_suggestLogin;
        case Evolution: return m_evolution;
        case WatchAdsGetHero: return m_watchAdsGetHero;
        case DiamondMembershipSuggestion: return m_diamondMembershipSuggestion;
        case EventShop: return m_eventShop;
        case InviteFriend: return m_inviteFriend;
    }
    static const Template none;
    return none;
}
