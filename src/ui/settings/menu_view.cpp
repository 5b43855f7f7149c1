/*
 * Shows or hides the settings button by an unlock condition, tested at creation and again after
 * each completed quest or difficulty, and requests the settings popup on a tap.
 */
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/scene/unlock_condition.h"
#include "services/remote_config.h"
#include "services/sound_manager.h"

// The button that opens the settings. It appears after a remotely tuned number of quests.
class MenuView : public UnlockCondition {
public:
    void Bind(Binder& bind) override {
        UnlockCondition::Bind(bind);
        BIND(m_menu);
        BIND_ACTIONS(SettingOnclick);
    }

    void OnCreate() override {
        UnlockCondition::OnCreate();
        // Must come before Refresh, so that the button's first state is already judged by the
        // remote threshold.
        m_unlock.conditionValue = RemoteConfig::questShowButtonSetting;
        Refresh();
    }

private:
    void OnCompleteQuest() override { Refresh(); }
    void OnCompleteDifficulty() override { Refresh(); }
    void Refresh() { m_menu->SetActive(unlock()); }

    void SettingOnclick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        GameController::OpenSecondZonePopup(SecondZonePopupType::Setting);
    }

    Ref<Node> m_menu;
};

REGISTER_COMPONENT(MenuView);
