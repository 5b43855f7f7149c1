#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <vector>

#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "core/scene/ui_stack_manager.h"
#include "engine/base/strings.h"
#include "engine/random/random.h"
#include "engine/skeleton/skeleton.h"
#include "engine/time/clock.h"
#include "engine/tween/tween.h"
#include "engine/ui/widgets.h"
#include "heroes/roster/character_config.h"
#include "heroes/roster/character_model.h"
#include "heroes/roster/views/hero_figure.h"
#include "heroes/roster/views/hero_look.h"
#include "quests/battle_pass/battle_pass_bridge.h"
#include "quests/battle_pass/battle_pass_model.h"
#include "quests/battle_pass/views/battle_pass_rows.h"
#include "quests/battle_pass/views/pass_time_text.h"
#include "services/scene/coroutine_helper.h"
#include "services/sound_manager.h"
#include "store/offers/iap_suggestion_name.h"

namespace {

constexpr int MAX_LEVEL = BattlePassConstant::MAX_LEVEL_PREMIUM_PASS;

std::string PremiumLabel() {
    return BattlePassModel::config->GetTitleLanguage(KeyTitleBattlePass::ConstPremiumPass, "Premium Pass");
}

}  // namespace

// The battle pass screen, one season at a time: the season's level and experience, its countdown, the premium
// button, and two tabs built when first shown, the level track and the pass quests. It claims nothing itself: the
// rows do, and the screen animates what they claimed.
class BattlePassView : public Component {
public:
    void Bind(Binder& bind) override {
        BIND(m_panel, m_bg, m_iconBattlePass, m_processBar, m_processFlash, m_frameLevelFlash, m_textTitle,
             m_textTimeRemaining, m_textProgressAmount, m_textLevel, m_textPrice, m_togglePassReward, m_toggleQuest,
             m_tabPassReward, m_tabQuest, m_notiTabPassReward, m_notiTabQuest, m_iconEventSample, m_bag, m_panelInfor,
             m_textTitleInfor, m_textDescriptionInfor, m_soundClaim, m_bagScale);
        BIND_ACTIONS(TabPassRewardOnclick, TabQuestOnclick, PremiumPassOnclick, CloseOnclick, OnAndroidBack);
    }

    void OnCreate() override {
        Listen(BattlePassController::updateCustomTimerEvent, &BattlePassView::OnUpdateCustomTimer);
        Listen(BattlePassController::onShowPanelBattlePassEvent, &BattlePassView::OnShowPanelBattlePassEvent);
        Listen(BattlePassController::updateCompleteQuestEvent, &BattlePassView::OnCompleteQuest);
        Listen(BattlePassController::updateEffectQuestEvent, &BattlePassView::OnUpdateEffectQuest);
        Listen(BattlePassController::updateResourceUIEvent, &BattlePassView::OnUpdateResourceUI);
        Listen(BattlePassController::updatePremiumPackEvent, &BattlePassView::OnUpdatePremiumPack);
        Listen(BattlePassController::onShowBoxInformationEvent, &BattlePassView::OnShowBoxInformation);
        Listen(BattlePassController::updateRewardBattlePassEvent, &BattlePassView::OnUpdateRewardBP);
    }

    void OnEnable() override { m_bag->node().SetScale(0); }

    // Gone while open (the scene's end): the flag would stay up, and every popup that waits for a clear screen would
    // wait for ever. The back-key stack drops it itself.
    void OnDestroy() override {
        if (m_panel->active()) MainModel::hasCustomZonePopupDisplayed = false;
    }

private:
    static constexpr float FLASH_SECONDS = 0.05f;
    static constexpr float STEP_GROW_SECONDS = 0.075f;
    static constexpr float LAST_FLASH_IN_SECONDS = 0.2f;
    static constexpr float LAST_FLASH_OUT_SECONDS = 0.1f;
    static constexpr float LAST_GROW_SECONDS = 0.25f;
    static constexpr float STEP_PAUSE = 0.175f;
    static constexpr float LOOP_PAUSE = 0.1f;
    static constexpr int MAX_ANIMATED_LEVELS = 5;

    void OnShowPanelBattlePassEvent(const std::string& id, bool show) {
        battlePassId = id;
        BattlePassModel::currentBattlePassId = show ? id : "";
        if (show == m_panel->active()) return;
        if (!show) HideAllTab();
        m_panel->SetActive(show);
        m_bg->SetActive(show);
        if (!show) {
            UIStackManager::RemovePopup(this);
            // Closed by the back key, a reward's box would come back open with the screen, its catcher would eat
            // the next tap on the battle, and the bar's climb and the premium icons would go on behind the battle.
            if (m_panelInfor->active()) BattlePassController::ShowRewardInformation(false);
            m_panelInfor->Hide();
            StopAllRoutines();
            return;
        }
        UIStackManager::AddPopup(this);
        // The season clock ticks once a second: the pill shows the time left at once rather than empty until then.
        // The season's end and its days are the calendar's, as the season clock below counts them.
        const DateTime now = Clock::Now();
        ShowTimeRemaining(
            BattlePassModel::GetCountdowns(id, BattlePassModel::GetRunningEndEventBattlePass(id, now), now).season);
        UpdateUI(false);
        StartRoutine(IDelay());
        OnUpdateNotice();
    }

    Routine IDelay() {
        // Switched on as a tap switches it: a screen last left on the quests shows the level track at once, with the
        // tab's click, and clicks again with the call below.
        m_togglePassReward->SetOn(true);
        Init();
        co_await NextFrame();
        co_await NextFrame();
        // A season the table lacks leaves the header's icon as it was, rather than crashing on its missing icon.
        if (config) {
            m_iconBattlePass->SetSprite(config->iconQuest);
            m_iconBattlePass->SetNativeSize();
        }
        // As a tap on the level track's tab, with its click: every opening starts there.
        TabPassRewardOnclick();
    }

    // The premium button's label.
    void Init() { m_textPrice->SetText(PremiumLabel()); }

    // The level, the experience bar and its amount; with animate, the bar climbs to the new level and experience.
    void UpdateUI(bool animate) {
        config = BattlePassModel::config->GetSeasonBattlePass(battlePassId);
        // A season the table lacks has no level or experience to show.
        if (!config) return;
        m_currentLevel = BattlePassModel::GetCurrentLevelBattlePass(battlePassId);
        m_processValue = BattlePassModel::GetProgressLevel(battlePassId);
        m_textTitle->SetText(config->titleName);
        if (!animate) {
            ShowSettled();
            return;
        }
        // A new climb takes over from one still running, which would go on filling the same bar.
        m_progressRoutine.Stop();
        m_progressRoutine = StartRoutine(IProgress());
    }

    // A climb still running when the screen is opened on a season the table lacks reads one level's worth rather
    // than through a season it no longer has.
    int experiencePerLevel() const { return config ? config->expIncreaseLevel : 1; }
    // The share of a level that the experience held makes, also at the top level.
    float heldFill() const { return static_cast<float>(m_processValue) / static_cast<float>(experiencePerLevel()); }
    float settledFill() const { return m_currentLevel >= MAX_LEVEL ? 1.0f : heldFill(); }

    void ShowSettled() {
        ShowBarAt(m_currentLevel);
        ShowLevel(m_currentLevel);
    }

    // The bar and its amount as they stand at a level: full from the top level on.
    void ShowBarAt(int level) {
        ShowFillAt(level);
        ShowAmountAt(level);
    }

    void ShowFillAt(int level) { m_processBar->SetFill(level >= MAX_LEVEL ? 1.0f : heldFill()); }

    void ShowAmountAt(int level) {
        const int perLevel = experiencePerLevel();
        m_textProgressAmount->SetText(fmt::format("{}/{}", level < MAX_LEVEL ? m_processValue : perLevel, perLevel));
    }

    // At the peak of the last level's flash: the level first, then the amount and the bar.
    void ShowReached() {
        ShowLevel(m_currentLevel);
        ShowAmountAt(m_currentLevel);
        ShowFillAt(m_currentLevel);
    }

    void ShowLevel(int level) { m_textLevel->SetText(fmt::format("{}", std::clamp(level, 1, MAX_LEVEL))); }

    int ShownLevel() const {
        const std::string& text = m_textLevel->text();
        int level = 1;
        std::from_chars(text.data(), text.data() + text.size(), level);
        return level;
    }

    Tween BarTo(float from, float to, float seconds) {
        const int perLevel = experiencePerLevel();
        return Tween::Value(this, from, to, seconds,
                            [this, perLevel](float fill) {
                                m_processBar->SetFill(fill);
                                m_textProgressAmount->SetText(fmt::format(
                                    "{}/{}", static_cast<int>(static_cast<float>(perLevel) * fill), perLevel));
                            })
            .Ease(Ease::Linear);
    }

    // A flash over the bar and the level frame for a level climbed: both light up, the level label changes at the
    // peak (and, on the last level, the bar takes the share held and then, with its amount, settles there), then
    // they fade away. The fades are the flash images' own, so that killing an image's tweens stops them.
    void FlashLevel(int level, float fadeIn, float fadeOut, float grow, bool settle) {
        Tween::Sequence(m_processFlash.get())
            .Append(Tween::Fade(m_processFlash, 1, fadeIn))
            .AppendCallback([this, settle] {
                if (settle) m_processBar->SetFill(heldFill());
            })
            .Append(Tween::Fade(m_processFlash, 0, fadeOut));
        Tween::Scale(m_processFlash, 1.1f, grow);
        Tween::Sequence(m_frameLevelFlash.get())
            .Append(Tween::Fade(m_frameLevelFlash, 1, fadeIn))
            .AppendCallback([this, level, settle] { settle ? ShowReached() : ShowLevel(level); })
            .Append(Tween::Fade(m_frameLevelFlash, 0, fadeOut));
        Tween::Scale(m_frameLevelFlash, 1.2f, grow);
    }

    // Each of many levels flashes briefly.
    void FlashStep(int level) { FlashLevel(level, FLASH_SECONDS, FLASH_SECONDS, STEP_GROW_SECONDS, false); }

    Routine IProgress() {
        const int current = m_currentLevel;
        const int shown = ShownLevel();
        const float from = m_processBar->fill();
        const float settled = settledFill();
        if (shown >= MAX_LEVEL) {
            m_processBar->SetFill(1);
            co_return;
        }
        if (shown >= current) {
            co_await BarTo(from, settled, settled - from);
            // The steps truncate X times the fill, which can end one short of the experience held.
            ShowSettled();
            co_return;
        }
        const int levels = current - shown;
        if (levels == 1) {
            // As long as the rest of this bar and the share held of the next, even where the top level settles full.
            co_await BarTo(from, 1, 1 - from + heldFill());
            FlashLevel(current, LAST_FLASH_IN_SECONDS, LAST_FLASH_OUT_SECONDS, LAST_GROW_SECONDS, true);
            co_return;
        }
        // The rest of this bar, then at most five more levels.
        const float step = 1.0f / static_cast<float>(levels);
        co_await BarTo(from, 1, step);
        // With more than four levels still to climb the count jumps at once to five below the new level, which the
        // flash shows at its peak.
        const bool jump = levels - 1 > MAX_ANIMATED_LEVELS - 1;
        const int reached = jump ? current - MAX_ANIMATED_LEVELS : shown + 1;
        FlashStep(reached);
        if (jump) ShowLevel(reached);
        co_await ILoopProgress(step, levels - 1);
    }

    // One quick fill for each level still to climb, the last five at most, then the bar as it stands.
    Routine ILoopProgress(float duration, int count) {
        co_await Seconds(STEP_PAUSE);
        const int current = m_currentLevel;
        int shown = ShownLevel();
        if (count > MAX_ANIMATED_LEVELS - 1) {
            shown = current - MAX_ANIMATED_LEVELS;
            ShowLevel(shown);
        }
        // Each fill takes half the step and the next begins a tenth of a second after it ends. A fill that ends after
        // its climb was stopped (the screen closed, or a new climb took over) flashes no level over the new one.
        for (int level = shown; level < current; ++level) {
            Tween::Kill(*m_processFlash);
            Tween::Kill(*m_frameLevelFlash);
            BarTo(0, 1, duration / 2).OnComplete(this, [this, reached = level + 1, climb = m_progressRoutine] {
                if (climb.running()) FlashStep(reached);
            });
            co_await Seconds((duration / 2) + LOOP_PAUSE);
        }
        // The last flash has shown the level already.
        ShowBarAt(std::max(shown, current));
    }

    void OnUpdateNotice() {
        m_notiTabPassReward->SetActive(BattlePassModel::IsCheckRewardByBattlePass(battlePassId));
        m_notiTabQuest->SetActive(BattlePassModel::IsCheckQuestByBattlePass(battlePassId));
    }

    void OnUpdateCustomTimer(const std::string& id, TimeSpan left) {
        if (battlePassId.empty() || id != battlePassId) return;
        ShowTimeRemaining(left);
    }

    void ShowTimeRemaining(TimeSpan left) {
        const std::string format =
            BattlePassModel::config->GetTitleLanguage(KeyTitleBattlePass::TimeRemaining, "Time Remaining: {time}");
        m_textTimeRemaining->SetText(ReplaceAll(format, "{time}", PassTimeText(left)));
    }

    // Only for the season on the screen while it is open: closed, the screen shows none, and the climb would run on
    // into the next opening.
    void OnCompleteQuest(const std::string& id, const std::string& /*questId*/) {
        if (id != battlePassId || !m_panel->active()) return;
        StartRoutine(IDelayCollectEvent());
        OnUpdateNotice();
    }

    Routine IDelayCollectEvent() {
        co_await Seconds(0.75);
        UpdateUI(true);
    }

    // Only for the season on the open screen: closed, it shows none, and the climb that follows would run on into
    // the next opening.
    void OnUpdatePremiumPack(const std::string& id) {
        if (id != battlePassId || !m_panel->active()) return;
        StartRoutine(IDelayPremiumPack());
    }

    // The icons fly once the offer has closed.
    Routine IDelayPremiumPack() {
        co_await Until([] { return !BattlePassModel::hasProgressBoughtPremium; });
        OnUpdateEffectQuest(m_textPrice->node().position(), Random::cosmetic().Range(10, 20), Guard([this] {
                                UpdateUI(true);
                                OnUpdateNotice();
                            }));
    }

    // Season icons burst out around the start and fly to the experience bar; the first to land runs the callback.
    void OnUpdateEffectQuest(Vec2 start, int count, const std::function<void()>& callback) {
        // Closed, the screen has no bar to fly to, and the icons would cross the battle.
        if (!m_panel->active()) return;
        m_iconEventSample->SetSprite(config->iconQuest);
        m_iconEventSample->SetNativeSize();
        const float speed = std::clamp(static_cast<float>(count) / 3.0f, 1.0f, 2.0f);
        for (int i = 1; i <= count; ++i) {
            Node& icon = m_iconEventSample->node().Clone(node());
            icon.SetPosition(start);
            icon.Show();
            const Vec2 burst = start + (50.0f * Random::cosmetic().InsideUnitCircle());
            const float seconds = speed * Random::cosmetic().Range(0.5f, 0.75f);
            Ref<Node> flying(&icon);
            const bool first = i == 1;
            Tween::Sequence(&icon)
                .Append(Tween::Move(icon, burst, seconds).Ease(Ease::Linear))
                .Append(Tween::Move(icon, m_processBar->node().position(), seconds).Ease(Ease::OutSine))
                .OnComplete(this, [this, flying, first, callback] {
                    SoundManager::PlaySound(m_soundClaim);
                    flying->Destroy();
                    // A claimed pass quest's icons bring no callback, the premium grant's do: calling the missing one
                    // would throw.
                    if (first && callback) callback();
                });
        }
    }

    // The bag opens over the screen and the claimed reward's icons fly into it; the row has credited it already.
    void OnUpdateResourceUI(ResourceType resource, Vec2 start, int amount, const std::function<void()>& /*unused*/) {
        // Only over the open screen: closed, it has no bag to open, and the icons would fly across the battle.
        if (!m_panel->active()) return;
        Node& bag = m_bag->node();
        Tween::Kill(bag);
        m_bag->SetAnimation(0, "idle", true);
        bag.SetScale(0);
        Tween::Scale(bag, m_bagScale, 0.3f).OnComplete(this, [this] {
            m_bag->SetAnimation(0, "open", false)->timeScale = 2;
            m_bag->AddAnimation(0, "open_loop", true);
            Tween::Scale(m_bag->node(), 0, 0.3f).Delay(1);
        });
        BattlePassBridge::UpdateResourceUI(resource, start, bag.position(), amount);
    }

    void OnShowBoxInformation(bool show, const std::string& id, const PassRewardInformation& information) {
        if (id != battlePassId) return;
        m_panelInfor->SetActive(show);
        if (!show) return;
        m_panelInfor->SetPosition(information.position);
        m_textTitleInfor->SetText(information.title);
        m_textDescriptionInfor->SetText(information.description);
    }

    void OnUpdateRewardBP(const std::string& id, const PassRewardState& /*state*/) {
        if (id == battlePassId) OnUpdateNotice();
    }

    void HideAllTab() {
        m_tabPassReward->Hide();
        m_tabQuest->Hide();
    }

    void ShowTab(Node& tab) {
        if (tab.active()) return;
        HideAllTab();
        tab.Show();
    }

    // Each tab's switch is read from its field: a switch calls its action with nothing to name it by.
    void TabPassRewardOnclick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        if (m_togglePassReward->isOn()) ShowTab(*m_tabPassReward);
    }

    void TabQuestOnclick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        if (m_toggleQuest->isOn()) ShowTab(*m_tabQuest);
    }

    void PremiumPassOnclick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        GameController::SuggestIAP(IAPSuggestionName::PRODUCT_PREMIUM_PASS);
    }

    void CloseOnclick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        BattlePassController::ShowBattlePassEvent(battlePassId, false);
    }

    void OnAndroidBack() { CloseOnclick(); }

    Ref<Node> m_panel, m_bg;
    Ref<Image> m_iconBattlePass, m_processBar, m_processFlash, m_frameLevelFlash;
    Ref<Label> m_textTitle, m_textTimeRemaining, m_textProgressAmount, m_textLevel, m_textPrice;
    Ref<Toggle> m_togglePassReward, m_toggleQuest;
    Ref<Node> m_tabPassReward, m_tabQuest, m_notiTabPassReward, m_notiTabQuest;
    Ref<Image> m_iconEventSample;
    Ref<Skeleton> m_bag;
    // The chest's skeleton is drawn in screen pixels, so it opens to the scale the layout gives it, a small one,
    // rather than the large factor a skeleton in world units would need.
    float m_bagScale = 1;
    Ref<Node> m_panelInfor;
    Ref<Label> m_textTitleInfor, m_textDescriptionInfor;
    SoundName m_soundClaim;
    const SeasonBattlePassConfig* config = nullptr;

public:
    // The season of the last request to open or close the screen.
    std::string battlePassId;

private:
    int m_currentLevel = 1;
    int m_processValue = 0;
    RoutineHandle m_progressRoutine;
};

REGISTER_COMPONENT(BattlePassView);

// One tab of the pass screen. It builds its rows the first time it is shown after each opening, and keeps them
// while the screen stays open; the level track then scrolls to the first row with something to claim.
class BattlePassTabUI : public Component {
public:
    void Bind(Binder& bind) override {
        BIND(m_battlePassTabUIType, m_battlePassView, m_contanier, m_scroll, m_itemSample);
        // The quest tab has no root or bonus row; neither tab has a premium lock of its own.
        BIND_OPTIONAL(m_rootSample, m_bonusSample, m_lockPremium);
    }

    void OnCreate() override {
        Listen(BattlePassController::updatePremiumPackEvent, &BattlePassTabUI::OnUpdatePremiumPack);
        Listen(BattlePassController::updateCollectionQuestEvent, &BattlePassTabUI::OnUpdateCollectionQuest);
        Listen(BattlePassController::updateEffectQuestEvent, &BattlePassTabUI::OnUpdateEffectQuest);
        Listen(BattlePassController::onShowPanelBattlePassEvent, &BattlePassTabUI::OnShowPanelBattlePassEvent);
    }

    void OnDisable() override { m_scrollTweener.Kill(); }

    void OnEnable() override {
        const std::string& id = m_battlePassView->battlePassId;
        if (m_battlePassId == id) {
            if (m_battlePassTabUIType == BattlePassTabUIType::RewardPass) RestartSnap();
            return;
        }
        m_objects.clear();
        m_contanier->DestroyChildren();
        StartRoutine(IInit(id));
        m_battlePassId = id;
        OnUpdatePremiumPack(id);
    }

private:
    void OnShowPanelBattlePassEvent(const std::string& /*id*/, bool show) {
        if (!show) m_battlePassId.clear();
    }

    void OnUpdatePremiumPack(const std::string& id) {
        if (id != m_battlePassId || !m_lockPremium) return;
        // Either flag of the premium pass opens the lock.
        m_lockPremium->SetActive(!BattlePassModel::GetBoughtPremiumBattlePass(m_battlePassView->battlePassId));
    }

    void OnUpdateCollectionQuest(const std::string& /*questId*/) {
        if (m_battlePassTabUIType == BattlePassTabUIType::Quest)
            CoroutineHelper::NewCoroutine(IDelayUpdateQuest(Ref(this), 0.25));
    }

    void OnUpdateEffectQuest(Vec2 /*start*/, int /*count*/, const std::function<void()>& /*callback*/) {
        if (m_battlePassTabUIType == BattlePassTabUIType::Quest)
            CoroutineHelper::NewCoroutine(IDelayUpdateQuest(Ref(this), 0.75));
    }

    Routine IInit(std::string id) {
        co_await NextFrame();
        co_await NextFrame();
        const SeasonBattlePassConfig* season = BattlePassModel::config->GetSeasonBattlePass(id);
        // A season the table lacks has no levels or quests: reading them through it would crash the screen, so the
        // tab stays empty, root row and all.
        if (!season) co_return;
        if (m_battlePassTabUIType == BattlePassTabUIType::RewardPass) {
            // A copy comes out shown already, so this show changes nothing.
            m_rootSample.Instantiate(*m_contanier).Show();
            for (const SeasonPassReward& level : season->seasonPasses) {
                auto& reward = m_itemSample.Instantiate<BattleRewardItemUI>(*m_contanier);
                // A copy comes out shown already, so this show changes nothing.
                reward.node().Show();
                reward.Init(id, level.level);
                m_objects.emplace_back(&reward.node());
            }
            auto& bonus = m_bonusSample.Instantiate<BattleBonusRewardItemUI>(*m_contanier);
            // A copy comes out shown already, so this show changes nothing.
            bonus.node().Show();
            bonus.Init(id);
            m_objects.emplace_back(&bonus.node());
            RestartSnap();
            co_return;
        }
        for (const QuestDataBattlePass& quest : season->questBattlePass) {
            auto& item = m_itemSample.Instantiate<BattleQuestItemUI>(*m_contanier);
            // A copy comes out shown already, so this show changes nothing.
            item.node().Show();
            item.Init(id, quest, season->iconQuest);
            m_objects.emplace_back(&item.node());
        }
        co_await NextFrame();
        UpdateQuest();
    }

    void RestartSnap() {
        m_snapCoroutine.Stop();
        m_snapCoroutine = StartRoutine(ISnapToProgress());
    }

    // Scrolls to the first row with something to claim, or to the first level.
    Routine ISnapToProgress() {
        for (int frame = 0; frame < 3; ++frame) co_await NextFrame();
        Node* target = nullptr;
        for (const Ref<Node>& row : m_objects) {
            const auto* reward = row->Get<BattleRewardItemUI>();
            const auto* bonus = row->Get<BattleBonusRewardItemUI>();
            if ((reward && reward->hasClaimReward()) || (bonus && bonus->hasClaimReward())) {
                target = row.get();
                break;
            }
        }
        // A tab opened on a season the table lacks built no rows: scrolling to a first row that is not there would
        // crash.
        if (!target && !m_objects.empty()) target = m_objects.front().get();
        if (!target) co_return;
        m_scroll->SetEnabled(false);
        UiLayout::Flush();
        Node& content = m_scroll->content();
        const Vec2 from = content.anchoredPosition();
        // The row comes to about the middle of the view, the content held within its ends, for whatever sizes the
        // rows and the view take: fixed offsets would hold for one layout's sizes only.
        m_scroll->CenterOn(*target);
        const Vec2 to = content.anchoredPosition();
        content.SetAnchoredPosition(from);
        m_scrollTweener.Kill();
        m_scrollTweener =
            Tween::AnchorPosY(content, to.y, 0.5f).OnComplete(this, [this] { m_scroll->SetEnabled(true); });
    }

    static Routine IDelayUpdateQuest(Ref<BattlePassTabUI> tab, double seconds) {
        co_await Seconds(seconds);
        // The shared runner outlives the screen: a call through the handle of a tab gone meanwhile would throw.
        if (tab) tab->UpdateQuest();
    }

    // Claimable quests first, then those in progress or locked, then the claimed, each group in table order.
    void UpdateQuest() {
        if (m_objects.empty()) return;
        struct Place {
            int index;
            bool claimed;
            bool claimable;
        };
        std::vector<Place> places;
        for (int index = 0; index < std::ssize(m_objects); ++index) {
            const auto* quest = m_objects[index]->Get<BattleQuestItemUI>();
            places.push_back({index, quest->isCollect && quest->isComplete(), quest->hasClaim()});
        }
        // Stably: rows alike keep their build order.
        std::ranges::sort(places, [](const Place& a, const Place& b) {
            if (a.claimed != b.claimed) return !a.claimed;
            if (a.claimable != b.claimable) return a.claimable;
            return a.index < b.index;
        });
        for (int place = 0; place < std::ssize(places); ++place) m_objects[places[place].index]->SetSiblingIndex(place);
    }

    BattlePassTabUIType m_battlePassTabUIType = BattlePassTabUIType::RewardPass;
    Ref<BattlePassView> m_battlePassView;
    Ref<Node> m_contanier;
    Ref<ScrollView> m_scroll;
    Template m_itemSample, m_rootSample, m_bonusSample;
    Ref<Node> m_lockPremium;
    std::string m_battlePassId;
    Tween m_scrollTweener;
    RoutineHandle m_snapCoroutine;
    std::vector<Ref<Node>> m_objects;
};

REGISTER_COMPONENT(BattlePassTabUI);

// Catches a tap anywhere while a reward's information box is open, and closes the box.
class BattleMaskInformation : public Component {
public:
    void Bind(Binder& bind) override {
        BIND(m_boxCollider);
        BIND_ACTIONS(CloseOnClick);
    }

    void OnCreate() override {
        Listen(BattlePassController::onShowRewardInformation, [this](bool shown) { m_boxCollider->SetActive(shown); });
    }

private:
    void CloseOnClick() { BattlePassController::ShowRewardInformation(false); }

    Ref<Node> m_boxCollider;
};

REGISTER_COMPONENT(BattleMaskInformation);

// The hero of a season, shown when the player taps the hero reward: a window onto the season's picture opens, and
// the hero steps out of it with the way to the premium pass beside.
class BattlePassHeroEffect : public Component {
public:
    void Bind(Binder& bind) override {
        BIND(m_panel, m_iconBG, m_mask, m_skeleton, m_textPrice, m_nameText, m_titleRarityIcon, m_rarityIcon,
             m_frameRarity, m_buttonPremiumPass, m_buttonClose, m_audio);
        BIND_ACTIONS(PremiumPassOnclick, CloseOnClick, OnAndroidBack);
    }

    // The season's picture lies under the mask in the layout already, at its own aspect and in its own colours, so
    // it needs no fitter switched off, no new parent and no white.
    void OnStart() override {
        Listen(BattlePassController::showHeroEffectEvent, &BattlePassHeroEffect::OnShowCharacterEffect);
        m_textPrice->SetText(PremiumLabel());
    }

private:
    static constexpr Vec2 MASK_SHUT{200, 200};
    static constexpr Vec2 MASK_OPEN{5000, 5000};
    static constexpr float STEP_SECONDS = 0.25f;
    static constexpr float FIGURE_SCALE = 3;

    void OnShowCharacterEffect(const std::string& id, const std::string& heroId) {
        // Raised only by a hero reward on the open season's track, which is built from the season's record.
        m_iconBG->SetSprite(BattlePassModel::config->GetSeasonBattlePass(id)->backGround);
        // The hero is not kept (no `m_character`): nothing reads it once the showcase is set up.
        const Character* hero = CharacterModel::characterConfig->GetCharacter(heroId);
        // A reward naming a hero the hero table lacks, which the pass table does not refuse, has no figure to show.
        if (!hero) return;
        UIStackManager::AddPopup(this);
        SoundManager::PlaySound(m_audio);
        m_canClose = false;
        m_panel->Show();
        HeroFigure::Celebrate(*m_skeleton, *hero);
        HeroLook::ShowRarity(*m_rarityIcon, *hero);
        m_nameText->SetText(hero->characterName);
        // Again at each showing: set at the start alone, the label would stay in the former language after a switch.
        m_textPrice->SetText(PremiumLabel());

        // Shown again while it animates, the showcase starts its steps afresh: the old ones would go on growing what
        // was just set to nothing, and their end would let it close before the new steps are done.
        m_chain.Kill();
        m_skeleton->node().SetScale(0);
        m_buttonPremiumPass->SetScale(0);
        m_buttonClose->SetScale(0);
        SetCaptionAlpha(0);
        m_mask->SetSizeDelta(MASK_SHUT);
        m_chain = Tween::Sequence(this)
                      .Append(Tween::SizeDelta(m_mask, MASK_OPEN, 0.5f))
                      .Append(Tween::Scale(m_skeleton, FIGURE_SCALE, STEP_SECONDS).Ease(Ease::OutBack))
                      .Append(Tween::Value(this, 0.f, 1, STEP_SECONDS, [this](float alpha) { SetCaptionAlpha(alpha); }))
                      .Append(Tween::Scale(m_buttonPremiumPass, 1, STEP_SECONDS).Ease(Ease::OutBack))
                      .Join(Tween::Scale(m_buttonClose, 1, STEP_SECONDS).Ease(Ease::OutBack))
                      .OnComplete(this, [this] { m_canClose = true; });
    }

    void SetCaptionAlpha(float alpha) {
        m_nameText->SetAlpha(alpha);
        m_titleRarityIcon->SetAlpha(alpha);
        m_rarityIcon->SetAlpha(alpha);
        m_frameRarity->SetAlpha(alpha);
    }

    void PremiumPassOnclick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        GameController::SuggestIAP(IAPSuggestionName::PRODUCT_PREMIUM_PASS);
    }

    void CloseOnClick() {
        if (!m_canClose) return;
        UIStackManager::RemovePopup(this);
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        m_canClose = false;
        m_panel->Hide();
    }

    // The key does not wait for the animation.
    void OnAndroidBack() {
        if (!m_panel->active()) return;
        m_canClose = true;
        CloseOnClick();
    }

    Ref<Node> m_panel;
    Ref<Image> m_iconBG;
    Ref<Node> m_mask;
    Ref<Skeleton> m_skeleton;
    Ref<Label> m_textPrice, m_nameText, m_titleRarityIcon;
    Ref<Image> m_rarityIcon, m_frameRarity;
    Ref<Node> m_buttonPremiumPass, m_buttonClose;
    SoundName m_audio;
    Tween m_chain;
    bool m_canClose = false;
};

REGISTER_COMPONENT(BattlePassHeroEffect);
