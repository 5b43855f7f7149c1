#include <fmt/format.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/headless.h"
#include "engine/base/strings.h"
#include "engine/render/drawable.h"
#include "engine/scene/layouts.h"
#include "engine/scene/scene.h"
#include "engine/ui/control.h"
#include "engine/ui/look_only.h"
#include "engine/ui/widgets.h"
#include "support/game_fixture.h"

namespace {

using RowFitTest = BootedGameFixture;

// Rows whose screens show only some of their children at a time: the widest set that the screen's code shows
// together. A '*' at either end of a step stands for any beginning or ending of the name.
struct Together {
    std::string_view path;
    std::vector<std::string_view> children;
};
const Together TOGETHER[] = {
    // Out of entries with a video one left; the fight button goes once the entries are gone, and the season's end
    // shows its own button alone.
    {"league/panel/body/buttons", {"open-shop", "leave", "enter-video", "enter-gem"}},
    // The video button stands in for both while no crystal ball is left.
    {"astrology/panel/body/observe-buttons", {"observe-once", "observe-many"}},
    // An owned hero's; one not owned has only the way to get her.
    {"roster/dialog/body/actions", {"equip", "promote"}},
    // The promotion stands in the enhance button's place while one is due.
    {"panel-relic/panel/body/actions", {"equip", "enhance"}},
    // The top level's button stands in the enhance button's place.
    {"mi-detail/box/actions", {"rollback", "equip-place", "enhance"}},
    // One way to refresh: free, without videos, or for a video.
    {"legion-options/panel/body/refresh", {"refresh-free"}},
    // The video entry stands in the entry's place once the tickets are gone.
    {"legion-intro/panel/body/row", {"sweep", "enter"}},
    {"*-intro/panel/body/buttons", {"sweep", "enter"}},
    // The hero's card with her portrait while she is on sale, the three promotion packs once she is not.
    {"hero-offer/panel/window/body/parts/cards", {"pack-promotions"}},
    // One pack after a lost battle, up to three when a game starts.
    {"suggest-lose/panel/body/column/cards", {"card-1"}},
    {"suggest-login/panel/body/column/cards", {"card-1", "card-2", "card-3"}},
    // Three in a line; the banner sets four two to a line.
    {"talisman-banner/buttons", {"video", "small-pack", "free"}},
    // An owned treasure's; one not owned has only the buy button.
    {"treasure/detail/panel/body/buttons", {"equip", "enhance"}},
};

// Groups that stand past their parent on purpose.
const std::set<std::string_view> PLACED_OUTSIDE{
    // The pill of offerings waiting in an area sits over its card's corner.
    "area-*/storage",
    // The bubble of an owned or promotion effect opens over the picture it tells about.
    "owned-effect/infor-box",
    "promotion-effect/infor-box",
    // The page of shared pieces, which only the gallery shows, sets its column level with the frame beside it.
    "first-page/column",
};

// The dialog's frame is this thick; its padding leaves a margin inside it that a row may use.
constexpr float DIALOG_RIM = 33;

bool StepMatches(std::string_view step, std::string_view pattern) {
    if (pattern.ends_with('*')) return step.starts_with(pattern.substr(0, pattern.size() - 1));
    if (pattern.starts_with('*')) return step.ends_with(pattern.substr(1));
    return step == pattern;
}

bool PathEndsWith(const std::string& path, std::string_view pattern) {
    const std::vector<std::string_view> steps = SplitWords(path, "/");
    const std::vector<std::string_view> wanted = SplitWords(pattern, "/");
    if (wanted.size() > steps.size()) return false;
    const size_t first = steps.size() - wanted.size();
    for (size_t i = 0; i < wanted.size(); ++i) {
        if (!StepMatches(steps[first + i], wanted[i])) return false;
    }
    return true;
}

void ShowAll(Node& node) {
    node.SetActive(true);
    for (int i = 0; i < node.childCount(); ++i) ShowAll(node.child(i));
}

bool IsDialog(const Node& node) {
    const Image* image = node.Get<Image>();
    return image && image->sprite() == "ui/dialog";
}

// What a group may fill: its parent, or inside the frame of the dialog that it stands in.
Rect RoomOf(const Node& group) {
    const Node& parent = *group.parent();
    const Node* dialog = IsDialog(parent) ? &parent : nullptr;
    if (!dialog && parent.name() == "body" && parent.parent() && IsDialog(*parent.parent())) dialog = parent.parent();
    if (!dialog) return parent.worldRect();
    const Rect outer = dialog->worldRect();
    return {outer.min + Vec2{DIALOG_RIM}, outer.max - Vec2{DIALOG_RIM}};
}

// Shows only the children that the screen shows together, and tells which of those it did not find.
std::vector<std::string> ShowTogether(Node& group, const Together& together) {
    std::vector<std::string> missing;
    for (const std::string_view name : together.children) {
        if (!group.Find(name)) missing.emplace_back(name);
    }
    for (const auto& child : group.children()) {
        child->SetActive(std::ranges::find(together.children, child->name()) != together.children.end());
    }
    return missing;
}

// The children of every row, column and grid, as many as their screen shows at once, stand inside the room that
// their parent gives them, in every language: none runs off its panel or over its neighbours. Scrolled contents
// and groups centred on a point of no size are left out: the room around them is not their parent's.
TEST_F(RowFitTest, TheChildrenOfEveryRowFitTheirParent) {
    std::map<std::string_view, int> matched;
    for (const Localization::Locale& locale : Localization::locales()) {
        Localization::SetLocale(Localization::IndexOf(locale.code));
        for (const std::string& layout : Layouts::names()) {
            Scene::Clear();
            Node& stage = Scene::root().CreateChild("stage", false);
            stage.Add<Canvas>();
            Node& root = Layouts::Instantiate(layout, stage);
            StripBehaviour(root);
            ShowAll(root);
            const std::vector<LayoutGroup*> groups = root.GetAllInChildren<LayoutGroup>();
            for (LayoutGroup* group : groups) {
                const std::string path = group->node().path();
                for (const Together& together : TOGETHER) {
                    if (!PathEndsWith(path, together.path)) continue;
                    ++matched[together.path];
                    for (const std::string& name : ShowTogether(group->node(), together))
                        ADD_FAILURE() << layout << ": " << path << " has no " << name;
                }
            }
            stage.Show();
            Headless::Run(0.1);
            UiLayout::Flush();

            for (LayoutGroup* group : groups) {
                Node& node = group->node();
                const std::string path = node.path();
                const Node& parent = *node.parent();
                if (parent.Get<ScrollView>() || (parent.parent() && parent.parent()->Get<ScrollView>())) continue;
                if (std::ranges::any_of(PLACED_OUTSIDE, [&](std::string_view p) { return PathEndsWith(path, p); }))
                    continue;
                const bool grid = dynamic_cast<Grid*>(group) != nullptr;
                const int along = dynamic_cast<Column*>(group) ? 1 : 0;

                std::vector<Rect> shown;
                for (const auto& child : node.children()) {
                    const LayoutItem* item = child->Get<LayoutItem>();
                    if (child->active() && !(item && item->ignoreLayout())) shown.push_back(child->worldRect());
                }
                if (shown.size() < 2) continue;
                const Rect room = RoomOf(node);
                for (int axis = 0; axis < 2; ++axis) {
                    if ((!grid && axis != along) || parent.size()[axis] == 0) continue;
                    float low = room.min[axis], high = room.max[axis];
                    for (const Rect& rect : shown) {
                        // A child with nothing in it, as an empty column of extras, takes no room.
                        if (rect.size()[axis] == 0) continue;
                        low = std::min(low, rect.min[axis]);
                        high = std::max(high, rect.max[axis]);
                    }
                    const float over = (room.min[axis] - low) + (high - room.max[axis]);
                    EXPECT_LE(over, 1.f) << locale.code << " " << layout << ": " << path << " needs " << over
                                         << " more than the " << room.size()[axis] << " it has";
                }
            }
        }
    }
    Scene::Clear();
    for (const Together& together : TOGETHER) EXPECT_GT(matched[together.path], 0) << together.path;
}

}  // namespace
