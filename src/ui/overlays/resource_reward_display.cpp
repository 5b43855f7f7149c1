#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "core/scene/ui_stack_manager.h"
#include "engine/tween/tween.h"
#include "engine/ui/widgets.h"
#include "services/sound_manager.h"

NAMED_ENUM(AnimationReward, None = 0, Scale);

namespace {

constexpr float PANEL_OPENING_SCALE = 0.8f;
constexpr float PANEL_IN_SECONDS = 0.4f;

// Some nodes, and how they enter.
struct RewardDisplay {
    std::vector<Ref<Node>> objects;
    AnimationReward animation = AnimationReward::None;
    float duration = 0;

    void Bind(Binder& bind) { BIND(objects, animation, duration); }
};

// A titled panel of rewards that only its button closes, because closing runs what the caller has waiting.
class ResourceRewardDisplay : public Component {
public:
    void Bind(Binder& bind) override;
    void OnCreate() override;

private:
    void OnResourceReward(ResourceRewardType type, const std::string& title, const Action& complete,
                          const std::vector<MaterialReward>& materialRewards);
    void ShowMaterials(const std::vector<MaterialReward>& materialRewards);
    void ShowVipSweep();
    void CloseOnclick();

    Ref<Node> m_blockInput;
    Ref<Node> m_panel;
    Ref<Label> m_titleText;
    Ref<Node> m_container;
    Template m_itemSample;
    Ref<Node> m_rewardObject;
    Ref<Node> m_lightObject;
    SpriteName m_spriteVip;
    RewardDisplay m_vipSweepObject;

    // As laid out, so that a reveal that is cut short does not shrink the next.
    std::vector<Vec2> m_vipScales;
    Action m_complete;
};
REGISTER_COMPONENT(ResourceRewardDisplay);

void ResourceRewardDisplay::Bind(Binder& bind) {
    BIND(m_blockInput, m_panel, m_titleText, m_container, m_itemSample, m_rewardObject, m_lightObject, m_spriteVip,
         m_vipSweepObject);
    BIND_ACTIONS(CloseOnclick);
}

void ResourceRewardDisplay::OnCreate() {
    // The crest's scales are noted once, as the layout has them, not at each reveal: a reveal shown again while the
    // last one still grows would note the part-grown scales and leave its objects that small for good.
    for (const Node* object : m_vipSweepObject.objects) m_vipScales.push_back(object->scale());
    Listen(GameController::showResourceRewardEvent, &ResourceRewardDisplay::OnResourceReward);
}

void ResourceRewardDisplay::OnResourceReward(ResourceRewardType type, const std::string& title, const Action& complete,
                                             const std::vector<MaterialReward>& materialRewards) {
    m_complete = complete;
    m_titleText->SetText(title);
    m_rewardObject->Hide();
    m_container->Hide();
    m_lightObject->Hide();

    MainModel::hasCustomZonePopupDisplayed = true;
    UIStackManager::AddPopup(this);
    m_blockInput->Show();
    m_panel->Show();
    m_panel->SetScale(PANEL_OPENING_SCALE);
    Tween::Scale(*m_panel, 1, PANEL_IN_SECONDS).Ease(Ease::OutBack);

    if (type == ResourceRewardType::Materials) ShowMaterials(materialRewards);
    if (type == ResourceRewardType::VipSweep) ShowVipSweep();
}

void ResourceRewardDisplay::ShowMaterials(const std::vector<MaterialReward>& materialRewards) {
    m_container->Show();
    m_lightObject->Show();
    m_container->DestroyChildren();
    for (const MaterialReward& reward : materialRewards) {
        // A copy comes out shown, though its sample stays hidden, so the cell is not shown here a second time.
        Node& cell = m_itemSample.Instantiate(*m_container);
        // The game's reward cell, shared with other screens, holds its box as a "frame" child and its count as
        // "amount".
        cell.Find("frame")->Get<Image>()->SetSprite(reward.box);
        Image& icon = *cell.Find("icon")->Get<Image>();
        icon.SetSprite(reward.icon);
        icon.SetNativeSize();
        cell.Find("amount")->Get<Label>()->SetText(std::to_string(reward.amount));
    }
}

void ResourceRewardDisplay::ShowVipSweep() {
    m_rewardObject->Show();
    Image& crest = *m_rewardObject->Find("icon")->Get<Image>();
    crest.SetSprite(m_spriteVip);
    crest.SetNativeSize();
    if (m_vipSweepObject.animation != AnimationReward::Scale) return;

    for (const Ref<Node>& object : m_vipSweepObject.objects) {
        // A reveal still growing is stopped first, or it would go on growing through this one's delay.
        Tween::Kill(object);
        object->SetScale(0);
    }
    const float duration = m_vipSweepObject.duration == 0 ? 0.35f : m_vipSweepObject.duration;
    for (size_t i = 0; i < m_vipScales.size(); ++i) {
        Node& object = *m_vipSweepObject.objects[i];
        if (object.active()) Tween::Scale(object, m_vipScales[i], duration).Ease(Ease::OutBack).Delay(0.1f);
    }
}

void ResourceRewardDisplay::CloseOnclick() {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    MainModel::hasCustomZonePopupDisplayed = false;
    UIStackManager::RemovePopup(this);
    m_blockInput->Hide();
    m_panel->Hide();
    // Taken out before it runs: the action may show this panel again with an action of its own, which clearing it
    // afterwards would throw away, leaving that panel to close without running it.
    if (const Action complete = std::exchange(m_complete, nullptr)) complete();
}

}  // namespace
