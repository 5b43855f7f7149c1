#include "quests/tutorial/views/tutorial_view.h"

#include <algorithm>

#include "battle/field/cutscene_player.h"
#include "castle/research/research.h"
#include "castle/research/research_model.h"
#include "companions/companion_config.h"
#include "companions/companion_model.h"
#include "core/config_loader.h"
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "engine/base/log.h"
#include "engine/render/canvas.h"
#include "engine/time/time.h"
#include "engine/ui/guide.h"
#include "engine/ui/layout_group.h"
#include "equipment/items/skill_config.h"
#include "equipment/line_up/views/line_up_slot.h"
#include "equipment/main_stats/views/main_upgrade_item.h"
#include "heroes/mastery/mastery_controller.h"
#include "heroes/mastery/mastery_model.h"
#include "heroes/roster/character_model.h"
#include "heroes/traits/trait_model.h"
#include "modes/core/mode_model.h"
#include "quests/main/quest_model.h"
#include "quests/tutorial/tutorial_model.h"
#include "quests/tutorial/tutorial_tap.h"
#include "relics/relics/relic_model.h"
#include "services/remote_config.h"
#include "services/tracking_bridge.h"

REGISTER_COMPONENT(TutorialView);

namespace {

constexpr double FIRST_STEP_SUMMON = 0.5;
constexpr double FIRST_STEP = 0.3;
constexpr double STEP_DELAY = 0.3;
constexpr double STEP_DELAY_MINI_CARD = 0.5;
constexpr double FIRST_CHECK = 0.05;
constexpr double UNLOCK_OPEN_WAIT = 0.5;
constexpr double UNLOCK_MASK_WAIT = 0.25;
constexpr double UNLOCK_ANIMATION_WAIT = 2;
constexpr int PLAY_MODE_FIRST = static_cast<int>(QuestTutorialType::BossRush);

bool IsSummon(TutorialView::Guide guide) {
    using Guide = TutorialView::Guide;
    return guide == Guide::SummonGear || guide == Guide::SummonSkill || guide == Guide::SummonCompanion;
}

void CompleteSubEntry(const std::string& typeId, int questId) {
    GameController::UpdateSubTutorialCompleted(typeId, questId, {true, true});
}

}  // namespace

// Steps are numbered from 0, and an ended routine asks for none.
Node* TutorialView::TargetList::At(int index) const {
    // A target that its screen registered wins; an index past the registered ones would read past their end.
    if (index < std::ssize(registered) && Present(registered[index])) return registered[index].get();
    // Past the editor's list there is no target, and reading on would run past its end; an empty or "-" place names
    // none to look for.
    if (index >= std::ssize(anchors) || anchors[index].empty() || anchors[index] == "-") return nullptr;
    return Anchor::Find(anchors[index]);
}

void TutorialView::Bind(Binder& bind) {
    BIND(m_blackMask, m_blockInput, m_handTutorial, m_outlineZoneClick);
    bind.Field("m_buttonReferenceSummonGears", m_buttonReferenceSummonGears.anchors);
    bind.Field("m_buttonReferenceSummonSkills", m_buttonReferenceSummonSkills.anchors);
    bind.Field("m_buttonReferenceSummonCompanions", m_buttonReferenceSummonCompanions.anchors);
    bind.Field("m_buttonReferenceBossRush", m_buttonReferenceBossRush.anchors);
    bind.Field("m_buttonReferenceGoldRush", m_buttonReferenceGoldRush.anchors);
    bind.Field("m_buttonReferenceVillageRaid", m_buttonReferenceVillageRaid.anchors);
    bind.Field("m_buttonReferenceBullDemonKing", m_buttonReferenceBullDemonKing.anchors);
    bind.Field("m_buttonReferenceTrait", m_buttonReferenceTrait.anchors);
    bind.Field("m_buttonReferenceRelic", m_buttonReferenceRelic.anchors);
    bind.Field("m_buttonReferenceMiniCard", m_buttonReferenceMiniCard.anchors);
    bind.Field("m_buttonReferenceResearch", m_buttonReferenceResearch.anchors);
    bind.Field("m_buttonReferenceMastery", m_buttonReferenceMastery.anchors);
    BIND(m_buttonSlotCompanion, m_buttonSlotSkill);
}

void TutorialView::OnCreate() {
    m_outlineZoneClick->SetActive(RemoteConfig::showOutlineMaskTut);

    using T = TutorialUIType;
    const std::vector<std::tuple<T, TargetList*, int>> table{
        {T::SummonGear, &m_buttonReferenceSummonGears, 5},
        {T::SummonGearHelm, &m_buttonReferenceSummonGears, 9},
        {T::SummonSkill, &m_buttonReferenceSummonSkills, 5},
        {T::SummonCompanion, &m_buttonReferenceSummonCompanions, 4},
        {T::BossRush, &m_buttonReferenceBossRush, 1},
        {T::PlayBossRush, &m_buttonReferenceBossRush, 2},
        {T::GoldRush, &m_buttonReferenceGoldRush, 1},
        {T::PlayGoldRush, &m_buttonReferenceGoldRush, 2},
        {T::VillageRaid, &m_buttonReferenceVillageRaid, 1},
        {T::PlayVillageRaid, &m_buttonReferenceVillageRaid, 2},
        {T::BullDemonKing, &m_buttonReferenceBullDemonKing, 1},
        {T::PlayBullDemonKing, &m_buttonReferenceBullDemonKing, 2},
        {T::PlayCard, &m_buttonReferenceMiniCard, 2},
        {T::ResearchBackMiniCard, &m_buttonReferenceResearch, 2},
        {T::EnhanceResearch, &m_buttonReferenceResearch, 4},
        {T::MasteryBackResearch, &m_buttonReferenceMastery, 0},
        {T::MasteryBackMiniCard, &m_buttonReferenceMastery, 1},
        {T::SelectCharacter, &m_buttonReferenceMastery, 4},
    };
    for (const auto& [type, list, index] : table) {
        m_referenceTransformPairs[type] = list;
        m_referencePairs[type] = index;
    }

    Listen(GameController::completeTutorialEvent, &TutorialView::OnCompleteTutorial);
    Listen(GameController::updateReferenceTutorialEvent, &TutorialView::OnUpdateReferenceTutorial);
    Listen(GameController::updateStateEnhanceTutorialEvent, &TutorialView::OnUpdateStateEnhanceTutorial);
    Listen(GameController::updateStateDungeonTutorialEvent, &TutorialView::OnUpdateStateDungeonTutorial);
    Listen(GameController::updateTimeEnhanceTutorialEvent, &TutorialView::OnUpdateTimeEnhanceTutorial);
    Listen(GameController::waitSummonTutorialEvent, &TutorialView::OnWaitSummonTutorial);
    Listen(GameController::openPopopEvent, &TutorialView::OnOpenPopup);
    Listen(GameController::closePopupEvent, &TutorialView::OnClosePopup);
    Listen(GameController::openSecondZonePopupEvent, &TutorialView::OnOpenSecondZonePopup);
    Listen(GameController::closeSecondZonePopupEvent, &TutorialView::OnCloseSecondZonePopup);
    Listen(MasteryController::onUpgradeCommonNodeEvent, &TutorialView::CheatCompleteMasteryTutorial);
}

void TutorialView::OnEnable() {
    if (std::exchange(m_activated, true)) return;
    Listen(GameController::showTutorialEvent, &TutorialView::OnTutorial);
    Listen(GameController::showSubTutorialEvent, &TutorialView::OnSubTutorial);
    StartRoutine(CheckTutStart());
}

Routine TutorialView::CheckTutStart() {
    co_await Seconds(FIRST_CHECK);
    GameController::ShowTutorial();
}

// The overlay.

void TutorialView::ShowBlackMask(Node& target, bool active) {
    if (!active) return HideBlackMask();
    m_blackMask->fade = DURATION_FADE;
    m_blackMask->Show(target);
    ShowHandTutorial(target, true);
    ShowBlockInput(true);
}

void TutorialView::HideBlackMask() {
    m_blackMask->Hide();
}

void TutorialView::ShowHandTutorial(Node& target, bool active) {
    if (active) {
        m_handTutorial->PointAt(target);
    } else {
        m_handTutorial->Rest();
    }
}

// The bare hand at the turn-in points down at it from over the battle: it is drawn over the whole main screen, and
// steps aside whenever a popup comes. At the turn-in's own order the battle's coins and numbers would cover it.
void TutorialView::ShowQuestHand(Node& button) {
    ShowHandTutorial(button, true);
    m_handTutorial->DrawAtLeast(SORTING_ORDER);
}

void TutorialView::HideHand() {
    m_handTutorial->Rest();
}

void TutorialView::ShowBlockInput(bool active) {
    m_blockInput->SetActive(active);
}

// On every way here each step's own press has taken its veil, hand and hook down already; they are cleared again
// only so that a routine that ends early can never leave one of them up.
void TutorialView::ResumeMain() {
    ShowBlockInput(false);
    HideBlackMask();
    HideHand();
    if (m_hookedButton) {
        TapHook::Detach(*m_hookedButton);
        Lift::Lower(*m_hookedButton);
        m_hookedButton = nullptr;
    }
    m_autoClick.Stop();
    GameController::UpdateBattleSpeed(GameConstant::DEFAULT_BATTLE_SPEED);
    m_hasShowHand = false;
    TutorialModel::hasTutorial = false;
}

void TutorialView::UpdateUITutorial(const TutorialData& entry) {
    m_hasShowHand = true;
    if (entry.isBlackMask && entry.isPause) {
        ShowBlockInput(true);
        GameController::UpdateBattleSpeed(GameConstant::PAUSE_BATTLE_SPEED);
        TutorialModel::hasTutorial = true;
    }
}

void TutorialView::UpdateUISubTutorial(bool constraint) {
    m_hasShowHand = true;
    if (!constraint) {
        ShowBlockInput(true);
        GameController::UpdateBattleSpeed(GameConstant::PAUSE_BATTLE_SPEED);
        TutorialModel::hasTutorial = true;
    }
}

void TutorialView::SetupComponentButton(Node& button, std::function<void()> action, bool forceComplete) {
    m_hookedButton = &button;
    TapHook::Attach(button,
                    [this, view = Ref<TutorialView>(this), button = Ref<Node>(&button), action = std::move(action)] {
                        // A press that comes after the view is gone would touch its freed veil and hand.
                        if (!view) return;
                        m_autoClick.Stop();
                        HideBlackMask();
                        HideHand();
                        ShowBlockInput(false);
                        // Back under the screens once pressed: left raised, it would stand over every popup that
                        // opens after it. The button's own action, heard first, may have taken it away, and unhooking
                        // or lowering a freed button would crash. The hook, which both receives the press and
                        // triggers on it, comes off first, then the lift that stands for the button's own canvas.
                        if (button) {
                            TapHook::Detach(*button);
                            Lift::Lower(*button);
                        }
                        m_hookedButton = nullptr;
                        action();
                    });
    if (forceComplete && RemoteConfig::timeWaitCloseTutSummon > 0) {
        m_autoClick = StartRoutine(IAutoClickComplete(&button, RemoteConfig::timeWaitCloseTutSummon));
    }
}

Routine TutorialView::IAutoClickComplete(Ref<Node> button, float seconds) {
    co_await Seconds(seconds);
    // A popup torn down meanwhile takes its close button with it: pressing that would reach a freed widget.
    if (Present(button)) SyntheticClick(*button);
}

Routine TutorialView::IDelayAction(double seconds, std::function<void()> action) {
    co_await Seconds(seconds);
    action();
}

bool TutorialView::HasTutorial(const TutorialData& entry) {
    if (TutorialModel::GetStatsTutorial(entry.keyTutorialId).second) return false;
    if (entry.conditionType == UnlockConditionType::QuestCompleted) {
        return QuestModel::totalQuestCompleted() == entry.questId;
    }
    return MainModel::highestStage() >= entry.difficulty;
}

bool TutorialView::isReturnTutorialMode() const {
    const bool blocking = m_currentPopup == PopupType::CharacterEquipment || m_currentPopup == PopupType::Summon ||
                          m_currentPopup == PopupType::Companion || m_currentPopup == PopupType::MagicItem;
    return blocking && !m_closePopup;
}

void TutorialView::DebugLog([[maybe_unused]] const std::string& text) {
#ifndef NDEBUG
    Log::Info("[DEBUG] Time {0} - {1}", Time::now(), text);
#endif
}

void TutorialView::CompleteEntry(const TutorialData& entry) {
    GameController::UpdateTutorialCompleted(entry.keyTutorialId, {true, true});
}

// What screens tell.

void TutorialView::OnUpdateReferenceTutorial(int tutorialIndex, const std::vector<Ref<Node>>& elements) {
    const auto type = static_cast<TutorialUIType>(tutorialIndex);
    if (type == TutorialUIType::Enhance) {
        m_buttonReferenceEnhances = elements;
        return;
    }
    if (elements.empty() || !Present(elements.front())) return;
    if (type == TutorialUIType::CompleteQuest) {
        m_buttonClaimQuest = elements.front();
        return;
    }
    const auto list = m_referenceTransformPairs.find(type);
    const auto index = m_referencePairs.find(type);
    if (list == m_referenceTransformPairs.end() || index == m_referencePairs.end()) return;
    std::vector<Ref<Node>>& registered = list->second->registered;
    // The registered places grow as screens name them: a write past the list's end would run over its memory.
    if (std::ssize(registered) <= index->second) registered.resize(index->second + 1);
    registered[index->second] = elements.front();
}

// Kept from one mode tutorial to the next: the mode list reports its cards as it opens, two frames later once laid
// out, on each scroll, and as all out of view when it closes, and a mode tutorial only reads them once the list is
// open again. So a later tutorial finds this opening's cards, never those of an earlier one.
void TutorialView::OnUpdateStateDungeonTutorial(const std::vector<bool>& states) {
    m_stateButtonDungeons = states;
    m_dungeonsReported = true;
}

void TutorialView::OnOpenPopup(PopupType type) {
    m_currentPopup = type;
    m_closePopup = false;
}

// A row that scrolls out of sight takes the bare hand with it, and one that comes into sight has the guidance looked
// at again, which points at it when it is the one: kept on a row scrolled under the bottom bar, the hand would stand
// over the bar or the row above.
void TutorialView::OnUpdateStateEnhanceTutorial(const std::vector<bool>& states) {
    const std::vector<bool> before = std::exchange(m_stateButtonEnhances, states);
    // A step on screen owns the hand, which hiding here would take off its widget; and a view not active yet, which its
    // re-checks do not reach yet, starts nothing: its routines do not begin on an inactive node, so a tutorial begun
    // then would hold the battle paused with no step ever shown.
    if (m_hasShowHand || !m_activated) return;
    bool cameIntoSight = false;
    for (size_t i = 0; i < states.size() && i < m_buttonReferenceEnhances.size(); ++i) {
        const bool pointed =
            m_handTutorial->node().active() && m_buttonReferenceEnhances[i] == m_handTutorial->target();
        if (!states[i] && pointed) HideHand();
        cameIntoSight = cameIntoSight || (states[i] && (i >= before.size() || !before[i]));
    }
    if (cameIntoSight) OnTutorial();
}

void TutorialView::OnClosePopup(PopupType) {
    m_closePopup = true;
}

void TutorialView::OnOpenSecondZonePopup(SecondZonePopupType type, bool) {
    m_currentSecondZonePopup = type;
    m_closeSecondZonePopup = false;
}

void TutorialView::OnCloseSecondZonePopup(SecondZonePopupType, bool) {
    m_closeSecondZonePopup = true;
}

void TutorialView::CheatCompleteMasteryTutorial(const std::string&) {
    if (!m_cbCompleteTutorialMastery) return;
    HideBlackMask();
    HideHand();
    ShowBlockInput(false);
    DebugLog("Tutorial mastery completed!!!");
    m_cbCompleteTutorialMastery();
    m_cbCompleteTutorialMastery = nullptr;
}

// The dispatchers.

void TutorialView::OnTutorial() {
    if (MainModel::currentPlayMode != PlayMode::Normal) return;
    if (MainModel::hasCustomZonePopupDisplayed || MainModel::hasIAPSuggestionDisplayed) return;
    const TutorialData* entryPointer = TutorialModel::GetCurrentTutorialIgnoreCompleteQuest();
    if (!entryPointer) return;
    const TutorialData entry = *entryPointer;
    const TutorialType* type = TutorialModel::GetTutorialType(entry.tutorialId);
    if (!type || !HasTutorial(entry) || m_hasShowHand) return;

    const QuestTutorialType questType = type->questType;
    const int kind = static_cast<int>(questType);
    if (MainModel::hasPopupDisplayed()) {
        const bool modeKind = kind >= PLAY_MODE_FIRST && kind <= static_cast<int>(QuestTutorialType::MiniCard);
        if (MainModel::hasSecondZonePopupDisplayed || !modeKind) return;
    }
    const bool done = TutorialModel::GetStatsTutorial(entry.keyTutorialId).first;
    Lead lead{.mask = entry.isBlackMask,
              .key = entry.keyTutorialId,
              .typeId = entry.tutorialId,
              .questId = entry.questId,
              .summoned = done,
              .questType = questType};
    const auto gems = [] { return MainModel::totalGem() >= GEM_SUMMON_BIG; };

    using Q = QuestTutorialType;
    switch (questType) {
        case Q::EnhanceAtk:
        case Q::EnhanceHp:
        case Q::EnhanceHpRecovery:
        case Q::EnhanceAtkSpeed:
        case Q::EnhanceCritChance:
        case Q::EnhanceCritDamage:
        case Q::EnhanceDoubleShot:
        case Q::EnhanceTripleShot: {
            if (m_buttonReferenceEnhances.empty() || m_stateButtonEnhances.empty()) return;
            // The list registers all its rows, ATK to triple shot first, and reports a state for each of them.
            Node* target = m_buttonReferenceEnhances.at(kind).get();
            if (!Present(target) || !target->parent() || !target->parent()->Get<MainUpgradeItem>()) return;
            return EnhanceGuidance(entry, questType, *target, done);
        }
        case Q::SummonGear:
        case Q::SummonSkill:
        case Q::SummonCompanion: {
            if (!done && !gems()) return;
            const bool reached = questType == Q::SummonGear
                                     ? MainModel::HasWeaponEqiupped() && MainModel::HasArmorEqiupped()
                                 : questType == Q::SummonSkill ? MainModel::HasSkillEquipped()
                                                               : CompanionModel::HasCompanionEquipped();
            if (reached) return CompleteEntry(entry);
            UpdateUITutorial(entry);
            lead.guide = questType == Q::SummonGear    ? Guide::SummonGear
                         : questType == Q::SummonSkill ? Guide::SummonSkill
                                                       : Guide::SummonCompanion;
            lead.targets = questType == Q::SummonGear    ? &m_buttonReferenceSummonGears
                           : questType == Q::SummonSkill ? &m_buttonReferenceSummonSkills
                                                         : &m_buttonReferenceSummonCompanions;
            DebugLog(questType == Q::SummonGear    ? "Tutorial summon gear!!!"
                     : questType == Q::SummonSkill ? "Tutorial summon skill!!!"
                                                   : "Tutorial summon companion!!!");
            return Start(lead, 0, FIRST_STEP_SUMMON);
        }
        case Q::BossRush:
        case Q::GoldRush:
        case Q::VillageRaid:
        case Q::BullDemonKing: {
            // The four mode tutorials come in the play modes' own order, boss rush to the dwarven king.
            static_assert(static_cast<int>(QuestTutorialType::BullDemonKing) - PLAY_MODE_FIRST + 1 ==
                          static_cast<int>(PlayMode::DwarvenKing));
            const auto mode = static_cast<PlayMode>(kind - PLAY_MODE_FIRST + 1);
            if (ModeModel::modeTickets().Get(mode) < 1 || isReturnTutorialMode()) return;
            UpdateUITutorial(entry);
            static const char* const LOGS[] = {"Tutorial boss rush!!!", "Tutorial gold rush!!!",
                                               "Tutorial Village Raid!!!", "Tutorial Bull Demon King!!!"};
            DebugLog(LOGS[kind - PLAY_MODE_FIRST]);
            TargetList* lists[] = {&m_buttonReferenceBossRush, &m_buttonReferenceGoldRush,
                                   &m_buttonReferenceVillageRaid, &m_buttonReferenceBullDemonKing};
            lead.guide = Guide::PlayMode;
            lead.targets = lists[kind - PLAY_MODE_FIRST];
            const bool listOpen = m_currentPopup == PopupType::ModeSelection && !m_closePopup;
            return Start(lead, listOpen ? 1 : 0, FIRST_STEP);
        }
        case Q::Trait:
        case Q::Relic: {
            const bool trait = questType == Q::Trait;
            if (MainModel::GetResource(trait ? ResourceType::TraitPoint : ResourceType::Fork) < (trait ? 5 : 10))
                return;
            if (isReturnTutorialMode()) return;
            const bool reached =
                trait ? !TraitModel::currentTraits().front().empty() : !RelicModel::collections().empty();
            if (reached) return CompleteEntry(entry);
            UpdateUITutorial(entry);
            DebugLog(trait ? "Tutorial Trait!!!" : "Tutorial Relic!!!");
            lead.guide = Guide::UseMaterial;
            lead.targets = trait ? &m_buttonReferenceTrait : &m_buttonReferenceRelic;
            return Start(lead, 0, FIRST_STEP);
        }
        case Q::MiniCard:
            UpdateUITutorial(entry);
            DebugLog("Tutorial Mini Card!!!");
            lead.guide = Guide::MiniCard;
            lead.targets = &m_buttonReferenceMiniCard;
            return Start(lead, 0, FIRST_STEP_SUMMON);
        case Q::UnlockCompanion:
        case Q::UnlockSkill: {
            const bool companion = questType == Q::UnlockCompanion;
            Node* slot = companion ? GetUnlockSlotCompanion(entry) : GetUnlockSlotSkill(entry);
            if (!slot) return;
            UpdateUITutorial(entry);
            DebugLog(companion ? "Tutorial Unlock Companion!!!" : "Tutorial Unlock Skill!!!");
            const Entry unlock{entry.isBlackMask, entry.keyTutorialId};
            StartRoutine(companion ? IUnlockSlotCompanion(FIRST_STEP, unlock, slot)
                                   : IUnlockSlotSkill(FIRST_STEP, unlock, slot));
            return;
        }
        case Q::CompleteQuest:
        case Q::Research:
        case Q::Mastery: return;
    }
}

void TutorialView::EnhanceGuidance(const TutorialData& entry, QuestTutorialType type, Node& target, bool done) {
    const MainUpgradeItem* row = target.parent()->Get<MainUpgradeItem>();
    if (!row->hasEnoughMoney()) return HideHand();
    // The eight enhance kinds are numbered as the main-stat list's first eight rows, ATK to triple shot.
    const int index = static_cast<int>(type);
    if (!done && !m_snapScroll) {
        m_snapScroll = true;
        m_snappedForHand = entry.keyTutorialId;
        GameController::SnapElementEnhance(index, false);
    }
    const bool inView = m_stateButtonEnhances.at(index);
    // The bare hand points only at a row in sight: one scrolled under the bottom bar would have it over the row above.
    // So the list brings the row into sight first, and the row's coming into sight shows the hand.
    if (done || !entry.isBlackMask) {
        if (inView) return ShowHandTutorial(target, true);
        HideHand();
        if (m_snappedForHand != entry.keyTutorialId) {
            m_snappedForHand = entry.keyTutorialId;
            GameController::SnapElementEnhance(index, false);
        }
        return;
    }

    DebugLog("Tutorial enhance!!!");
    m_hasShowHand = true;
    const int targetId = TutorialTap::InstanceId(target);
    if (entry.isPause) {
        ShowBlockInput(true);
        GameController::UpdateBattleSpeed(GameConstant::PAUSE_BATTLE_SPEED);
        TutorialModel::hasTutorial = true;
    }
    const double delay = inView ? 0 : m_durationEnhance;
    m_maskRotinue.Stop();
    const std::string key = entry.keyTutorialId;
    const Ref<Node> button = &target;
    m_maskRotinue = StartRoutine(IDelayAction(delay, [this, key, button, targetId] {
        // A row gone during the wait has nothing to light: the battle and the taps are given back, or the pause and
        // the shield would stay with no way out.
        if (!Present(button)) return ResumeMain();
        // Raised, the row's button draws and takes taps at its new order from the next frame on: there are no canvases
        // to refresh after it.
        Lift::Raise(*button, SORTING_ORDER);
        GameController::AddActionButtonTutorial(
            targetId, Guard([this, key, button] {
                GameController::UpdateBattleSpeed(GameConstant::DEFAULT_BATTLE_SPEED);
                TutorialModel::hasTutorial = false;
                HideBlackMask();
                HideHand();
                ShowBlockInput(false);
                Lift::Lower(*button);
                m_hasShowHand = false;
                GameController::UpdateTutorialCompleted(key, {true, false});
            }));
        ShowBlackMask(*button, true);
    }));
}

// A slot's threshold is held against the entry's value of the entry's own kind of rule: held against both, an unset
// difficulty of 0 would match a slot open from the start and complete the entry for the wrong slot. The slots are
// those of the companion and hero popups, which the game scene holds from its start.
Node* TutorialView::GetUnlockSlotCompanion(const TutorialData& entry) {
    const int threshold = entry.conditionType == UnlockConditionType::QuestCompleted ? entry.questId : entry.difficulty;
    Node* found = nullptr;
    for (const std::string& anchor : m_buttonSlotCompanion) {
        Node* slot = Anchor::Find(anchor);
        const int index = slot->siblingIndex();
        const SlotUnlockConfig& rule = CompanionModel::config->GetCompanionSlotUnlockConfig(index);
        if (rule.conditionType != entry.conditionType || rule.unlockCondition != threshold) continue;
        if (CompanionModel::IsSlotAvailable(index)) found = slot;
        break;
    }
    if (!found) CompleteEntry(entry);
    return found;
}

Node* TutorialView::GetUnlockSlotSkill(const TutorialData& entry) {
    const int threshold = entry.conditionType == UnlockConditionType::QuestCompleted ? entry.questId : entry.difficulty;
    for (const std::string& anchor : m_buttonSlotSkill) {
        Node* slot = Anchor::Find(anchor);
        const int index = slot->siblingIndex();
        const SlotUnlockConfig& rule = ConfigLoader::instance().skillConfig->GetSkillSlotUnlockConfig(index);
        if (rule.conditionType != entry.conditionType || rule.unlockCondition != threshold) continue;
        return MainModel::IsSkillSlotAvailable(index) ? slot : nullptr;
    }
    return nullptr;
}

void TutorialView::OnSubTutorial() {
    const std::vector<const SubTutorialData*> due = TutorialModel::GetAllCurrentSubTutorials();
    if (due.empty() || MainModel::hasCustomZonePopupDisplayed || MainModel::hasIAPSuggestionDisplayed) return;
    if (m_hasShowHand) return;

    for (const SubTutorialData* pointer : due) {
        const SubTutorialData sub = *pointer;
        const TutorialModel::Flags flags =
            TutorialModel::GetStatsSubTutorial(sub.subTutorialId, sub.unlockTutorialMainId);
        const TutorialType* type = TutorialModel::GetTutorialType(sub.subTutorialId);
        if (!type) continue;
        Lead lead{.mask = true,
                  .key = {},
                  .typeId = sub.subTutorialId,
                  .questId = sub.unlockTutorialMainId,
                  .questType = type->questType};

        if (type->questType == QuestTutorialType::Research) {
            // The research table begins with its root: it is refused as it loads otherwise.
            const ResearchNode* root = ResearchModel::config->GetRootNode();
            const bool untouched =
                ResearchModel::enhancingNodeName().empty() && ResearchModel::GetNodeLevel(root->name) == -1;
            if (!untouched) {
                CompleteSubEntry(sub.subTutorialId, sub.unlockTutorialMainId);
                continue;
            }
            if (MainModel::GetResource(ResourceType::MineCube) < ResearchModel::GetCostEnhanceRootNode()) continue;
            if (m_closePopup && m_closeSecondZonePopup) continue;
            if (m_currentSecondZonePopup != SecondZonePopupType::CastleCard) continue;
            // A routine started for an earlier entry of this pass holds the hand: a second would drive the same hand
            // and veil over the same screen at once.
            if (m_hasShowHand) continue;
            TutorialModel::hasTutorial = true;
            UpdateUISubTutorial(flags.first);
            int step = 1;
            if (m_currentPopup == PopupType::Castle) {
                step = m_closeSecondZonePopup ? 3 : 2;
            } else if (m_currentPopup != PopupType::CharacterEquipment) {
                step = 2;
            }
            DebugLog("Tutorial Research!!!");
            lead.guide = Guide::Research;
            lead.targets = &m_buttonReferenceResearch;
            Start(lead, step, FIRST_STEP);
        } else if (type->questType == QuestTutorialType::Mastery) {
            if (MainModel::GetResource(ResourceType::EXPShard) < 1 || m_closeSecondZonePopup) continue;
            const bool fromCards = m_currentSecondZonePopup == SecondZonePopupType::CastleCard;
            if (!fromCards && m_currentSecondZonePopup != SecondZonePopupType::Research) continue;
            if (CharacterModel::HasUpgradedCharacter()) {
                CompleteSubEntry(sub.subTutorialId, sub.unlockTutorialMainId);
                continue;
            }
            // A research routine started earlier in this walk holds the hand: a mastery one started too would drive
            // the same hand and mask from the card board at once.
            if (m_hasShowHand) continue;
            UpdateUISubTutorial(flags.first);
            DebugLog("Tutorial mastery!!!");
            lead.guide = Guide::Mastery;
            lead.targets = &m_buttonReferenceMastery;
            Start(lead, fromCards ? 1 : 0, FIRST_STEP);
        }
    }
}

void TutorialView::OnCompleteTutorial() {
    // A pointer that is up already leads to the turn-in, and its routine keeps watch over it: stopped for a new one
    // that stops at once on the hand it finds shown, it would leave the veil, the pause and the dead back key up for
    // good once the button went away, and the bare hand standing over every popup that comes.
    if (m_questPointer != 0) return;
    m_questRoutine.Stop();
    m_questRoutine = StartRoutine(ITutorialQuest());
}

void TutorialView::TakeDownQuestPointer() {
    m_questPointer = 0;
    // A turn-in button gone with its screen has nothing left to lower, and going through its handle would throw.
    if (m_questPointerButton) Lift::Lower(*m_questPointerButton);
    m_questPointerButton = nullptr;
    HideBlackMask();
    HideHand();
    ShowBlockInput(false);
    if (MainModel::battleSpeed == GameConstant::PAUSE_BATTLE_SPEED)
        GameController::UpdateBattleSpeed(GameConstant::DEFAULT_BATTLE_SPEED);
    TutorialModel::hasTutorial = false;
    m_hasShowHand = false;
}

Routine TutorialView::ITutorialQuest() {
    // A start after a kill with the first quest fulfilled plays the intro again: the pointer waits for it, so that it
    // neither covers the intro's skip nor loses its pause when the intro gives the battle back.
    co_await Until([] { return !MainModel::hasSecondZonePopupDisplayed && !CutsceneController::playing; });
    const TutorialData* pointer = TutorialModel::GetCurrentTutorial();
    if (!pointer || m_hasShowHand || pointer->conditionType != UnlockConditionType::QuestCompleted) co_return;
    const TutorialData entry = *pointer;
    if (!HasTutorial(entry) || !Present(m_buttonClaimQuest)) co_return;
    if (TutorialModel::GetStatsTutorial(entry.keyTutorialId).second) co_return;

    DebugLog("Tutorial complete tutorial!!!");
    m_hasShowHand = true;
    const int run = ++m_questPointerCount;
    m_questPointer = run;
    const Ref<Node> button = m_buttonClaimQuest;
    m_questPointerButton = button;
    GameController::AddActionButtonTutorial(
        TutorialTap::InstanceId(*button), Guard([this, entry, button, run] {
            // A press hook left by a pointer since taken down or replaced would complete an entry no longer led and
            // take down the pointer that stands now.
            if (m_questPointer != run) return;
            m_questPointer = 0;
            m_questPointerButton = nullptr;
            CompleteEntry(entry);
            if (MainModel::battleSpeed == GameConstant::PAUSE_BATTLE_SPEED)
                GameController::UpdateBattleSpeed(GameConstant::DEFAULT_BATTLE_SPEED);
            TutorialModel::hasTutorial = false;
            Lift::Lower(*button);
            HideBlackMask();
            HideHand();
            ShowBlockInput(false);
            m_hasShowHand = false;
        }));
    // An entry whose type the list lacks is due all the same (the plain selection reads no type), and is led by the
    // bare hand: its type's kind, read through nothing, would crash here.
    const TutorialType* type = TutorialModel::GetTutorialType(entry.tutorialId);
    const bool masked = entry.isBlackMask && type && type->questType == QuestTutorialType::CompleteQuest;
    if (masked) {
        if (entry.isPause) {
            GameController::UpdateBattleSpeed(GameConstant::PAUSE_BATTLE_SPEED);
            TutorialModel::hasTutorial = true;
        }
        Lift::Raise(*button, SORTING_ORDER);
        ShowBlackMask(*button, true);
    } else {
        ShowQuestHand(*button);
        TutorialModel::hasTutorial = true;
    }

    // Until it is pressed, the pointer stays only while there is something to press: a turn-in button that is gone
    // or an entry that is no longer due takes it down for good. The bare hand blocks nothing, so while a popup
    // covers the button it steps aside and the back key works; it comes back when the button is in sight again.
    bool shown = true;
    while (m_questPointer == run) {
        if (!Present(button) || !HasTutorial(entry)) {
            TakeDownQuestPointer();
            co_return;
        }
        if (!masked) {
            const bool covered = MainModel::hasPopupDisplayed() || MainModel::hasCustomZonePopupDisplayed;
            if (covered && shown) {
                HideHand();
                TutorialModel::hasTutorial = false;
            } else if (!covered && !shown) {
                ShowQuestHand(*button);
                TutorialModel::hasTutorial = true;
            }
            shown = !covered;
        }
        co_await NextFrame();
    }
}

// The step routines.

void TutorialView::Start(Lead lead, int step, double seconds) {
    const Entry entry{lead.mask, lead.key};
    switch (lead.guide) {
        case Guide::SummonGear: StartRoutine(IStepSummonGear(seconds, step, lead.summoned, entry)); return;
        case Guide::SummonSkill: StartRoutine(IStepSummonSkill(seconds, step, lead.summoned, entry)); return;
        case Guide::SummonCompanion: StartRoutine(IStepSummonCompanion(seconds, step, lead.summoned, entry)); return;
        case Guide::PlayMode:
            StartRoutine(IStepPlayMode(seconds, step, {lead.mask, lead.typeId, lead.key}, lead.targets));
            return;
        case Guide::UseMaterial: StartRoutine(IStepUseMaterialMode(seconds, step, entry, lead.targets)); return;
        case Guide::MiniCard: StartRoutine(IStepMiniCard(seconds, step, entry, lead.targets)); return;
        case Guide::Research:
            StartRoutine(IStepResearch(seconds, step, {true, lead.typeId, lead.questId}, lead.targets));
            return;
        case Guide::Mastery:
            StartRoutine(IStepMastery(seconds, step, {true, lead.typeId, lead.questId}, lead.targets));
            return;
    }
}

TutorialView::Lead TutorialView::LeadOf(Guide guide, const Entry& entry, const TargetList* targets) const {
    return {.guide = guide, .mask = entry.first, .key = entry.second, .targets = targets};
}

Routine TutorialView::IStepSummonGear(double seconds, int step, bool summoned, Entry entry) {
    Lead lead = LeadOf(Guide::SummonGear, entry, &m_buttonReferenceSummonGears);
    lead.summoned = summoned;
    co_await IStep(lead, step, seconds);
}

Routine TutorialView::IStepSummonSkill(double seconds, int step, bool summoned, Entry entry) {
    Lead lead = LeadOf(Guide::SummonSkill, entry, &m_buttonReferenceSummonSkills);
    lead.summoned = summoned;
    co_await IStep(lead, step, seconds);
}

Routine TutorialView::IStepSummonCompanion(double seconds, int step, bool summoned, Entry entry) {
    Lead lead = LeadOf(Guide::SummonCompanion, entry, &m_buttonReferenceSummonCompanions);
    lead.summoned = summoned;
    co_await IStep(lead, step, seconds);
}

Routine TutorialView::IStepPlayMode(double seconds, int step, ModeEntry entry, const TargetList* targets) {
    Lead lead = LeadOf(Guide::PlayMode, {std::get<0>(entry), std::get<2>(entry)}, targets);
    lead.typeId = std::get<1>(entry);
    // The dispatcher starts this routine only for an entry whose type it has found.
    lead.questType = TutorialModel::GetTutorialType(lead.typeId)->questType;
    co_await IStep(lead, step, seconds);
}

Routine TutorialView::IStepUseMaterialMode(double seconds, int step, Entry entry, const TargetList* targets) {
    co_await IStep(LeadOf(Guide::UseMaterial, entry, targets), step, seconds);
}

Routine TutorialView::IStepMiniCard(double seconds, int step, Entry entry, const TargetList* targets) {
    co_await IStep(LeadOf(Guide::MiniCard, entry, targets), step, seconds);
}

Routine TutorialView::IStepResearch(double seconds, int step, SubEntry entry, const TargetList* targets) {
    Lead lead = LeadOf(Guide::Research, {true, {}}, targets);
    lead.typeId = std::get<1>(entry);
    lead.questId = std::get<2>(entry);
    co_await IStep(lead, step, seconds);
}

Routine TutorialView::IStepMastery(double seconds, int step, SubEntry entry, const TargetList* targets) {
    Lead lead = LeadOf(Guide::Mastery, {true, {}}, targets);
    lead.typeId = std::get<1>(entry);
    lead.questId = std::get<2>(entry);
    co_await IStep(lead, step, seconds);
}

Routine TutorialView::IUnlockSlotCompanion(double seconds, Entry entry, Ref<Node> slot) {
    co_await IUnlockSlot(seconds, entry, slot, true);
}

Routine TutorialView::IUnlockSlotSkill(double seconds, Entry entry, Ref<Node> slot) {
    co_await IUnlockSlot(seconds, entry, slot, false);
}

int TutorialView::LastStep(Guide guide) const {
    switch (guide) {
        case Guide::SummonGear: return static_cast<int>(StepGear::ClosePopupCharacter);
        case Guide::SummonSkill: return static_cast<int>(StepSkill::ClickAuto);
        case Guide::SummonCompanion: return static_cast<int>(StepCompanion::ClosePopupCompanion);
        case Guide::PlayMode: return static_cast<int>(StepPlayMode::ClickEnter);
        case Guide::UseMaterial: return static_cast<int>(StepUseItemMode::ClickUseItem);
        case Guide::MiniCard: return static_cast<int>(StepMiniCard::PlayCard);
        case Guide::Research: return static_cast<int>(StepResearch::ClickEnhance);
        case Guide::Mastery: return static_cast<int>(StepMastery::ClickEnhanceMastery);
    }
    return 0;
}

int TutorialView::NextStep(const Lead& lead, int step) const {
    if (step >= LastStep(lead.guide)) return -1;
    if (lead.guide == Guide::Research && step == static_cast<int>(StepResearch::OpenCastle)) {
        return static_cast<int>(StepResearch::JoinRoom);
    }
    if (lead.guide == Guide::Mastery) {
        if (step == static_cast<int>(StepMastery::BackResearch)) return static_cast<int>(StepMastery::OpenCharacter);
        if (step == static_cast<int>(StepMastery::OpenCharacter)) {
            const MasteryNode* node = MasteryModel::ChooseCurrentNode(MasteryTab::Common);
            const bool affordable = node && node->GetCost() <= MainModel::GetResource(ResourceType::CommonMasteryPoint);
            return static_cast<int>(affordable ? StepMastery::SwitchTab : StepMastery::OpenChangeCharacter);
        }
    }
    return step + 1;
}

Routine TutorialView::IStep(Lead lead, int step, double seconds) {
    co_await Seconds(seconds);
    const Guide guide = lead.guide;
    if (IsSummon(guide)) co_await Until([this] { return !m_waitSummon; });

    // Jumps over what is already done.
    if (IsSummon(guide) && step <= 2 && lead.summoned) {
        Start(lead, 3, 0);
        co_return;
    }
    // A resumed run skips what is already worn. A slot with nothing better to put on is skipped on any run: its
    // panel names no item to pick, and the step would hold the screen waiting for one in vain.
    if (guide == Guide::SummonGear) {
        const bool weapon = MainModel::HasWeaponEqiupped();
        const bool armor = MainModel::HasArmorEqiupped();
        if (step == static_cast<int>(StepGear::OpenPopupEquip) &&
            ((lead.summoned && weapon && !armor) || !MainModel::FindBestUnlockedWeaponAvailable())) {
            Start(lead, static_cast<int>(StepGear::OpenPopupEquipHelm), 0);
            co_return;
        }
        if (step == static_cast<int>(StepGear::OpenPopupEquipHelm) &&
            ((lead.summoned && armor) || !MainModel::FindBestUnlockedArmorAvailable())) {
            Start(lead, static_cast<int>(StepGear::ClosePopupCharacter), 0);
            co_return;
        }
    }
    if (guide == Guide::SummonCompanion) snapScrollSummonEvent.Raise(2);

    if (guide == Guide::PlayMode && step == static_cast<int>(StepPlayMode::SelectDifficulty)) {
        m_durationEnhance = 0;
        co_await Until([this] { return m_dungeonsReported; });
        co_await Seconds(0.3);
        // Held to the dungeons listed: a quest of a kind past them would point at a button that is not there.
        const int last = std::max<int>(0, std::ssize(m_stateButtonDungeons) - 1);
        const int index = std::clamp(static_cast<int>(lead.questType) - PLAY_MODE_FIRST, 0, last);
        GameController::SnapElementDungeon(index, false);
        const bool inView = index < std::ssize(m_stateButtonDungeons) && m_stateButtonDungeons[index];
        if (!inView && m_durationEnhance > 0) co_await Seconds(m_durationEnhance + 0.3);
    }

    // The widgets that screens name late.
    const auto late = [&] {
        switch (guide) {
            case Guide::SummonGear: return step == 5 || step == 9;
            case Guide::SummonSkill: return step == 5;
            case Guide::SummonCompanion: return step == 4;
            case Guide::PlayMode:
            case Guide::UseMaterial:
            case Guide::MiniCard: return step == 1 || step == 2;
            case Guide::Research: return step == 3 || step == 4;
            case Guide::Mastery: return step == 0 || step == 1 || step == 4;
        }
        return false;
    }();
    Ref<Node> target = lead.targets->At(step);
    for (int frame = 0; late && !Present(target) && frame < LATE_TARGET_FRAMES; ++frame) {
        co_await NextFrame();
        target = lead.targets->At(step);
    }
    // A target that is not there, late or not, gives the tutorial up as one that never comes does: a step stopped
    // with nothing to point at would keep the battle paused and every tap shielded for good.
    if (!Present(target)) {
        ResumeMain();
        co_return;
    }

    const bool forceComplete =
        (guide == Guide::SummonGear && step == static_cast<int>(StepGear::ClosePopupCharacter)) ||
        (guide == Guide::SummonCompanion && step == static_cast<int>(StepCompanion::ClosePopupCompanion));
    const bool noHand = (guide == Guide::SummonSkill && step == static_cast<int>(StepSkill::ChooseSlot)) ||
                        (guide == Guide::SummonCompanion && step == static_cast<int>(StepCompanion::ChooseSlot));
    SetupComponentButton(*target, [this, lead, step] { OnStepClicked(lead, step); }, forceComplete);

    if (guide == Guide::Mastery && step == static_cast<int>(StepMastery::ClickEnhanceMastery)) {
        m_cbCompleteTutorialMastery = [this, lead] {
            EndLead(lead);
            CompleteSubEntry(lead.typeId, lead.questId);
        };
    }
    if (guide == Guide::SummonSkill && step == static_cast<int>(StepSkill::ClickAuto)) UiLayout::Flush();
    if (lead.mask) {
        Lift::Raise(*target, SORTING_ORDER);
        ShowBlackMask(*target, true);
        if (noHand) HideHand();
    } else if (!noHand) {
        ShowHandTutorial(*target, true);
    }
}

void TutorialView::OnStepClicked(const Lead& lead, int step) {
    const Guide guide = lead.guide;
    if (IsSummon(guide) && step == 0) GameController::ActiveTutorial(0);

    if (guide == Guide::Mastery && step == static_cast<int>(StepMastery::ClickEnhanceMastery)) {
        // The press may not pay for a level: then the battle and the back key are given back, which would else stay
        // held, paused and dead, with nothing left on screen to press.
        StartRoutine(IMasteryPressed());
        return;
    }
    const int next = NextStep(lead, step);
    if (next >= 0) {
        Start(lead, next, guide == Guide::MiniCard ? STEP_DELAY_MINI_CARD : STEP_DELAY);
        ShowBlockInput(true);
        if (IsSummon(guide) && step == 1 && lead.mask) GameController::UpdateTutorialCompleted(lead.key, {true, false});
    } else {
        EndLead(lead);
        switch (guide) {
            case Guide::SummonGear:
            case Guide::SummonSkill:
            case Guide::SummonCompanion: GameController::CompleteTutorial(); break;
            case Guide::PlayMode:
            case Guide::UseMaterial:
            case Guide::MiniCard:
                if (lead.mask) GameController::UpdateTutorialCompleted(lead.key, {true, true});
                break;
            case Guide::Research: CompleteSubEntry(lead.typeId, lead.questId); break;
            case Guide::Mastery: break;
        }
    }
    if (IsSummon(guide) && TrackingBrige::IsTracking()) {
        const TrackingType tracking = guide == Guide::SummonGear    ? TrackingType::SummonGear
                                      : guide == Guide::SummonSkill ? TrackingType::SummonSkill
                                                                    : TrackingType::SummonCompanion;
        TrackingBrige::ApplyTracking(tracking, false, step + 1);
    }
}

Routine TutorialView::IMasteryPressed() {
    co_await NextFrame();
    if (!m_cbCompleteTutorialMastery) co_return;
    m_cbCompleteTutorialMastery = nullptr;
    ResumeMain();
}

void TutorialView::EndLead(const Lead&) {
    GameController::UpdateBattleSpeed(GameConstant::DEFAULT_BATTLE_SPEED);
    m_hasShowHand = false;
    TutorialModel::hasTutorial = false;
}

Routine TutorialView::IUnlockSlot(double seconds, Entry entry, Ref<Node> slot, bool companion) {
    co_await Seconds(seconds);
    if (companion) {
        GameController::FakePopupClick(PopupType::Companion);
    } else {
        GameController::FakePopupClick(PopupType::CharacterEquipment, std::string("open-panel-skill"));
    }
    co_await Seconds(UNLOCK_OPEN_WAIT);
    // The slot belongs to the popup just opened, which may close meanwhile and take the slot with it: the routine then
    // still ends and saves, rather than raising, veiling or animating a freed widget.
    if (Present(slot)) {
        // Over the veil as a step's target is: the unlock's figure and sparks play under the slot and reach past the
        // window, where the veil would dim them.
        if (entry.first) Lift::Raise(*slot, SORTING_ORDER);
        ShowBlackMask(*slot, entry.first);
        m_handTutorial->HideAt(*slot);
    } else {
        if (!entry.first) HideBlackMask();
        HideHand();
    }
    co_await Seconds(UNLOCK_MASK_WAIT);
    if (Present(slot)) {
        // A layout anchor that names no slot has no animation to play, and would crash here. The companion and skill
        // slots play their unlock as the line-up slots they both are.
        if (LineUpSlot* lineUpSlot = slot->Get<LineUpSlot>()) lineUpSlot->PlayAnimUnlock();
    }
    co_await Seconds(UNLOCK_ANIMATION_WAIT);
    GameController::UpdateTutorialCompleted(entry.second, {true, true});
    ResumeMain();
    HideBlackMask();
    // Back under the screens once the veil is down: left raised, the slot would stand over every popup that opens
    // after it.
    if (Present(slot)) Lift::Lower(*slot);
}
