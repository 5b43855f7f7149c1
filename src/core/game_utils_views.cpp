/*
 * Connects the shared helpers to labels, colliders, the camera and scroll views, keeping no state
 * between calls. Point drawing goes from a node's local space to the world, and snapping goes the
 * other way. Snapping reads node positions, so it flushes the layout first.
 */
#include "core/game_utils.h"
#include "engine/physics/collider.h"
#include "engine/random/random.h"
#include "engine/render/camera.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_view.h"

void GameUtils::UpdateLocalizeStringEvent(Label& label, std::string_view entryKey) {
    label.SetKey(entryKey);
}

void GameUtils::SetStringLocalVariable(Label& label, const std::string& variableName, std::string_view value) {
    label.SetVariable(variableName, value);
}

void GameUtils::SetIntLocalVariable(Label& label, const std::string& variableName, int value) {
    label.SetVariable(variableName, value);
}

std::vector<Vec2> GameUtils::GetRandomPointInsideBoxCollider(const BoxCollider& boxCollider, int seed, int total) {
    RandomGenerator random(static_cast<uint64_t>(seed));
    const Vec2 half = boxCollider.size() * 0.5f;
    std::vector<Vec2> points;
    for (int index = 0; index < total; ++index) {
        // x is drawn before y for each point; swapping the draws would change the points a seed
        // gives.
        const float x = random.Range(-half.x, half.x);
        const float y = random.Range(-half.y, half.y);
        // The centre is added in local space, so the node's transform acts on it too.
        points.push_back(boxCollider.node().transform().Apply(Vec2{x, y} + boxCollider.localCenter()));
    }
    return points;
}

bool GameUtils::IsObjectVisible(const Drawable& renderer) {
    return Camera::Sees(renderer);
}

// The flat camera has everything in front of it, and nothing in the game has a body that a ray could meet on its way
// to the point, so the view's margins alone decide.
bool GameUtils::PointInCameraView(Vec2 point, Margin margin) {
    const Vec2 share = Camera::WorldToScreen(point) / Camera::view().size();
    // Strict on every side: with no margins, a point exactly on the edge is outside.
    return margin.left < share.x && share.x < 1 - margin.right && margin.bottom < share.y && share.y < 1 - margin.top;
}

float GameUtils::UpdatePreferredWidth(Label& label) {
    const float width = label.preferredWidth();
    label.node().SetSize({width, label.node().size().y});
    return width;
}

Vec2 GameUtils::CalculatorSnap(const ScrollView& scrollRect, const Node& target, float offsetX, float offsetY) {
    UiLayout::Flush();
    const Affine toView = scrollRect.node().transform().Inverse();
    const Vec2 content = toView.Apply(scrollRect.content().position());
    // With content at x 0, a target at 300 and offsetX 20, x becomes -320.
    const Vec2 snapped = content - (toView.Apply(target.position()) + Vec2{offsetX, offsetY});
    // An axis that does not scroll gives 0, not the content's present position.
    return {scrollRect.horizontal() ? snapped.x : 0, scrollRect.vertical() ? snapped.y : 0};
}
