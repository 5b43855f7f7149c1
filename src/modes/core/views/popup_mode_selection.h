#pragma once

#include <vector>

#include "core/event_payloads.h"
#include "engine/base/event.h"
#include "engine/time/date_time.h"
#include "engine/tween/tween.h"
#include "equipment/items/earring_config.h"
#include "ui/popups/popup.h"

class Label;
class ScrollView;

// The dungeon screen of the bottom bar. Outside a run it lists one card per mode and the time to the daily reset;
// while a mode runs it shows the run-away button, the legion's squad and waves, or the secret room's chests.
class PopupModeSelection : public Popup {
public:
    void Bind(Binder& bind) override;
    void OnStart() override;
    void OnDestroy() override;

    void ShowPanelWarning(bool show);
    void RunAwayOnClick();
    void RunModeLegionOnClick(bool runAway);

private:
    void Open() override;
    void Close() override;
    void RemoveHandlers();
    void UpdateNoticeDungeons();

    void OnUpdateDailyTimer(TimeSpan timeLeft);
    // The position is the scroll view's; the cards are measured against the viewport instead.
    void OnChangeValue(Vec2 position);
    void OnSnapScrollItem(int index, bool showHand);
    void OnStartMode(PlayMode mode, int difficulty);
    void OnWinBattle(PlayMode mode);
    void OnFailBattle(PlayMode mode);
    void OnSceneTransition(float duration, const Action& callBack);
    void OnChangeBattleField();
    void UpdateLegionUI(bool show);
    void OnRenewCharacterLegion(const std::vector<std::string>& heroIds);
    void OnUpdateCharacterLegion(int slot);
    void RebuildSquad(int fallen);
    void OnUpdateChestEarring(EarringChestType kind, int amount, bool reset);

    Template m_selecterSample;
    Ref<Node> m_container;
    Ref<ScrollView> m_scrollRect;
    Ref<Node> m_modeContent;
    Ref<Node> m_playingModeObject;
    Ref<Node> m_progressObject;
    Ref<Node> m_challengeTextObject, m_replayObject;
    Ref<Node> m_chestEarrinngObject;
    Ref<Node> m_bottomToggleContainer;
    Template m_comingSoon;
    Ref<Node> m_panelWarning;
    Ref<Label> m_remainDayTimerText;
    Ref<Label> m_heroLegionText;
    Ref<Label> m_chestEarringNormalText, m_chestEarringGoldText;

    bool m_canRun = false;
    std::vector<Ref<Node>> m_elements;
    std::vector<bool> m_hasElements;
    Ref<Node> m_viewPort;
    // Normal, gold.
    std::pair<int, int> chestTreasure;
    std::vector<Subscription> m_handlers;
    Tween m_snap;
};
