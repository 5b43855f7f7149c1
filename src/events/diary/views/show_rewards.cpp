#include <algorithm>
#include <vector>

#include "companions/companion.h"
#include "companions/companion_config.h"
#include "companions/companion_model.h"
#include "core/config_loader.h"
#include "core/game_constant.h"
#include "engine/render/canvas.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "engine/ui/widgets.h"
#include "equipment/items/gear.h"
#include "equipment/items/gear_config.h"
#include "events/diary/event_diary_controller.h"
#include "services/sound_manager.h"
#include "ui/ui_config.h"

namespace {

// Above this many claims, receive-all shows one row for them all.
constexpr int MAX_ROWS = 25;
constexpr int COLUMNS = 5;
constexpr float POP_SECONDS = 0.1f;
constexpr Vec2 SPARK_START{-45, -115};
constexpr float SPARK_END_X = 45;
// A rarity's reveal effect is laid out for the summon screen, whose cells stand in a layer at 52 over its night at 50:
// its rays draw between the two and its flash and tag over the cells. Here the reveal sits in the popups' canvas at 60
// and its rows in a layer at 62, so the effect's layers are raised as far.
constexpr int EFFECT_LIFT = 10;

const EquippableItem* OrangeBoxItem(int index) {
    const ConfigLoader& configs = ConfigLoader::instance();
    switch (index) {
        case 0: return configs.gearConfig->GetWeapon(EventDiaryController::ORANGE_BOX_WEAPON);
        case 1: return configs.gearConfig->GetArmor(EventDiaryController::ORANGE_BOX_ARMOR);
        default: return CompanionModel::config->GetCompanion(EventDiaryController::ORANGE_BOX_COMPANION);
    }
}

}  // namespace

// The diary's reward reveal over its popup. Every reward has been paid when it opens: the rows only show it.
class ShowRewards : public Component {
public:
    void Bind(Binder& bind) override {
        BIND(m_bg, m_container, m_textClose, m_effect, m_smallEffect, m_audioClaim, m_audioLegendary);
        BIND(m_itemSingle, m_itemReceiveAll, m_itemOrangeBox);
        BIND_ACTIONS(CloseOnClick);
    }

    void OnCreate() override { Listen(EventDiaryController::showRewardEvent, &ShowRewards::OnShow); }

private:
    void OnShow(TypePopupReward type, int amountOfItems, int value) {
        Hide();
        // A few rows stand in one line in the middle; more wrap five to a line.
        const int rows = type == TypePopupReward::ReceiveAll && amountOfItems <= MAX_ROWS ? amountOfItems
                         : type == TypePopupReward::RewardOrangeBoxBonus                  ? 3
                                                                                          : 1;
        // The top bound is that wrap at five; the bottom one only keeps a reveal of no rows from handing the grid 0,
        // its "as many as fit", which would show the same nothing.
        m_container->Get<Grid>()->SetColumns(std::clamp(rows, 1, COLUMNS));
        m_textClose->Hide();
        m_bg->Show();
        StartRoutine(IShow(this, type, amountOfItems, value));
    }

    void Hide() {
        StopAllRoutines();
        m_bg->Hide();
        m_textClose->Hide();
        for (const Ref<Node>& row : m_items) row->Destroy();
        m_items.clear();
    }

    Node& AddRow(const Template& sample, const std::string& amount) {
        Node& row = AddRow(sample);
        SetAmount(row, amount);
        return row;
    }

    Node& AddRow(const Template& sample) {
        Node& row = sample.Instantiate(*m_container);
        m_items.emplace_back(row);
        return row;
    }

    static void SetAmount(Node& row, const std::string& amount) {
        row.FindDescendant("text-amount")->Get<Label>()->SetText(amount);
    }

    // The row pops up, a spark runs across it and a burst stays on it.
    void Pop(Node& row, float scale) {
        // The templates stand at full size in the layout; the pop grows each row from nothing to its target.
        row.SetScale(0);
        // Each tween dies with its row, so a row still stands when its tween ends.
        Tween::Scale(row, scale, POP_SECONDS).Ease(Ease::OutBack).OnComplete(this, [this, target = Ref<Node>(row)] {
            Node& spark = m_smallEffect.Instantiate(*target);
            spark.SetAnchoredPosition(SPARK_START);
            Tween::AnchorPosX(spark, SPARK_END_X, POP_SECONDS).OnComplete(this, [this, target] {
                m_effect.Instantiate(*target).SetLocalPosition({0, 0});
            });
        });
    }

    static Routine IShow(Ref<ShowRewards> self, TypePopupReward type, int amountOfItems, int value) {
        switch (type) {
            case TypePopupReward::Claim:
            case TypePopupReward::RewardGemBonus:
                SoundManager::PlaySound(self->m_audioClaim);
                self->Pop(self->AddRow(self->m_itemSingle, "x" + std::to_string(value)), 2);
                co_await Seconds(POP_SECONDS);
                break;
            case TypePopupReward::ReceiveAll:
                if (amountOfItems <= MAX_ROWS) {
                    for (int item = 0; item < amountOfItems; ++item) {
                        SoundManager::PlaySound(self->m_audioClaim);
                        self->Pop(self->AddRow(self->m_itemReceiveAll, "x" + std::to_string(value)), 1);
                        co_await Seconds(POP_SECONDS);
                    }
                } else {
                    SoundManager::PlaySound(self->m_audioClaim);
                    const auto total = static_cast<int64_t>(value) * amountOfItems;
                    self->Pop(self->AddRow(self->m_itemReceiveAll, "x" + std::to_string(total)), 1);
                }
                break;
            case TypePopupReward::RewardOrangeBoxBonus:
                self->result = {OrangeBoxItem(0), OrangeBoxItem(1), OrangeBoxItem(2)};
                for (const EquippableItem* item : self->result) {
                    // A catalogue without one of the three ids (an edited asset) shows the others rather than crash.
                    if (!item) continue;
                    SoundManager::PlaySound(self->m_audioLegendary);
                    Node& row = self->AddRow(self->m_itemOrangeBox);
                    const UIConfig& look = UIConfig::Get();
                    row.Get<Image>()->SetSprite(ConfigLoader::instance().GetItemRarityFrame(item->rarity));
                    Image& icon = *row.FindDescendant("item-icon")->Get<Image>();
                    icon.SetSprite(item->GetIcon());
                    icon.SetNativeSize();
                    SetAmount(row, "x" + std::to_string(value));
                    const LayoutName& effect = look.GetSummonEffect(item->rarity, true);
                    // A rarity the look table gives no effect shows none: a template of no name holds no node, and
                    // copying it would crash.
                    if (!effect.empty()) {
                        Node& shown = Template(effect).Instantiate(row);
                        shown.SetLocalPosition({0, 0});
                        for (SortOrder* layer : shown.GetAllInChildren<SortOrder>()) {
                            layer->SetOrder(layer->order + EFFECT_LIFT);
                        }
                    }
                    co_await Seconds(0.08);
                }
                break;
            case TypePopupReward::RewardLargeBoxBonus:
            case TypePopupReward::RewardMegaBoxBonus: break;
        }
        co_await Seconds(POP_SECONDS);
        self->m_textClose->Show();
    }

    void CloseOnClick() {
        if (!m_textClose->active() || !m_bg->active()) return;
        SoundManager::PlaySound(GameConstant::AUDIO_UI_CLOSE);
        Hide();
    }

    Ref<Node> m_bg, m_container, m_textClose;
    Template m_effect, m_smallEffect;
    SoundName m_audioClaim, m_audioLegendary;
    Template m_itemSingle, m_itemReceiveAll, m_itemOrangeBox;
    std::vector<Ref<Node>> m_items;
    std::vector<const EquippableItem*> result;
};
REGISTER_COMPONENT(ShowRewards);
