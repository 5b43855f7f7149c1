#include <vector>

#include "core/game_controller.h"
#include "engine/random/random.h"
#include "engine/skeleton/skeleton.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "services/sound_manager.h"

namespace {

constexpr std::string_view ANIM_IDLE = "idle";
constexpr std::string_view ANIM_OPEN = "open";
constexpr std::string_view ANIM_OPEN_LOOP = "open_loop";
constexpr float FADE_SECONDS = 0.5f;
constexpr float SPREAD_RADIUS = 125;

// A chest that appears, catches a few copies of a bought item's icon, and fades when the last has landed.
class ChestUIEffect : public Component {
public:
    void Bind(Binder& bind) override {
        BIND(m_skeleton, m_itemSample, m_itemSize, m_targetPos, m_spreadOutTime, m_audioCollectItem);
    }
    void OnStart() override;

private:
    void OnCollectItem(const SpriteName& icon, int amount, Vec2 startPos);
    // The skeleton names the animation that ended, which is all of its track entry that is read here.
    void OnAnimComplete(const std::string& animation);
    void ShowChest();
    void Spill(const SpriteName& icon, Vec2 startPos);
    void Land(Node& item);

    Ref<Skeleton> m_skeleton;
    Template m_itemSample;
    Vec2 m_itemSize{96, 96};
    Ref<Node> m_targetPos;
    float m_spreadOutTime = 0.5f;
    SoundName m_audioCollectItem;

    bool m_showing = false;
    std::vector<Ref<Node>> m_items;
};
REGISTER_COMPONENT(ChestUIEffect);

void ChestUIEffect::OnStart() {
    Listen(GameController::collectItemUIEffectEvent, &ChestUIEffect::OnCollectItem);
    Listen(m_skeleton->completeEvent, &ChestUIEffect::OnAnimComplete);
}

void ChestUIEffect::OnCollectItem(const SpriteName& icon, int amount, Vec2 startPos) {
    if (icon.empty()) return;
    if (!m_showing) ShowChest();
    for (int i = 0; i < amount; ++i) Spill(icon, startPos);
}

void ChestUIEffect::ShowChest() {
    m_skeleton->Show();
    m_skeleton->SetAnimation(0, ANIM_IDLE, false);
    Tween::Kill(m_skeleton.get());
    Tween::Fade(m_skeleton, 1, FADE_SECONDS);
    m_skeleton->timeScale = 3;
    m_showing = true;
}

void ChestUIEffect::OnAnimComplete(const std::string& animation) {
    if (animation == ANIM_IDLE) {
        m_skeleton->timeScale = 1;
        m_skeleton->SetAnimation(0, ANIM_OPEN, false);
    } else if (animation == ANIM_OPEN) {
        m_skeleton->SetAnimation(0, ANIM_OPEN_LOOP, true);
    }
}

void ChestUIEffect::Spill(const SpriteName& icon, Vec2 startPos) {
    // A copy of the template comes shown, so the icon shows as it is made rather than once it joins the flight: nothing
    // reads the list or draws in between.
    Image& image = m_itemSample.Instantiate<Image>(node());
    const Ref<Node> item = image.node();
    m_items.push_back(item);
    item->SetPosition(startPos);
    image.SetSprite(icon);
    image.SetNativeSize();
    // An icon with no width (a sprite missing from the atlas) keeps its scale rather than growing without bound.
    if (item->size().x > 0) item->SetScale(m_itemSize.x / item->size().x);

    RandomGenerator& random = Random::cosmetic();
    const float flightTime = random.Range(0.5f, 1.f);
    const Vec2 spread = startPos + random.InsideUnitCircle() * SPREAD_RADIUS;
    Tween::Move(item, spread, m_spreadOutTime).Ease(Ease::Linear).OnComplete(this, [this, item, flightTime] {
        Tween::Move(item, m_targetPos->position(), flightTime).Ease(Ease::OutSine).OnComplete(this, [this, item] {
            Land(*item);
        });
    });
}

void ChestUIEffect::Land(Node& item) {
    SoundManager::PlaySound(m_audioCollectItem);
    Tween::Kill(item);
    std::erase_if(m_items, [&](const Ref<Node>& flying) { return flying.get() == &item; });
    item.Destroy();
    if (!m_items.empty()) return;

    m_showing = false;
    Tween::Fade(m_skeleton, 0, FADE_SECONDS).OnComplete(this, [this] { m_skeleton->Hide(); });
}

}  // namespace
