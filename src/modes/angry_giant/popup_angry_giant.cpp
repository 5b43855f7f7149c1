#include <fmt/format.h>

#include <algorithm>

#include "battle/game_logic.h"
#include "battle/modes/bar_modes.h"
#include "core/config_loader.h"
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/game_utils.h"
#include "core/main_model.h"
#include "core/module_bridge.h"
#include "core/resource_config.h"
#include "core/scene/ui_stack_manager.h"
#include "engine/app/application.h"
#include "engine/base/strings.h"
#include "engine/random/random.h"
#include "engine/time/clock.h"
#include "engine/tween/tween.h"
#include "engine/ui/widgets.h"
#include "modes/angry_giant/angry_giant_model.h"
#include "modes/angry_giant/league_time.h"
#include "modes/core/mode_controller.h"
#include "rewards/reward_grant.h"
#include "services/ads_manager.h"
#include "services/sound_manager.h"
#include "ui/popups/modal_popup.h"

std::string LeagueTimeText(TimeSpan left) {
    if (left.days() >= 1) return fmt::format("{} d {} h", left.days(), left.hours());
    return fmt::format("{} h {} m", left.days() * 24 + left.hours(), left.minutes());
}

// Never more than a whole season: on a clock set back before the first one, the time to its end would count the
// days before it began as well, and the countdown would promise a longer season than there is.
TimeSpan LeagueSeasonLeft() {
    const DateTime end = GameUtils::EndOfDay(AngryGiantModel::config->GetDateFinishSeasonal());
    // The season's end is a date of the calendar, as the daily roll-over that closes it counts days.
    const int64_t ticks = (end - std::max(Clock::Now(), AngryGiantModel::config->GetDateStartSeasonal())).ticks;
    return {ticks - ticks % TimeSpan::TICKS_PER_SECOND};
}

namespace {

SpriteName IconOf(ResourceType type) {
    return ConfigLoader::instance().resourceConfig->GetIconResource(type);
}

// A reward cell, a copy of a layout whose root is shown: its child "icon" shows the resource and its child "text" the
// amount.
void FillRewardCell(Node& cell, ResourceType type, const std::string& amount) {
    Image& icon = *cell.FindDescendant("icon")->Get<Image>();
    icon.SetSprite(IconOf(type));
    icon.SetNativeSize();
    cell.FindDescendant("text")->Get<Label>()->SetText(amount);
}

void ScaleIn(Node& panel) {
    panel.SetScale(0.8f);
    Tween::Scale(panel, 1, 0.4f).Ease(Ease::OutBack);
}

}  // namespace

void PayLeagueEndedRewards(Vec2 from) {
    const auto owed = AngryGiantModel::endedRewardsOwed();
    // Paid once: after the claim, a pause or the quit finds nothing owed, and writes no save at every pause.
    if (owed.empty()) return;
    AngryGiantModel::endedRewardsOwed.Set({});
    // Written with the debt cleared: a game killed before the next save would pay the rewards again, or lose them.
    RewardGrant::SaveWithThisFrame();
    for (const auto& [type, amount] : owed) {
        if (type == ResourceType::Gem) {
            GameController::UpdateTotalGem(amount);
        } else {
            GameController::UpdateResource(type, amount);
            GameController::CollectItemUIEffect(IconOf(type), Random::Range(3, 6), from, true);
        }
    }
}

// The first screen of the league: the season's time left, and enrolment.
class PopupAngryGiantIntro : public ModalPopup {
public:
    PopupAngryGiantIntro() : ModalPopup(SecondZonePopupType::AngryGiantNewbieIntro) {}

    void Bind(Binder& bind) override {
        ModalPopup::Bind(bind);
        BIND(m_timerText);
        BIND_ACTIONS(EnterOnClick, CloseOnclick);
    }

    void OnCreate() override {
        UpdateTimerText(LeagueSeasonLeft());
        Listen(ModeController::onUpdateSeasonalTimeEvent, &PopupAngryGiantIntro::UpdateTimerText);
    }

private:
    void UpdateTimerText(TimeSpan left) { m_timerText->SetText(LeagueTimeText(left)); }

    void EnterOnClick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        AngryGiantModel::RenewSeasonal();
        Close();
        GameController::FakePopupClick(PopupType::ModeSelection);
        GameController::StartMode(PlayMode::AngryGiantNewbie, -1);
    }

    void CloseOnclick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        Close();
    }

    // Only its buttons lead on.
    void OnAndroidBack() override {}

    Ref<Label> m_timerText;
};

REGISTER_COMPONENT(PopupAngryGiantIntro);

// One place of the standings.
class ItemLeagueUI : public Component {
public:
    void Bind(Binder& bind) override {
        BIND(m_box, m_spriteBoxs, m_iconRank, m_spriteRanks, m_rankText, m_playerNameText, m_cupText, m_dotObject);
        BIND(m_fxLight, m_iconLeague, m_spriteLeagues, m_iconChest, m_spriteChests);
    }

    void Init(const std::string& customPlayerId, int myRank, bool isPlayer) {
        m_customPlayerId = customPlayerId;
        m_rank = myRank;
        this->isPlayer = isPlayer;
        UpdateUI();
    }

private:
    void UpdateUI() {
        m_box->SetSprite(m_spriteBoxs.at(isPlayer ? 1 : 0));
        m_iconRank->SetSprite(m_spriteRanks.at(m_rank < 4 ? m_rank : 0));
        m_iconRank->SetNativeSize();
        m_rankText->SetText(m_rank < 4 ? "" : std::to_string(m_rank));
        m_playerNameText->SetText(m_customPlayerId);
        m_cupText->SetText(std::to_string(AngryGiantModel::GetTrophyUserLeague(m_customPlayerId)));

        const LeagueStatus status = AngryGiantModel::GetLeagueStatus(m_rank);
        for (const auto& dot : m_dotObject->children()) dot->SetActive(false);
        const char* shown = status == LeagueStatus::Down ? "down" : status == LeagueStatus::Up ? "up" : "stay";
        m_dotObject->FindDescendant(shown)->SetActive(true);
        if (status == LeagueStatus::Up) m_fxLight->SetActive(true);
        const int tier = std::clamp(AngryGiantModel::rankLeague() + static_cast<int>(status), 0, 4);
        m_iconLeague->SetSprite(m_spriteLeagues.at(tier));
        m_iconLeague->SetNativeSize();

        const bool rewarded = !AngryGiantModel::GetLeagueReward(m_rank).empty();
        m_iconChest->node().SetActive(rewarded);
        // A place past the chest pictures, which a league of ten never reaches, takes the last of them rather than
        // reading past the list and stopping the game.
        if (rewarded)
            m_iconChest->SetSprite(m_spriteChests.at(std::min<size_t>(m_rank - 1, m_spriteChests.size() - 1)));
    }

    Ref<Image> m_box;
    std::vector<SpriteName> m_spriteBoxs;
    Ref<Image> m_iconRank;
    std::vector<SpriteName> m_spriteRanks;
    Ref<Label> m_rankText, m_playerNameText, m_cupText;
    Ref<Node> m_dotObject, m_fxLight;
    Ref<Image> m_iconLeague;
    std::vector<SpriteName> m_spriteLeagues;
    Ref<Image> m_iconChest;
    std::vector<SpriteName> m_spriteChests;

    std::string m_customPlayerId;
    int m_rank = 0;
    bool isPlayer = false;
};

REGISTER_COMPONENT(ItemLeagueUI);

// The league: the standings and what each place leads to, the entries of the day, the shop, and the way to the
// season's end.
class PopupAngryGiantView : public ModalPopup {
public:
    PopupAngryGiantView() : ModalPopup(SecondZonePopupType::AngryGiantNewbieLeague) {}

    void Bind(Binder& bind) override {
        ModalPopup::Bind(bind);
        BIND(m_titleText, m_leagueText, m_timeRemaningText, m_timeRemainingSeasonalText, m_timeRemainingDailyText);
        BIND(m_gemText, m_enterText, m_enterAdText, m_enterGemText, m_buttonEnter, m_buttonEnterAd, m_buttonEnterGem);
        BIND(m_buttonLeagueEnded, m_buttonShop, m_buttonExit, m_iconLeague, m_sprites, m_leagueEndedObject);
        BIND(m_timeObject, m_container, m_itemLeagueSample, m_panelTips, m_animatorTips, m_panelShop, m_panelRewards);
        BIND(m_containers, m_sampleReward, m_audioEnter);
        BIND_ACTIONS(EnterOnclick, EnterAdOnclick, EnterGemOnclick, LeagueEndedOnclick, ShopOnclick, CloseShopOnclick,
                     RefreshShopOnclick, ShowTipsOnclick, CloseTipsOnclick, OpenChestOnclick, CloseChestOnclick,
                     CloseOnclick);
    }

    void OnCreate() override {
        m_constTime = AngryGiantModel::config->GetTitleLanguage(KeyTitleAngryGiant::ConstTimeRemaining,
                                                                "Sale Period: {time} left");
        OnTimeRemainingSeasonal(LeagueSeasonLeft());
        // Written at once as well, so that the line is not blank until the timer's next second. The time to midnight
        // is the calendar's, which the raw clock tells, as the day's roll-over does.
        OnTimeRemainingDaily(GameUtils::EndOfDay(Clock::Now()) - Clock::Now());
        Listen(GameController::updateResourceEvent, &PopupAngryGiantView::OnUpdateResource);
        // Gems change through their own event, not the resource one: without it gems bought here would leave the
        // counter and the gem entry's red price as they were.
        Listen(GameController::updateTotalGemEvent, [this](double) { UpdateInfor(); });
        Listen(ModeController::onUpdateSeasonalTimeEvent, &PopupAngryGiantView::OnTimeRemainingSeasonal);
        Listen(GameController::updateDailyTimerEvent, &PopupAngryGiantView::OnTimeRemainingDaily);
        m_canEnter = false;
        m_modeConfig = ModeModel::config->GetModeConfig<AngryGiantConfig>(m_modeIndex);
        // Held to the five tiers: a saved tier beyond them, which only a damaged save holds, would read past the tier
        // pictures and stop the game.
        m_iconLeague->SetSprite(m_sprites.at(std::clamp(AngryGiantModel::rankLeague(), 0, 4)));
        m_iconLeague->SetNativeSize();
        m_titleText->SetText(fmt::format(
            "{} LV{}",
            AngryGiantModel::config->GetTitleLanguage(KeyTitleAngryGiant::ConstAngryGiantNew, "Angry Giant Newbie"),
            AngryGiantModel::level()));
        m_leagueText->SetText(AngryGiantModel::GetTitleRankLeagues(AngryGiantModel::rankLeague()));
        m_gemText->SetText(GameUtils::DoubleToString(MainModel::totalGem()));
        UpdateUIUserLeagues();
        UpdateInfor();
        if (std::exchange(AngryGiantModel::hasShowStoreBuyCharacter, false)) ShowPanel(*m_panelShop, true);
    }

private:
    // Asked of the balance each time rather than kept, so that no gem change can leave it behind.
    bool m_hasMoney() const { return MainModel::totalGem() >= AngryGiantModel::buyTicketByGemCounter() * 100.0; }

    void OnTimeRemainingSeasonal(TimeSpan left) {
        const std::string text = LeagueTimeText(left);
        m_timeRemaningText->SetText(text);
        m_timeRemainingSeasonalText->SetText(ReplaceAll(m_constTime, "{time}", text));
    }

    void OnTimeRemainingDaily(TimeSpan left) {
        const std::string text = fmt::format("{} h {} m", left.days() * 24 + left.hours(), left.minutes());
        m_timeRemainingDailyText->SetText(ReplaceAll(m_constTime, "{time}", text));
    }

    void OnUpdateResource(ResourceType type, double) {
        if (type == ResourceType::Gem || type == ResourceType::AngryGiantTicket) UpdateInfor();
    }

    void UpdateUIUserLeagues() {
        m_container->DestroyChildren();
        AngryGiantModel::RefreshTrophyUserLeague();
        int place = 1;
        for (const std::string& name : AngryGiantModel::GetTopRankUserLeagues()) {
            if (AngryGiantModel::GetTrophyUserLeague(name) <= 0) continue;
            auto& row = m_itemLeagueSample.Instantiate<ItemLeagueUI>(*m_container);
            // A copy comes out shown already, so this show changes nothing.
            row.node().SetActive(true);
            row.Init(name, place, name == AngryGiantConstant::NAME_PLAYER_IN_LEAGUES);
            if (place <= 3) {
                // A row just made from its template has no listener on its chest yet, so there are none to drop.
                Listen(row.node().FindDescendant("chest")->Get<Button>()->clickEvent,
                       [this, place] { OpenChestOnclick(place - 1); });
            }
            ++place;
        }
    }

    void UpdateInfor() {
        if (AngryGiantModel::IsRenewSeasonal()) {
            m_buttonLeagueEnded->node().SetActive(true);
            m_leagueEndedObject->SetActive(true);
            for (Node* hidden : {&*m_timeObject, &m_buttonEnter->node(), &m_buttonEnterAd->node(),
                                 &m_buttonEnterGem->node(), &m_buttonShop->node(), &m_buttonExit->node()}) {
                hidden->SetActive(false);
            }
            return;
        }
        const int tickets = ModeModel::modeTickets().Get(m_modeIndex);
        const int adTickets = ModeModel::modeAdTickets().Get(m_modeIndex);
        m_buttonEnter->node().SetActive(tickets > 0);
        m_buttonEnterAd->node().SetActive(tickets <= 0 && adTickets > 0);
        m_buttonEnterGem->node().SetActive(tickets <= 0);
        // The list may leave the league out, which the loader takes: it renews no tickets then, and reading the count
        // from the missing configuration would stop the game.
        const int perDay = m_modeConfig ? m_modeConfig->ticketRenewPerDay : 0;
        m_enterText->SetText(fmt::format("{}/{}", tickets, perDay));
        m_enterAdText->SetText(fmt::format("{}/{}", adTickets, perDay));
        m_enterGemText->SetText(fmt::format("<color={}>{}", m_hasMoney() ? "white" : "red",
                                            AngryGiantModel::buyTicketByGemCounter() * 100));
        m_gemText->SetText(GameUtils::DoubleToString(MainModel::totalGem()));
    }

    void ShowPanel(Node& panel, bool active) {
        if (panel.active() == active) return;
        UpdatePopup(active);
        panel.SetActive(active);
        if (active) ScaleIn(*panel.FindDescendant("panel"));
    }

    void UpdatePopup(bool active) {
        // The popup itself stays on the back-key stack, on top, so that the key closes the panel first: popped as a
        // panel closes, the screen would leave the stack and the key would pass it by.
        if (active) UIStackManager::AddPopup(node());
    }

    void StartRun() {
        GameController::FakePopupClick(PopupType::ModeSelection);
        GameController::StartMode(m_modeIndex, -1);
    }

    void EnterOnclick() {
        if (m_canEnter) return;
        m_canEnter = true;
        SoundManager::PlaySound(m_audioEnter);
        Close();
        StartRun();
    }

    void EnterAdOnclick() {
        if (m_canEnter) return;
        AdsManager::ShowVideoReward("WATCH_AD_MODE_BOSSRUSH", [self = Ref<PopupAngryGiantView>(this)] {
            // A video that ends after another entry has started the run would start it a second time; one that ends
            // after the screen was closed would read the fields of a popup that is gone.
            if (!self || self->m_canEnter) return;
            self->m_canEnter = true;
            ModeController::UpdateModeAdTicket(self->m_modeIndex, -1);
            ModeController::UpdateModeTicket(self->m_modeIndex, 1);
            self->StartRun();
            self->Close();
            SoundManager::PlaySound(self->m_audioEnter);
        });
    }

    void EnterGemOnclick() {
        if (m_canEnter) return;
        SoundManager::PlaySound(m_audioEnter);
        if (!m_hasMoney()) return ModuleBridge::ShowNotification("Not enough Gem");
        m_canEnter = true;
        GameController::UpdateTotalGem(-AngryGiantModel::buyTicketByGemCounter() * 100.0);
        AngryGiantModel::UpdateTicketDailyGem(1);
        ModeController::UpdateModeTicket(m_modeIndex, 1);
        Close();
        StartRun();
    }

    void LeagueEndedOnclick() {
        if (m_canEnter) return;
        m_canEnter = true;
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        Close();
        GameController::OpenSecondZonePopup(SecondZonePopupType::AngryGiantNewbieLeagueEnded, true);
    }

    void ShopOnclick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        ShowPanel(*m_panelShop, true);
    }

    void CloseShopOnclick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        ShowPanel(*m_panelShop, false);
    }

    void RefreshShopOnclick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        ModeController::RefreshAngryGiantShop();
    }

    void ShowTipsOnclick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        m_panelTips->SetActive(true);
        UpdatePopup(true);
        // The tips' own opening, after the panel is shown: its box grows from 0.8. Nothing else scales that box, and
        // its close is refused while this plays, so no earlier tween is left on it to stop.
        m_animatorTips->SetScale(0.8f);
        m_tipsOpening = Tween::Scale(*m_animatorTips, 1, 0.4f).Ease(Ease::OutBack);
    }

    void CloseTipsOnclick() {
        if (m_tipsOpening.active()) return;
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        m_panelTips->SetActive(false);
        UpdatePopup(false);
    }

    void OpenChestOnclick(int indexChest) {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        m_containers->DestroyChildren();
        for (const auto& [type, amount] : AngryGiantModel::GetLeagueReward(indexChest + 1)) {
            FillRewardCell(m_sampleReward.Instantiate(*m_containers), type, std::to_string(amount));
        }
        ShowPanel(*m_panelRewards, true);
    }

    void CloseChestOnclick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        ShowPanel(*m_panelRewards, false);
    }

    void CloseOnclick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        Close();
    }

    void OnAndroidBack() override {
        if (m_panelTips->active()) return CloseTipsOnclick();
        if (m_panelShop->active()) return CloseShopOnclick();
        if (m_panelRewards->active()) return CloseChestOnclick();
        CloseOnclick();
    }

    Ref<Label> m_titleText, m_leagueText, m_timeRemaningText, m_timeRemainingSeasonalText, m_timeRemainingDailyText;
    Ref<Label> m_gemText, m_enterText, m_enterAdText, m_enterGemText;
    Ref<Button> m_buttonEnter, m_buttonEnterAd, m_buttonEnterGem, m_buttonLeagueEnded, m_buttonShop, m_buttonExit;
    Ref<Image> m_iconLeague;
    std::vector<SpriteName> m_sprites;
    Ref<Node> m_leagueEndedObject, m_timeObject, m_container;
    Template m_itemLeagueSample;
    Ref<Node> m_panelTips;
    // The tips' opening animation is a tween, not an animator of the layout: `m_animatorTips` is the box it grows,
    // and `m_tipsOpening` the running tween, which the close asks whether the opening still plays.
    Ref<Node> m_animatorTips;
    Ref<Node> m_panelShop, m_panelRewards, m_containers;
    Template m_sampleReward;
    SoundName m_audioEnter;

    const PlayMode m_modeIndex = PlayMode::AngryGiantNewbie;
    const AngryGiantConfig* m_modeConfig = nullptr;
    bool m_canEnter = false;
    std::string m_constTime;
    Tween m_tipsOpening;
};

REGISTER_COMPONENT(PopupAngryGiantView);

// A league run's result: the trophies and parts it earned. The entry is taken and the level raised at once.
class PopupAngryGiantWin : public ModalPopup {
public:
    PopupAngryGiantWin() : ModalPopup(SecondZonePopupType::AngryGiantNewbieWin) {}

    void Bind(Binder& bind) override {
        ModalPopup::Bind(bind);
        BIND(m_cupDisplay, m_partsDisplay, m_tapText, m_cupText, m_partsText, m_soundReward);
        BIND_ACTIONS(ClaimOnClick);
    }

    void OnCreate() override {
        // Only a league run's win opens this popup, and no other mode can start while that run is on or before the
        // popup opens (a reloaded scene drops the waiting popups), so the running mode is the league's.
        m_modeConfig = std::dynamic_pointer_cast<ModeAngryGiantNewbie>(GameLogic::instance().currentMode());
        m_rank = m_modeConfig->rank();
        m_level = m_modeConfig->leagueLevel();
        if (AngryGiantModel::level() != 0) ModeController::UpdateModeTicket(PlayMode::AngryGiantNewbie, -1);
        const bool cleared = m_modeConfig->CanUpgradeLevel();
        if (cleared) AngryGiantModel::UpdateLevel(m_level + 1);
        m_rewardValue = m_modeConfig->config().GetRewards(m_rank, cleared ? m_level : m_level - 1);
        AngryGiantModel::UpdateTrophyUserLeague(AngryGiantConstant::NAME_PLAYER_IN_LEAGUES, m_rewardValue.first);
        GameController::UpdateResource(ResourceType::Parts, m_rewardValue.second);
        // Written with the entry taken and the level raised: a game killed before the next save would lose the pay.
        RewardGrant::SaveWithThisFrame();
        GameController::StartMode(PlayMode::Normal, -1);

        for (Node* shown : {&*m_cupDisplay, &*m_partsDisplay, &*m_tapText}) shown->SetScale(0);
        m_cupText->SetText("+" + GameUtils::DoubleToString(m_rewardValue.first));
        m_partsText->SetText("+" + GameUtils::DoubleToString(m_rewardValue.second));
        SoundManager::PlaySound(m_soundReward);
        Tween::Scale(*m_cupDisplay, 1, 0.25f).Ease(Ease::OutBack).Delay(0.25f);
        Tween::Scale(*m_partsDisplay, 1, 0.25f).Ease(Ease::OutBack).Delay(0.4f).OnComplete(this, [this] {
            m_canClose = true;
            Tween::Scale(*m_tapText, 1, 0.25f).Ease(Ease::Linear);
        });
    }

private:
    void ClaimOnClick() {
        if (!m_canClose) return;
        m_canClose = false;
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        Close();
        GameController::OpenSecondZonePopup(SecondZonePopupType::AngryGiantNewbieLeague, false);
    }

    // Only the tap leads on.
    void OnAndroidBack() override {}

    Ref<Node> m_cupDisplay, m_partsDisplay, m_tapText;
    Ref<Label> m_cupText, m_partsText;
    SoundName m_soundReward;

    std::pair<int, int> m_rewardValue;
    int m_rank = 0;
    int m_level = 0;
    bool m_canClose = false;
    std::shared_ptr<ModeAngryGiantNewbie> m_modeConfig;
};

REGISTER_COMPONENT(PopupAngryGiantWin);

// The season's end: the place reached, the tier it leads to, and the rewards of that place.
class PopupAngryGiantLeagueEnded : public ModalPopup {
public:
    PopupAngryGiantLeagueEnded() : ModalPopup(SecondZonePopupType::AngryGiantNewbieLeagueEnded) {}

    void Bind(Binder& bind) override {
        ModalPopup::Bind(bind);
        BIND(m_panelEnded, m_panelReward, m_rankEnded, m_pastRank, m_currentRank, m_rankEndedText, m_pastRankText);
        BIND(m_currentRankText, m_spriteRanks, m_spriteSeasonals, m_rewardObjects, m_rewardSampleEnded);
        BIND(m_containerEnded, m_rewardSample, m_container);
        BIND_ACTIONS(OkOnclick, ClaimRewardOnclick);
    }

    void OnCreate() override {
        // Sent away or closed with this screen open, the game pays what is owed then: no end of it forfeits the
        // rewards.
        Listen(Application::pauseEvent, [this](bool paused) {
            if (paused) PayOwed();
        });
        Listen(Application::quitEvent, &PopupAngryGiantLeagueEnded::PayOwed);
        // Reached again, the screen changes nothing: the move and the rewards belong to the season once, and a second
        // opening would move the tier again and owe its rewards a second time.
        m_stale = AngryGiantModel::endedSeasonal();
        if (m_stale) return;
        AngryGiantModel::UpdateEndedSeasonal(true);
        m_rewardeds = AngryGiantModel::GetLeagueEndedRewarded();
        m_canRewarded = false;
        m_isRewarded = !m_rewardeds.rewards.empty();
        // Owed in the save from here to the claim: the season's end is marked already, so a game ended before the claim
        // would otherwise lose the rewards.
        AngryGiantModel::endedRewardsOwed.Edit([this](auto& owed) {
            owed.clear();
            for (const auto& [type, amount] : m_rewardeds.rewards) owed[type] += amount;
        });
        UpdateUILeagueEnded(m_rewardeds.status, m_rewardeds.place);
        AngryGiantModel::UpdateRankSeasonal(AngryGiantModel::rankLeague() + static_cast<int>(m_rewardeds.status));
        for (const auto& [type, amount] : m_rewardeds.rewards) {
            FillRewardCell(m_rewardSample.Instantiate(*m_container), type, fmt::format("x{}", amount));
            FillRewardCell(m_rewardSampleEnded.Instantiate(*m_containerEnded), type, fmt::format("x{}", amount));
        }
    }

    void OnStart() override {
        if (m_stale) Close(false);
    }

private:
    void UpdateUILeagueEnded(LeagueStatus status, int myRank) {
        m_rewardObjects->SetActive(m_isRewarded);
        m_rankEnded->SetSprite(m_spriteRanks.at(myRank < 4 ? myRank : 0));
        m_rankEnded->SetNativeSize();
        m_rankEndedText->SetText(myRank >= 1 && myRank <= 3 ? "" : std::to_string(myRank));
        // Held to the five tiers, as the move is: a damaged save's tier beyond them would read past the tier pictures
        // and titles and stop the game.
        const int tier = std::clamp(AngryGiantModel::rankLeague(), 0, 4);
        m_pastRank->SetSprite(m_spriteSeasonals.at(tier));
        m_pastRankText->SetText(AngryGiantModel::GetTitleRankLeagues(tier));
        const int next = std::clamp(tier + static_cast<int>(status), 0, 4);
        m_currentRank->SetSprite(m_spriteSeasonals.at(next));
        m_currentRankText->SetText(AngryGiantModel::GetTitleRankLeagues(next));
    }

    void ShowPanel(bool active) {
        if (m_panelReward->active() == active) return;
        UpdatePopup(active);
        m_panelReward->SetActive(active);
        if (!active) return;
        // Its box grows, not the whole panel: the dim behind the box covers the screen from the start.
        Node& box = *m_panelReward->FindDescendant("box");
        box.SetScale(0.8f);
        Tween::Scale(box, 1, 0.4f).Ease(Ease::OutBack).OnComplete(this, [this] { m_canRewarded = true; });
    }

    void UpdatePopup(bool active) {
        // Never popped here: nothing hides the reward panel but the screen's own close at its claim, and the screen
        // leaves the back-key stack as it goes.
        if (active) UIStackManager::AddPopup(node());
    }

    void OkOnclick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        if (!m_isRewarded) return Close();
        m_panelEnded->SetActive(false);
        ShowPanel(true);
    }

    void PayOwed() { PayLeagueEndedRewards(node().position()); }

    void ClaimRewardOnclick() {
        if (!m_isRewarded || !m_canRewarded) return;
        PayOwed();
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        Close();
    }

    void OnAndroidBack() override {
        if (m_panelEnded->active()) return OkOnclick();
        if (m_panelReward->active()) ClaimRewardOnclick();
    }

    Ref<Node> m_panelEnded, m_panelReward;
    Ref<Image> m_rankEnded, m_pastRank, m_currentRank;
    Ref<Label> m_rankEndedText, m_pastRankText, m_currentRankText;
    std::vector<SpriteName> m_spriteRanks, m_spriteSeasonals;
    Ref<Node> m_rewardObjects;
    Template m_rewardSampleEnded;
    Ref<Node> m_containerEnded;
    Template m_rewardSample;
    Ref<Node> m_container;

    AngryGiantModel::SeasonResult m_rewardeds{};
    bool m_isRewarded = false;
    bool m_canRewarded = false;
    bool m_stale = false;
};

REGISTER_COMPONENT(PopupAngryGiantLeagueEnded);
