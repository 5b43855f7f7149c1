#include "core/config_loader.h"
#include "core/description_config.h"
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/game_utils.h"
#include "core/scene/ui_stack_manager.h"
#include "engine/ui/widgets.h"
#include "services/sound_manager.h"
#include "ui/descriptions/item_info_panel.h"
#include "ui/popups/pop.h"

namespace {

constexpr float BUBBLE_HALF_WIDTH = 250;
constexpr float BUBBLE_LIFT = 50;

// Tells what a play mode is. The second child is the dialog that springs in.
class PanelModeDescription : public Component {
public:
    void Bind(Binder& bind) override {
        BIND(m_modeDungeonName, m_modeDungeonDescription);
        BIND_ACTIONS(CloseOnclick, OnAndroidBack);
    }

    void Init(const DescriptionData& descriptionData) {
        UIStackManager::AddPopup(this);
        m_modeDungeonName->SetText(GameUtils::GetLocalizedValueByKey(descriptionData.localeNameKey));
        m_modeDungeonDescription->SetText(GameUtils::GetLocalizedValueByKey(descriptionData.localeDescriptionKey));
        Node& dialog = node().child(1);
        // A shrink still running would hide the panel just opened when it ended.
        Tween::Kill(dialog);
        dialog.SetScale(0);
        Tween::Scale(dialog, 1, Pop::SECONDS).Ease(Ease::OutBack);
        Show();
    }

private:
    void OnAndroidBack() { CloseOnclick(); }

    void CloseOnclick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        UIStackManager::RemovePopup(this);
        Tween::Scale(node().child(1), 0, Pop::SECONDS).Ease(Ease::InBack).OnComplete(this, [this] { Hide(); });
    }

    Ref<Label> m_modeDungeonName;
    Ref<Label> m_modeDungeonDescription;
};
REGISTER_COMPONENT(PanelModeDescription);

// The unseen mask behind the bubble: a press anywhere, or the back key, takes both away.
class TurnOffPanelInfo : public Component {
public:
    void Bind(Binder& bind) override {
        BIND(m_panelDescription);
        BIND_ACTIONS(TurnOff);
    }
    void OnEnable() override { ListenWhileEnabled(GameController::androidBackEvent, &TurnOffPanelInfo::TurnOff); }

private:
    void TurnOff() {
        m_panelDescription->Hide();
        Hide();
    }

    Ref<Node> m_panelDescription;
};
REGISTER_COMPONENT(TurnOffPanelInfo);

// Answers a tap on a reward with the bubble or the panel that describes it.
class ShowRewardDescription : public Component {
public:
    void Bind(Binder& bind) override;
    void OnCreate() override;

private:
    void OnShowDescription(DescriptionType type, Vec2 pos);
    void SetPanelModeDungeon(DescriptionType type);
    void SetPanelDefault(DescriptionType type, Vec2 pos);
    void SetPanelEquippable(const std::string& itemID, EquippableItemType itemType);

    Ref<Node> m_panelDefault;
    Ref<Image> m_iconReward;
    Ref<Label> m_nameReward;
    Ref<Label> m_rewardDescription;
    Ref<Node> m_maskTurnOffDescription;
    Ref<Node> m_arrow;
    // The PanelGearInfo, the companion panel and the PanelSkillInfo, held by their base as each class stays within its
    // own file.
    Ref<ItemInfoPanel> m_panelGear;
    Ref<ItemInfoPanel> m_panelCompanion;
    Ref<ItemInfoPanel> m_panelSkill;
    Ref<PanelModeDescription> m_panelModeDungeon;
};
REGISTER_COMPONENT(ShowRewardDescription);

void ShowRewardDescription::Bind(Binder& bind) {
    BIND(m_panelDefault, m_iconReward, m_nameReward, m_rewardDescription, m_maskTurnOffDescription, m_arrow,
         m_panelGear, m_panelCompanion, m_panelSkill, m_panelModeDungeon);
}

void ShowRewardDescription::OnCreate() {
    Listen(GameController::showDescriptionEvent, &ShowRewardDescription::OnShowDescription);
    Listen(GameController::showEquippableDescriptionEvent, &ShowRewardDescription::SetPanelEquippable);
}

void ShowRewardDescription::OnShowDescription(DescriptionType type, Vec2 pos) {
    if (type >= DescriptionType::ModeBoss && type <= DescriptionType::ModeSecretUndeadRoom) {
        SetPanelModeDungeon(type);
    } else {
        SetPanelDefault(type, pos);
    }
}

void ShowRewardDescription::SetPanelModeDungeon(DescriptionType type) {
    const DescriptionData* data = ConfigLoader::instance().descriptionConfig->GetDescriptionData(type);
    if (data) m_panelModeDungeon->Init(*data);
}

// The bubble stays on the screen, and its arrow over the icon. The game is drawn on a canvas of the layouts' own
// 9:16 whatever the window, so the bubble is always 500 wide and the screen's edges lie half a canvas from its middle:
// no camera is asked where they are.
void ShowRewardDescription::SetPanelDefault(DescriptionType type, Vec2 pos) {
    const DescriptionData* data = ConfigLoader::instance().descriptionConfig->GetDescriptionData(type);
    // A kind with no record (None, or a cell whose editor data names none) shows no bubble instead of reading a record
    // that is not there.
    if (!data) return;

    m_arrow->SetLocalPosition({0, m_arrow->localPosition().y});
    const float edge = pos.x >= 0 ? SCREEN_WIDTH / 2 : -SCREEN_WIDTH / 2;
    const float reach = pos.x >= 0 ? pos.x + BUBBLE_HALF_WIDTH : pos.x - BUBBLE_HALF_WIDTH;
    const bool overflows = pos.x >= 0 ? reach > edge : reach < edge;
    if (overflows) {
        const float over = reach - edge;
        pos.x -= over;
        m_arrow->SetLocalPosition({over, m_arrow->localPosition().y});
    }
    m_panelDefault->SetPosition({pos.x, pos.y + BUBBLE_LIFT});

    m_iconReward->SetSprite(data->icon);
    m_iconReward->SetNativeSize();
    m_nameReward->SetText(GameUtils::GetLocalizedValueByKey(data->localeNameKey));
    m_rewardDescription->SetText(GameUtils::GetLocalizedValueByKey(data->localeDescriptionKey));
    m_panelDefault->Show();
    m_maskTurnOffDescription->Show();
}

void ShowRewardDescription::SetPanelEquippable(const std::string& itemID, EquippableItemType itemType) {
    if (itemID.empty()) return;
    ItemInfoPanel* panel = m_panelGear;
    if (itemType == EquippableItemType::Skill) panel = m_panelSkill;
    if (itemType == EquippableItemType::Companion) panel = m_panelCompanion;
    panel->InitItem(itemID);
}

}  // namespace
