#pragma once

#include <optional>
#include <vector>

#include "core/main_upgrade_condition.h"
#include "core/types.h"
#include "quests/tutorial/tutorial_tap.h"
#include "ui/widgets/value_punch.h"

class ClipPlayer;
class Image;
class Label;
struct PointerEvent;

// One row of the stat list. Its button upgrades at the press and repeats while held, in ever larger batches.
class MainUpgradeItem : public Component {
public:
    void Bind(Binder& bind) override;
    void OnUpdate() override;
    void OnDisable() override;

    // Besides the stat, the tile its icon sits on, the look's colour for that stat, which the list keeps by row.
    void Init(PlayerStats stats, const SpriteName& tile);

    PlayerStats playerStats() const { return m_stats; }
    // The upgrade button itself: there is no separate `m_buttonIcon` for the tutorial to point at.
    Node& buttonEnhance() const;
    bool hasEnoughMoney() const;
    bool isMax() const { return m_level >= m_maxLevel; }

    // Bound to the upgrade button's pointer-enter and pointer-exit events; the pointer's data is not read.
    void OnPointerEnter(const PointerEvent& eventData);
    void OnPointerExit(const PointerEvent& /*eventData*/) { ResetUpgrade(); }
    void LockOnClick();

private:
    // `m_readyToUpgrade`, asked when needed.
    bool readyToUpgrade() const { return hasEnoughMoney() && !isMax() && m_unlocked; }

    void UpdateInfor();
    void OnCoinUpdate();
    void OnBonusChanged(PlayerStats stat, float);
    void OnMainStatsUpgraded(PlayerStats stat);
    void OnAddEventTutorial(int eventId, const Action& callBack);

    void UpgradeOnClick();
    void BuyLevel();
    Routine IUpgrade();
    void ResetUpgrade();

    void CheckUnlocked();
    void DisableAllStatQuest2();
    void OnQuestCompleted();
    void WriteConditionText();
    void ShowLock();

    // Also the row's `m_statsIndex`; its table entry is looked up when needed (no `m_mainStatsConfigByType`).
    PlayerStats m_stats = PlayerStats::ATK;
    int m_level = 0;
    int m_maxLevel = 0;
    // The total shown (`m_value`) is written straight into the value text, as nothing reads it back.
    double m_price = 0;
    float m_timeActiveAuto = 1;
    float m_autoTimer = 0;
    bool m_pointerEnter = false;
    bool m_isAuto = false;
    bool m_unlocked = true;
    std::optional<MainUpgradeCondition> m_unlockCondition;
    bool m_coveredByQuest = false;
    std::vector<MainUpgradeCondition> m_conditions;
    // The levels that one click buys, step by step as the hold goes on.
    std::vector<int> m_upgradeMilestones{1};
    int m_stepUpgradeIndex = 0;
    bool m_upgradeSuccess = false;
    // The button's face when the price can be paid, and when not.
    std::vector<SpriteName> m_buttonSprite;
    // The tutorial step waiting for this row's next upgrade (`m_hasTutorial` with its `m_callBack`).
    TutorialTap m_tutorial;
    RoutineHandle m_autoUpgradeCoroutine;
    ValuePunch m_scaleValueTextTweener;

    Ref<Label> m_levelText;
    // Its node is the one that the value punch scales (no `m_valueTextTransform`).
    Ref<Label> m_valueText;
    Ref<Label> m_priceText;
    Ref<Label> m_nameText;
    Ref<Label> m_enhanceText;
    Ref<Image> m_tile;
    Ref<Image> m_icon;
    Ref<Node> m_lock;
    Ref<Image> m_lockIcon;
    Ref<Label> m_lockName;
    // A localized label of its own, so there is no `m_unlockStringEvent` beside it.
    Ref<Label> m_unlockText;
    Ref<Node> m_maxLevelButton;
    Ref<Image> m_upgradeButton;
    Ref<Node> m_light;
    Ref<ClipPlayer> m_scaleButtonAnimation;
    SoundName m_audioUpgrade;
};
