/*
 * Keeps one hub entry in step with the game: whether its lock cover shows, and which of its dots
 * are lit. Enabling works both out afresh, then subscribes to events that repeat the work while
 * the entry stays enabled. The screen type held by the entry decides which model is asked for the
 * dots and which popup a tap opens. The lock state from the last check also decides whether a
 * completed stage still matters.
 */
#include "castle/hub/castle_selecter.h"

#include "castle/alchemy/alchemy_controller.h"
#include "castle/alchemy/alchemy_model.h"
#include "castle/astrology/astrology_controller.h"
#include "castle/astrology/astrology_model.h"
#include "castle/cards/castle_model.h"
#include "castle/looting/loot_model.h"
#include "castle/research/research_controller.h"
#include "castle/research/research_model.h"
#include "castle/treasures/treasure_model.h"
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/game_utils.h"
#include "engine/ui/widgets.h"
#include "services/sound_manager.h"

REGISTER_COMPONENT(CastleSelecter);

void CastleSelecter::Bind(Binder& bind) {
    BIND(m_unlock, m_popupCastleCard, m_lock, m_lockText);
    // Either dot may be absent from a layout. Without the first, UpdateNotice returns at once, so
    // the second is not updated either.
    BIND_OPTIONAL(m_noti, m_notice);
    BIND_ACTIONS(EnterOnClick);
}

void CastleSelecter::OnCreate() {
    // CheckUnlock reads these copies, not the rule, so they must be filled before the first
    // enable.
    m_conditionType = m_unlock.conditionType;
    m_conditionValue = m_unlock.conditionValue;
}

void CastleSelecter::OnEnable() {
    // Events raised while the entry was disabled went unheard, so both states are recomputed here.
    UpdateNotice();
    CheckUnlock();
    ListenWhileEnabled(GameController::closeSecondZonePopupEvent, &CastleSelecter::OnCloseSecondZonePopup);
    ListenWhileEnabled(GameController::updateResourceEvent, &CastleSelecter::OnUpdateResource);
    ListenWhileEnabled(ResearchController::increaseResearchNodeLevelEvent, [this] { UpdateNotice(); });
    ListenWhileEnabled(AlchemyController::renewAlchemyEvent, [this] { UpdateNotice(); });
    ListenWhileEnabled(AstrologyController::updateItemOnStarEvent, [this] { UpdateNotice(); });
    ListenWhileEnabled(AstrologyController::updateObserveTimeEvent, [this] { UpdateNotice(); });
    ListenWhileEnabled(GameController::stageCompleteEvent, &CastleSelecter::OnStageComplete);
}

void CastleSelecter::OnDisable() {
    // The subscriptions made while enabled end by themselves.
}

void CastleSelecter::CheckUnlock() {
    m_unlocked = GameUtils::CheckUnlocked(m_conditionType, m_conditionValue);
    m_lockText->SetText("<sprite name=\"icon_lock\"> " +
                        GameUtils::UnlockConditionToString(m_conditionType, m_conditionValue));
    m_lock->SetActive(!m_unlocked);
}

// Does not test the lock itself: a locked entry relies on its cover taking the tap first.
void CastleSelecter::EnterOnClick() {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    GameController::OpenSecondZonePopup(m_popupCastleCard, true);
}

void CastleSelecter::UpdateNotice() {
    if (!m_noti) return;
    bool noti = false;
    bool notice = false;
    switch (m_popupCastleCard) {
        case SecondZonePopupType::CastleCard: noti = CastleModel::CheckNotiCard(); break;
        case SecondZonePopupType::Research:
            // A running enhancement outweighs both other conditions: with one node enhanceable and
            // another in progress, the dot stays off.
            noti = (ResearchModel::HasNodeEnhanceable() || ResearchModel::HasJustEnhanceNode()) &&
                   !ResearchModel::HasNodeEnhancing();
            break;
        case SecondZonePopupType::Alchemy: noti = !AlchemyModel::elexirClaimed(); break;
        case SecondZonePopupType::Loot:
            noti = LootModel::HasAreaFullStorage();
            notice = !LootModel::GetFirstNotiStatus() && LootModel::unlocked();
            break;
        case SecondZonePopupType::Treasure: noti = !TreasureModel::boughtTreasure(); break;
        case SecondZonePopupType::Astrology: {
            // One star that can be equipped is enough, so the search stops at the first.
            for (const Star* star : AstrologyModel::config->allStars()) {
                if (AstrologyModel::StarAvailableToEquip(star->starID)) {
                    noti = true;
                    break;
                }
            }
            notice = AstrologyModel::observeTime() <= 0;
            break;
        }
        // A screen without a case leaves both flags false, which turns its dots off below.
        default: break;
    }
    m_noti->SetActive(noti);
    // Only the looting and astrology entries use the second dot: one laid out without it would crash the game here.
    if (m_notice) m_notice->SetActive(notice);
}

void CastleSelecter::OnCloseSecondZonePopup(SecondZonePopupType type, bool) {
    if (type == m_popupCastleCard) UpdateNotice();
}

void CastleSelecter::OnUpdateResource(ResourceType type, double) {
    if (type == ResourceType::MineCube) UpdateNotice();
}

void CastleSelecter::OnStageComplete() {
    // Once unlocked, later stages refresh neither the lock nor the dots.
    if (m_unlocked) return;
    UpdateNotice();
    CheckUnlock();
}
