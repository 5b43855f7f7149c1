/*
 * Raises a list of purchase offers one after another, then the missing-key prompt of several play
 * modes, and saves a screenshot of each under /tmp/shots. It states no expectations: the images
 * are the result. Both loops keep one rhythm of request, wait, capture, PeekPopup and a shorter
 * wait.
 */
#include "core/scene/ui_stack_manager.h"
#include "engine/app/headless.h"
#include "engine/localization/localization.h"
#include "engine/scene/layouts.h"
#include "engine/scene/scene.h"
#include "modes/core/mode_controller.h"
#include "quests/main/quest_model.h"
#include "support/game_fixture.h"

namespace {
class ZzShots : public BootedGameFixture {};
TEST_F(ZzShots, Offers) {
    // Set before the layout is instantiated, so that whatever reads the count while being built
    // already finds 12.
    QuestModel::totalQuestCompleted.Set(12);
    Layouts::Define("test/offers", R"(<canvas><image sprite="ui/panel-ground" anchor="fill"/><include layout="offers/all"/></canvas>)");
    Layouts::Instantiate("test/offers", Scene::root());
    Headless::Step();
    for (const char* key : {"product-astrology", "product-character-18", "product-promotion-pack", "product-daily-bomb",
                            "product-daily-card", "product-weekly-drill", "product-weekly-mine-cube", "product-monthly-fork",
                            "product-weekly-trait", "product-ring-essence", "product-monthly-accessory", "product-weekly-accessory", "product-vip-sweep", "product-premium-pass-event-guide"}) {
        GameController::SuggestIAP(key);
        // Game time moves only when stepped here, so without this run the capture would come
        // straight after the request.
        Headless::Run(1.5);
        Headless::Screenshot(std::string("/tmp/shots/") + key + ".png");
        UIStackManager::PeekPopup();
        Headless::Run(0.5);
    }
    for (PlayMode mode : {PlayMode::BossRush, PlayMode::VillageRaid, PlayMode::Legion, PlayMode::SecretUndeadRoom}) {
        ModeController::NotEnoughKey(mode);
        Headless::Run(1.5);
        Headless::Screenshot(std::string("/tmp/shots/mode-") + std::string(NameOf(mode)) + ".png");
        UIStackManager::PeekPopup();
        Headless::Run(0.5);
    }
}
}  // namespace
