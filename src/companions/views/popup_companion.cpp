#include "companions/companion.h"
#include "companions/companion_controller.h"
#include "engine/ui/widgets.h"
#include "equipment/line_up/line_up.h"
#include "equipment/line_up/views/line_up_manager.h"
#include "equipment/line_up/views/line_up_slot.h"
#include "equipment/views/panel_host.h"
#include "ui/ui_config.h"

namespace {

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

// A round slot: an equipped companion shows its icon, at its own size, on its rarity's round frame.
class CompanionEquipmentSlot : public LineUpSlot {
private:
    const SpriteName& FrameOf(const EquippableItem& companion) const override {
        return UIConfig::Get().GetRarityCircleFrame(companion.rarity);
    }

    void OnItemChanged() override {
        if (item()) node().Find("icon")->Get<Image>()->SetNativeSize();
    }
};
REGISTER_COMPONENT(CompanionEquipmentSlot);

}  // namespace
