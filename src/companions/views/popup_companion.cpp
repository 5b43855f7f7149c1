#include "companions/companion.h"
#include "companions/companion_controller.h"
#include "engine/skeleton/skeleton.h"
#include "equipment/line_up/line_up.h"
#include "equipment/line_up/views/line_up_manager.h"
#include "equipment/line_up/views/line_up_slot.h"
#include "equipment/views/panel_host.h"
#include "ui/popups/pop.h"
#include "ui/ui_config.h"

namespace {

constexpr float FIGURE_SECONDS = 0.3f;

// The companion screen of the bottom bar: the window round a line-up, and the backdrop of its detail panel.
class PopupCompanion : public PanelHost {};
REGISTER_COMPONENT(PopupCompanion);

class CompanionEquipmentManager : public LineUpManager {
public:
    CompanionEquipmentManager()
        : LineUpManager({.lineUp = LineUp::Companions(),
                         .impression = "COMPANION",
                         .tutorialStep = TutorialUIType::SummonCompanion,
                         .lockedToastPosition = 0,
                         .quiet = false}) {}

    void OnEnable() override {
        LineUpManager::OnEnable();
        ListenWhileEnabled(CompanionController::equipCompanionEvent, [this] { OnEquip(); });
    }
};
REGISTER_COMPONENT(CompanionEquipmentManager);

// A round slot, with its companion standing on the lily pad above it.
class CompanionEquipmentSlot : public LineUpSlot {
public:
    void Bind(Binder& bind) override {
        LineUpSlot::Bind(bind);
        BIND(m_figure);
    }

private:
    const SpriteName& FrameOf(const EquippableItem& companion) const override {
        return UIConfig::Get().GetRarityCircleFrame(companion.rarity);
    }

    void OnItemChanged() override {
        m_figure->DestroyChildren();
        if (!item()) return;

        // Only the look of the battle object: the whole of it would begin to fight.
        const Template battleObject(static_cast<const Companion*>(item())->companionPrefab);
        Node& figure = battleObject.prototype().GetInChildren<Skeleton>()->node().Clone(*m_figure);
        figure.Get<Skeleton>()->SetAnimation(0, "idle", true);
        Pop::In(*m_figure, *m_figure, FIGURE_SECONDS);
    }

    Ref<Node> m_figure;
};
REGISTER_COMPONENT(CompanionEquipmentSlot);

}  // namespace
