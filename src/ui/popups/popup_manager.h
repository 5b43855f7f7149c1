#pragma once

#include <optional>
#include <vector>

#include "core/event_payloads.h"
#include "core/unlocks.h"
#include "engine/scene/component.h"

class BottomFeatureToggle;
class Image;
class Popup;
class Toggle;

// One toggle of the bottom bar, the popup that it opens and the rule that unlocks it.
struct PairValueToggle {
    PopupType popupType = PopupType::CharacterEquipment;
    // Held by the component beside the toggle, which hands out the toggle and owns its "lock" marker, so that the
    // lock that a change reads and the one that the locks set are the one object.
    Ref<BottomFeatureToggle> toggle;
    // Its rule's type and threshold (`unlockConditionType`, `unlockCondition`) in one, named by the feature in the
    // layout, so that the order in which the game opens up stays in its one table rather than in the bar.
    UnlockRule unlock;
    bool activeBlockInput = true;

    void Bind(Binder& bind);
};

// Owns the bottom bar: it opens at most one feature popup at a time, locks the toggles, and answers the back key
// when nothing else does. It must be created before any popup, to be the bottom entry of the back stack.
class PopupManager : public Component {
public:
    // The summon popup tells the bar's badges whether a video summon is ready. The badges are a component of their
    // own (BottomBarBadges), so the call reaches them as an event rather than a field of this manager.
    static inline Event<bool> summonAdsNotiEvent;

    void Bind(Binder& bind) override;
    // Every handler it subscribes here is dropped when the manager is destroyed, so it has no destruction handler.
    void OnCreate() override;
    void OnStart() override;

    void ToggleOnClick(Toggle& toggle);
    void CloseAllFirstZonePopups();
    void ShowToggleLockCondition(int toggleIndex);
    void OnAndroidBack();
    static void ActivateSummonAdsNoti(bool toActive) { summonAdsNotiEvent.Raise(toActive); }
    void OnActivateToggle(bool toActive);

private:
    void OpenTarget();
    void SwitchAllTogglesOff();
    void UpdateAllMainToggleLocks();
    void UpdateAllToggleIcons();
    Routine IShowSuggestLose();

    void OnPopupClicked(PopupType type, const PopupData& data);
    void OnCloseAllPopupClicked();
    void OnClosePopup(SecondZonePopupType type, bool anim);
    void OnShowSuggestLose();
    // A completed quest or stage may open a toggle.
    void OnQuestCompleted() { UpdateAllMainToggleLocks(); }
    void OnStageCompleted() { UpdateAllMainToggleLocks(); }

    // In bar order.
    std::vector<Ref<Toggle>> m_mainToggles;
    Ref<Node> m_popups;
    std::vector<Ref<Popup>> m_firstZonePopups;

public:
    // In bar order. The features' own unlock records (`m_featureUnlockConditions`) are rows of the game's one unlock
    // table, which the badges read by name (Unlocks), so the bar keeps none of its own.
    std::vector<PairValueToggle> pairValueToggles;

private:
    Ref<Node> m_blockInput;
    SpriteName m_iconX;
    SoundName m_music;
    const PairValueToggle* m_target = nullptr;
    // Each toggle's icon and the sprite that it showed at the start, by the toggle's index.
    std::vector<SpriteName> m_mainToggleSprites;
    std::vector<Ref<Image>> m_mainToggleImages;
    // From the request until the offer has been closed.
    std::optional<RoutineHandle> m_suggestLoseCoroutine;

public:
    // The tab that the hero popup selects when it next opens; the popup sets it back to 0.
    static inline int charEquipmentTab = 0;
};
