#pragma once

#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/event_payloads.h"
#include "core/types.h"
#include "engine/scene/component.h"
#include "quests/tutorial/tutorial_config.h"

class GuideHand;
class InputShield;
class Spotlight;

// The guided tutorial over the main screen: a veil with a window around one widget, a pointing hand and a shield
// against every other tap. It hears the hub, decides whether a tutorial is due and leads it step by step; only the
// flags of the tutorial model outlive it.
class TutorialView : public Component {
public:
    static constexpr int SORTING_ORDER = 1102;
    static constexpr float DURATION_FADE = 0.4f;
    static constexpr double GEM_SUMMON_BIG = 1500;
    // How long a step waits for a widget that its screen names late.
    static constexpr int LATE_TARGET_FRAMES = 1000;

    // The summon popup scrolls its list to that entry.
    static inline Event<int> snapScrollSummonEvent;

    enum class StepGear {
        OpenShop = 0,
        ClickSummon,
        CloseSummon,
        OpenPopupCharacter,
        OpenPopupEquip,
        SelectItem,
        ClickEquip,
        ClosePopupEquip,
        OpenPopupEquipHelm,
        SelectItemHelm,
        ClickEquipHelm,
        ClosePopupEquipHelm,
        ClosePopupCharacter
    };
    enum class StepSkill {
        OpenShop = 0,
        ClickSummon,
        CloseSummon,
        OpenPopupCharacter,
        SwitchTabSkill,
        ChooseItem,
        ClickEquip,
        ChooseSlot,
        ClosePopupCharacter,
        ClickAuto
    };
    enum class StepCompanion {
        OpenShop = 0,
        ClickSummon,
        CloseSummon,
        OpenPopupCompanion,
        ChooseItem,
        ClickEquip,
        ChooseSlot,
        ClosePopupCompanion
    };
    enum class StepPlayMode { OpenDungeon = 0, SelectDifficulty, ClickEnter };
    enum class StepUseItemMode { OpenCharacter = 0, SwitchTab, ClickUseItem };
    enum class StepMiniCard { OpenCastle = 0, JoinRoom, PlayCard };
    enum class StepResearch { BackChangeCharacter = 0, OpenCastle, BackMiniCard, JoinRoom, ClickEnhance };
    enum class StepMastery {
        BackResearch = 0,
        BackMiniCard,
        OpenCharacter,
        OpenChangeCharacter,
        SelectCharacter,
        ClickEnhanceCharacter,
        BackChangeCharacter,
        SwitchTab,
        ClickEnhanceMastery
    };

    // The routines that lead a tutorial, one per kind.
    enum class Guide { SummonGear, SummonSkill, SummonCompanion, PlayMode, UseMaterial, MiniCard, Research, Mastery };

    // One step's widgets: named anchors set in the layout, and what screens register late in their place.
    struct TargetList {
        std::vector<std::string> anchors;
        std::vector<Ref<Node>> registered;

        Node* At(int index) const;
    };

    // What a routine knows of the entry it leads.
    struct Lead {
        Guide guide = Guide::SummonGear;
        bool mask = false;
        std::string key;
        std::string typeId;
        int questId = 0;
        bool summoned = false;
        QuestTutorialType questType = QuestTutorialType::EnhanceAtk;
        const TargetList* targets = nullptr;
    };

    void Bind(Binder& bind) override;
    void OnCreate() override;
    void OnEnable() override;

    void ShowBlackMask(Node& target, bool active);
    void HideBlackMask();
    void ShowHandTutorial(Node& target, bool active);
    void HideHand();
    void ShowQuestHand(Node& button);
    void ShowBlockInput(bool active);
    void ResumeMain();
    void UpdateUITutorial(const TutorialData& entry);
    void UpdateUISubTutorial(bool constraint);
    // The one-shot hook on a step's widget; with forceComplete the widget is pressed by itself after a while. It hands
    // back no canvas: the widget gets none of its own, and a caller that shows the veil raises it with `Lift::Raise` to
    // `SORTING_ORDER`, which is what setting that canvas's order did.
    void SetupComponentButton(Node& button, std::function<void()> action, bool forceComplete);
    static bool HasTutorial(const TutorialData& entry);
    bool isReturnTutorialMode() const;
    Node* GetUnlockSlotCompanion(const TutorialData& entry);
    Node* GetUnlockSlotSkill(const TutorialData& entry);

    bool hasShowHand() const { return m_hasShowHand; }

private:
    void OnTutorial();
    void OnSubTutorial();
    void OnCompleteTutorial();
    void OnUpdateReferenceTutorial(int tutorialIndex, const std::vector<Ref<Node>>& elements);
    void OnUpdateStateEnhanceTutorial(const std::vector<bool>& states);
    void OnUpdateStateDungeonTutorial(const std::vector<bool>& states);
    void OnUpdateTimeEnhanceTutorial(float seconds) { m_durationEnhance = seconds; }
    void OnWaitSummonTutorial(bool wait) { m_waitSummon = wait; }
    void OnOpenPopup(PopupType type);
    void OnClosePopup(PopupType type);
    void OnOpenSecondZonePopup(SecondZonePopupType type, bool animated);
    void OnCloseSecondZonePopup(SecondZonePopupType type, bool animated);
    void CheatCompleteMasteryTutorial(const std::string& nodeName);

    void EnhanceGuidance(const TutorialData& entry, QuestTutorialType type, Node& target, bool done);
    void CompleteEntry(const TutorialData& entry);
    void Start(Lead lead, int step, double seconds);

    Routine CheckTutStart();
    Routine IDelayAction(double seconds, std::function<void()> action);
    Routine IAutoClickComplete(Ref<Node> button, float seconds);
    Routine ITutorialQuest();
    void TakeDownQuestPointer();
    // The entry's (isBlackMask, keyTutorialId); a play mode's (isBlackMask, type id, keyTutorialId); a sub-tutorial's
    // (true, type id, quest id).
    using Entry = std::pair<bool, std::string>;
    using ModeEntry = std::tuple<bool, std::string, std::string>;
    using SubEntry = std::tuple<bool, std::string, int>;
    Lead LeadOf(Guide guide, const Entry& entry, const TargetList* targets) const;
    Routine IStepSummonGear(double seconds, int step, bool summoned, Entry entry);
    Routine IStepSummonSkill(double seconds, int step, bool summoned, Entry entry);
    Routine IStepSummonCompanion(double seconds, int step, bool summoned, Entry entry);
    Routine IStepPlayMode(double seconds, int step, ModeEntry entry, const TargetList* targets);
    Routine IStepUseMaterialMode(double seconds, int step, Entry entry, const TargetList* targets);
    Routine IStepMiniCard(double seconds, int step, Entry entry, const TargetList* targets);
    Routine IStepResearch(double seconds, int step, SubEntry entry, const TargetList* targets);
    Routine IStepMastery(double seconds, int step, SubEntry entry, const TargetList* targets);
    Routine IUnlockSlotCompanion(double seconds, Entry entry, Ref<Node> slot);
    Routine IUnlockSlotSkill(double seconds, Entry entry, Ref<Node> slot);
    // The steps that all click-driven routines share.
    Routine IStep(Lead lead, int step, double seconds);
    Routine IUnlockSlot(double seconds, Entry entry, Ref<Node> slot, bool companion);
    Routine IMasteryPressed();

    void OnStepClicked(const Lead& lead, int step);
    int NextStep(const Lead& lead, int step) const;
    int LastStep(Guide guide) const;
    void EndLead(const Lead& lead);
    static void DebugLog(const std::string& text);

    // Layout.
    // A spotlight widget that places its window and fades its own veil in, so there is no "mask/Image" image
    // (`m_imageBlackMask`) or fade colours (`m_startColor`, `m_endColor`) here.
    Ref<Spotlight> m_blackMask;
    Ref<Node> m_blockInput;
    Ref<GuideHand> m_handTutorial;
    Ref<Node> m_outlineZoneClick;
    // Registered by the main-stat list, all its rows at once.
    std::vector<Ref<Node>> m_buttonReferenceEnhances;
    TargetList m_buttonReferenceSummonGears, m_buttonReferenceSummonSkills, m_buttonReferenceSummonCompanions;
    TargetList m_buttonReferenceBossRush, m_buttonReferenceGoldRush, m_buttonReferenceVillageRaid,
        m_buttonReferenceBullDemonKing;
    TargetList m_buttonReferenceTrait, m_buttonReferenceRelic, m_buttonReferenceMiniCard;
    TargetList m_buttonReferenceResearch, m_buttonReferenceMastery;
    std::vector<std::string> m_buttonSlotCompanion, m_buttonSlotSkill;
    // Registered by the quest HUD.
    Ref<Node> m_buttonClaimQuest;

    bool m_hasShowHand = false;
    bool m_snapScroll = false;
    // The upgrade tutorial whose row the list last brought into sight for its bare hand: once for each, so that a
    // player who scrolls the row away again is not pulled back.
    std::string m_snappedForHand;
    bool m_waitSummon = false;
    bool m_activated = false;
    std::vector<bool> m_stateButtonEnhances;
    std::vector<bool> m_stateButtonDungeons;
    bool m_dungeonsReported = false;
    bool m_closePopup = true;
    bool m_closeSecondZonePopup = true;
    PopupType m_currentPopup = PopupType::CharacterEquipment;
    SecondZonePopupType m_currentSecondZonePopup = SecondZonePopupType::Blessing;
    RoutineHandle m_maskRotinue;
    RoutineHandle m_questRoutine;
    // The claim-quest pointer now up (0: none); its press answers only while its number is current: the turn-in keeps
    // the press's action after the pointer is taken down, and would else complete the entry and take down the veil,
    // the hand and the pause of whatever holds the screen by then.
    int m_questPointer = 0;
    int m_questPointerCount = 0;
    Ref<Node> m_questPointerButton;
    RoutineHandle m_autoClick;
    Ref<Node> m_hookedButton;
    float m_durationEnhance = 0;
    std::function<void()> m_cbCompleteTutorialMastery;
    std::map<TutorialUIType, TargetList*> m_referenceTransformPairs;
    std::map<TutorialUIType, int> m_referencePairs;
};
