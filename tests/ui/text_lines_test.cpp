#include <gtest/gtest.h>

#include <string_view>

#include "engine/scene/layouts.h"
#include "engine/ui/label.h"
#include "support/game_fixture.h"

namespace {

using TextLinesTest = GameFixture;

// Lines that the game writes as a number, a count, a time or a stat's words and value: no picture stands at their
// head, whatever the screen draws beside them.
TEST_F(TextLinesTest, CountsLevelsTimersAndAmountsCarryNoIconOfTheirOwn) {
    const struct {
        std::string_view layout;
        std::string_view path;
    } lines[] = {
        {"heroes/roster/cell", "picture/owned-object/promote-level-text"},
        {"equipment/hero-popup", "promotion-level-text"},
        {"heroes/roster/promotion-effect", "promote-level-text"},
        {"legion/hero-card", "promote-level-text"},
        {"legion/hero-select", "count"},
        {"equipment/rings/panel", "count"},
        {"equipment/rings/panel", "selected-powder"},
        {"equipment/toys/panel", "count"},
        {"summon/popup", "gear-banner/buttons/video/timer"},
        {"rewards/blessing", "cell-plutus"},
        {"rewards/blessing", "cell-hercules"},
        {"rewards/blessing", "cell-hermes"},
        {"rewards/lucky-spin", "spin-disable/label"},
        {"summon/popup", "base-value-text"},
        {"treasures/popup", "owned-atk"},
        {"treasures/popup", "owned-hp"},
    };
    for (const auto& [layout, path] : lines) {
        // The first name is looked for anywhere in the screen, the rest below it.
        const size_t slash = path.find('/');
        Node* node = Layouts::Prototype(layout).FindDescendant(path.substr(0, slash));
        if (node && slash != std::string_view::npos) node = node->Find(path.substr(slash + 1));
        // A blessing's cell holds its timer as the text of its "timer" plate.
        if (node && path.starts_with("cell-")) node = node->FindDescendant("timer")->Find("text");
        ASSERT_NE(node, nullptr) << layout << ": " << path;
        EXPECT_TRUE(node->Get<Label>()->icon().empty()) << layout << ": " << path;
    }
}

}  // namespace
