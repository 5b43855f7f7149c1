/*
 * Opens the collection popup and decides when the button, its dot and its hand are visible. The
 * start reads the unlock rule and the saved hand flag; after that, events keep the view in step:
 * level changes and summons redo the dot, finished quests and stages test the unlock again, and a
 * new mode redoes button and hand. The collection config must be set before the start, because the
 * dot asks it at once.
 */
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/game_utils.h"
#include "core/main_model.h"
#include "engine/ui/widgets.h"
#include "relics/collections/collection_model.h"
#include "services/sound_manager.h"
#include "services/tracking_manager.h"

namespace {

// The HUD's way to the collections: shown once its rule holds, and only in the main campaign; a dot while some
// collection can be enhanced, and a pointing hand until it is first tapped.
class ButtonCollection : public Component {
public:
    void Bind(Binder& bind) override {
        BIND(m_conditionType, m_conditionValue, m_button, m_noti, m_hand);
        BIND_ACTIONS(OnClick);
    }

    void OnStart() override {
        UpdateNoti();
        m_unlocked = GameUtils::CheckUnlocked(m_conditionType, m_conditionValue);
        m_button->SetActive(m_unlocked);
        m_hand->SetActive(m_unlocked && !HandDismissed());

        const auto noti = [this](const auto&...) { UpdateNoti(); };
        Listen(CollectionController::enhanceCollectionEvent, noti);
        Listen(GameController::updateEquippableLevelEvent, noti);
        Listen(GameController::summonResultCompleteEvent, noti);
        const auto retest = [this] {
            // Once unlocked it stays so, and the rule is not tested again.
            if (m_unlocked) return;
            m_unlocked = GameUtils::CheckUnlocked(m_conditionType, m_conditionValue);
            // The unlock can come in the middle of a mode, so the running one is used rather than
            // waiting for the next start.
            ShowFor(MainModel::currentPlayMode);
        };
        Listen(GameController::questCompletedEvent, retest);
        Listen(GameController::stageCompleteEvent, retest);
        Listen(GameController::startModeEvent, [this](PlayMode mode, int) { ShowFor(mode); });
    }

private:
    static bool HandDismissed() { return CollectionModel::unlockHandShowed() == 1; }

    void UpdateNoti() { m_noti->SetActive(CollectionModel::config->HasCollectionEnhanceable()); }

    void ShowFor(PlayMode mode) {
        m_button->SetActive(m_unlocked && mode == PlayMode::Normal);
        // Follows the button just set, so the hand does not point at a hidden button.
        m_hand->SetActive(m_button->active() && !HandDismissed());
    }

    void OnClick() {
        TrackingManager::Impression("COLLECTION");
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        GameController::OpenSecondZonePopup(SecondZonePopupType::Collection, true);
        m_hand->Hide();
        // Saved, because ShowFor would otherwise bring the hand back at the next mode start.
        CollectionModel::unlockHandShowed.Set(1);
    }

    UnlockConditionType m_conditionType{};
    int m_conditionValue = 0;
    Ref<Node> m_button;
    Ref<Node> m_noti;
    Ref<Node> m_hand;
    bool m_unlocked = false;
};
REGISTER_COMPONENT(ButtonCollection);

}  // namespace
