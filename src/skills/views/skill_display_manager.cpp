#include "battle/game_logic.h"
#include "battle/modes/mode_base.h"
#include "battle/units/player.h"
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "core/unlocks.h"
#include "engine/ui/widgets.h"
#include "equipment/items/skill.h"
#include "services/sound_manager.h"
#include "skills/views/skill_display_item.h"

// The cast bar: it owns the auto-cast switch, and restarts or shortens its slots' cooldowns when the battle says so.
class SkillDisplayManager : public Component {
public:
    void Bind(Binder& bind) override {
        BIND(m_items, m_buttonAuto, m_autoOff, m_autoLock, m_autoUnlockCondition, m_autoCircle);
        BIND_ACTIONS(AutoOnClick);
    }

    void OnCreate() override {
        UpdateUI();
        Listen(GameController::startModeEvent, &SkillDisplayManager::OnStartMode);
        Listen(GameController::onReadyBattleFieldEvent, &SkillDisplayManager::OnReadyBattleField);
        Listen(GameController::startBattleFieldEvent, &SkillDisplayManager::OnBattleStart);
        Listen(GameController::skillCastCompleteEvent, &SkillDisplayManager::OnSkillCastComplete);
        Listen(GameController::finishBossWaveEvent, &SkillDisplayManager::OnFinishBossWave);
        Listen(GameController::reduceCDBestSkillEvent, &SkillDisplayManager::OnReduceCDBestSkill);
        // The OFF face and the padlock are the art direction's ("locked things go grey and carry a padlock"); the
        // switch opens with a quest count, so the padlock is looked at again when a quest is done: else it would stay
        // on the open switch until its first tap.
        Listen(GameController::questCompletedEvent, &SkillDisplayManager::UpdateUI);
    }

private:
    static constexpr float BEST_SKILL_CUT = 0.8f;

    void UpdateUI() {
        const bool on = MainModel::autoCastSkill();
        // The image's own grey look is the off material, so none is kept beside it.
        m_buttonAuto->SetGrey(!on);
        m_autoCircle->SetActive(on);
        m_autoOff->SetActive(!on);
        m_autoLock->SetActive(!m_autoUnlockCondition.IsMet());
    }

    void AutoOnClick() {
        if (!m_autoUnlockCondition.IsMet()) {
            SoundManager::PlaySound(GameConstant::AUDIO_CLICK_DISABLE);
            return;
        }
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        MainModel::AutoCastSkill(!MainModel::autoCastSkill());
        AutoCastSkill();
        UpdateUI();
    }

    void AutoCastSkill() {
        if (!MainModel::autoCastSkill()) return;
        // A bar shown without its hero (a screen on its own) scans as for a living one; asking the missing hero would
        // crash.
        const Player* hero = GameLogic::instance().player();
        if (hero && hero->IsDead()) return;
        for (SkillDisplayItem* item : m_items) {
            if (item && item->skill() && item->readyToCast()) item->CastSkill();
        }
    }

    void OnStartMode(PlayMode /*playMode*/, int /*difficulty*/) { GameController::ResetCastSkill(); }
    void OnFinishBossWave(bool /*completed*/) { GameController::ResetCastSkill(); }
    void OnBattleStart() { AutoCastSkill(); }
    void OnSkillCastComplete(const std::string& /*skillID*/) { AutoCastSkill(); }

    void OnReadyBattleField() {
        const auto mode = GameLogic::instance().currentMode();
        // Before the first mode has started there is none to ask, and so no boss wave; asking the missing mode would
        // crash.
        if (mode && mode->isBoss()) GameController::ResetCastSkill();
    }

    void OnReduceCDBestSkill(const std::string& skillID) {
        SkillDisplayItem* best = nullptr;
        for (SkillDisplayItem* item : m_items) {
            if (!item || !item->skill() || item->readyToCast() || item->skill()->itemID == skillID) continue;
            if (item->currentTimeCd() > (best ? best->currentTimeCd() : 0)) best = item;
        }
        if (best) best->ReduceCDByPercent(BEST_SKILL_CUT);
    }

    std::vector<Ref<SkillDisplayItem>> m_items;
    // Greyed while auto-cast is off, with no material of its own for it (`m_grayMaterial`).
    Ref<Image> m_buttonAuto;
    Ref<Node> m_autoOff;
    Ref<Node> m_autoLock;
    // The rule's type and threshold (`m_autoUnlockConditionType`, `m_autoUnlockCondition`) in one.
    UnlockRule m_autoUnlockCondition;
    Ref<Node> m_autoCircle;
};

REGISTER_COMPONENT(SkillDisplayManager);
