#include "castle/astrology/views/astrology_map.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "castle/astrology/astrology_controller.h"
#include "castle/astrology/astrology_model.h"
#include "core/game_constant.h"
#include "engine/scene/layouts.h"
#include "engine/tween/tween.h"
#include "engine/ui/widgets.h"
#include "services/sound_manager.h"
#include "ui/ui_config.h"

REGISTER_COMPONENT(StarView);
REGISTER_COMPONENT(AstrologyStarConnector);
REGISTER_COMPONENT(ConstellationView);

namespace {

constexpr float FADE_SECONDS = 0.3f;
constexpr float LOCK_FADED_ALPHA = 0.7f;
constexpr float MASK_ALPHA = 0.7f;

template <class Graphic>
void FadeAll(const std::vector<Ref<Graphic>>& graphics, float alpha) {
    for (const Ref<Graphic>& graphic : graphics) Tween::Fade(graphic, alpha, FADE_SECONDS);
}

}  // namespace

void StarView::Bind(Binder& bind) {
    BIND(m_outerLight, m_outerLightSprites, m_outerBlinks, m_lock, m_frame, m_itemIcon, m_levelText, m_noti);
    BIND_OPTIONAL(m_halo);
    BIND_ACTIONS(OnClick);
}

void StarView::Init(const Star& star, ConstellationView& constellation) {
    m_star = &star;
    m_constellation = constellation;
    m_constellationRect = constellation.node();
    m_frame->SetSprite(UIConfig::Get().GetStarRarityFrame(star.starRarity));
    m_buttonImage = *node().Get<Image>();
    m_plus = *node().Find("frame")->Get<Image>();
    // Set up in the overview, where no constellation is focused: left on, the star would catch a tap meant for the
    // constellation under it, which would then not open from there.
    m_buttonImage->node().Get<Button>()->SetEnabled(false);
    if (!m_halo) {
        const LayoutName halo = UIConfig::Get().GetStarHalo(star.starRarity);
        // The UI table may leave a rarity without a halo: its stars have none, for a layout of no name cannot be
        // loaded and would take the observatory down with it.
        if (!halo.empty()) {
            Node& made = Layouts::Instantiate(halo, node());
            made.SetScale(200);
            made.SetLocalPosition({0, 0});
            made.SetAsFirstSibling();
            m_halo = made;
        }
    }
    UpdateOuterDisplay();
    UpdateItem();
    m_levelText->node().Hide();
    m_levelText->SetText(fmt::format("Lv {}", AstrologyModel::GetStarLevel(star.starID)));
    m_outerLight->node().Show();
    UpdateNoti();
    Listen(AstrologyMap::targetingConstellationSuccess, &StarView::OnTargetConstellation);
    Listen(AstrologyController::updateItemOnStarEvent, &StarView::OnUpdateItem);
    Listen(AstrologyController::discoverStarEvent, &StarView::OnDiscoverStar);
    Listen(AstrologyController::focusStarEvent, &StarView::OnFocusStar);
}

void StarView::OnDiscoverStar(const std::string& starID) {
    if (starID != m_star->starID) return;
    UpdateOuterDisplay();
    UpdateItem();
}

// Every star refreshes its notice dot, since an item may have left another star.
void StarView::OnUpdateItem(const std::string& starID, const std::string& /*itemID*/, bool /*toEquip*/) {
    UpdateNoti();
    if (starID != m_star->starID) return;
    UpdateOuterDisplay();
    UpdateItem();
}

void StarView::OnFocusStar(StarView* starView, bool isFocused) {
    m_focused = isFocused && starView == this;
}

void StarView::OnClick() {
    if (AstrologyMap::hasFocusStar || !m_constellationFocused) return;
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    AstrologyController::FocusStar(this, true);
}

void StarView::UpdateNoti(bool shown) {
    m_noti->SetActive(shown && AstrologyModel::StarAvailableToEquip(m_star->starID));
}

void StarView::UpdateOuterDisplay() {
    for (const Ref<Node>& blink : m_outerBlinks) blink->Hide();
    m_outerBlinker = {};
    const std::string& id = m_star->starID;
    if (!AstrologyModel::IsStarDiscovered(id)) {
        m_outerLight->SetSprite(m_outerLightSprites.at(0));
    } else if (AstrologyModel::IsStarHasItem(id)) {
        m_outerLight->SetSprite(m_outerLightSprites.at(2));
        m_outerBlinker = m_outerBlinks.at(1);
    } else {
        m_outerLight->SetSprite(m_outerLightSprites.at(1));
        m_outerBlinker = m_outerBlinks.at(0);
    }
    if (m_outerBlinker) m_outerBlinker->SetActive(!m_constellationFocused);
}

void StarView::UpdateItem() {
    const std::string& id = m_star->starID;
    m_lock->SetActive(!AstrologyModel::IsStarDiscovered(id));
    const std::string placed = AstrologyModel::GetItemOnStar(id);
    // Whatever kind the placed entry is: stars that take a weapon or an armour show it as those that take a hero, a
    // skill or a companion do, rather than an empty slot around an item that sits there.
    const DisplayableItem* item = nullptr;
    if (!placed.empty()) {
        for (const StarEligible& entry : m_star->eligibles()) {
            if (entry.id == placed && entry.item) item = entry.item;
        }
    }
    m_itemIcon->node().SetActive(item != nullptr);
    if (item) {
        m_itemIcon->SetSprite(item->GetIcon());
        m_itemIcon->SetNativeSize();
    }
    m_plus->SetAlpha(item ? 0 : 1);
    if (m_halo) m_halo->SetActive(item != nullptr);  // a rarity without one (see Init) would be read through nothing
}

void StarView::OnTargetConstellation(Node* rect, bool toShow) {
    const bool own = rect == m_constellationRect.get();
    m_constellationFocused = toShow && own;
    // Switched off rather than made inert, which would still catch the finger: a tap on a star of a constellation in
    // the overview reaches the constellation under it.
    m_buttonImage->node().Get<Button>()->SetEnabled(m_constellationFocused);
    m_levelText->node().SetActive(m_constellationFocused);
    m_levelText->SetText(fmt::format("Lv {}", AstrologyModel::GetStarLevel(m_star->starID)));
    if (!own) return;
    m_outerLight->node().SetActive(!toShow);
    UpdateNoti(toShow);
    if (m_outerBlinker) m_outerBlinker->SetActive(!toShow);
}

void AstrologyStarConnector::Bind(Binder& bind) {
    BIND(m_sprites, m_stars);
}

void AstrologyStarConnector::OnCreate() {
    m_rect = node();
    m_image = *node().Get<Image>();
    Listen(AstrologyController::discoverStarEvent, &AstrologyStarConnector::OnDiscoverStar);
}

void AstrologyStarConnector::OnDiscoverStar(const std::string& starID) {
    if (std::ranges::find(m_starIDs, starID) != m_starIDs.end()) UpdateLine();
}

void AstrologyStarConnector::Init() {
    m_starIDs.clear();
    for (const Ref<Node>& star : m_stars) {
        // A star view beyond its constellation's stars has no star: its line counts only the others, as reading the
        // id of no star would crash.
        if (const Star* joined = star->Get<StarView>()->star()) {
            m_starIDs.push_back(joined->starID);
        }
    }
    UpdateLine();
}

void AstrologyStarConnector::UpdateLine() {
    const bool all = std::ranges::all_of(m_starIDs, &AstrologyModel::IsStarDiscovered);
    m_image->SetSprite(m_sprites.at(all ? 1 : 0));
}

void AstrologyStarConnector::UpdateData() {
    // A line given fewer than two stars would read past the end of its list; it is left where the scene put it.
    if (m_stars.size() < 2) return;
    const Vec2 first = m_stars[0]->anchoredPosition();
    const Vec2 second = m_stars[1]->anchoredPosition();
    const Vec2 along = first - second;
    m_rect->SetAnchoredPosition((first + second) * 0.5f);
    m_rect->SetSize({std::hypot(along.x, along.y), 12});
    // The signed angle from the left, in (-180, 180].
    float degrees = along == Vec2{0, 0} ? 0 : std::atan2(along.y, along.x) * 180 / std::numbers::pi_v<float> - 180;
    if (degrees <= -180) degrees += 360;
    m_rect->SetRotation(degrees);
}

void ConstellationView::Bind(Binder& bind) {
    BIND(m_constellationID, m_stars, m_button, m_appearWhenFocusImage, m_appearWhenFocusTexts,
         m_disappearWhenFocusImage, m_disappearWhenFocusTexts, m_sprites, m_lock, m_iconImage, m_nameText, m_nameText2,
         m_starDiscoveredText, m_lines, m_noti);
    BIND_ACTIONS(OnClick);
}

void ConstellationView::OnCreate() {
    m_rect = node();
    m_constellation = AstrologyModel::config->GetConstellation(m_constellationID);
    m_starIDs.clear();
    m_starMask = *node().Find("star-mask")->Get<Image>();
}

void ConstellationView::OnStart() {
    if (!m_constellation) return node().Destroy();
    m_nameText->SetText(m_constellation->GetName());
    // A star view beyond the constellation's stars keeps what the scene placed there: setting it up would read past
    // the constellation's stars.
    const size_t count = std::min(m_stars.size(), m_constellation->stars.size());
    for (size_t i = 0; i < count; ++i) m_stars[i]->Init(m_constellation->stars[i], *this);
    for (const Ref<AstrologyStarConnector>& line : m_lines) line->Init();
    for (const Star& star : m_constellation->stars) m_starIDs.push_back(star.starID);
    m_noti->SetActive(AstrologyModel::HasStarAvailableToEquip(*m_constellation));
    // The count's text and the icon's sprite are set with the count: left to the first focus, a constellation with
    // stars found would show the dim art of one with none all over the overview.
    UpdateCount();
    m_lock->node().SetActive(m_starDiscoveredCount == 0);
    Listen(AstrologyMap::targetingConstellationSuccess, &ConstellationView::OnFocus);
    Listen(AstrologyController::updateItemOnStarEvent, &ConstellationView::OnEquipItem);
    Listen(AstrologyController::discoverStarEvent, &ConstellationView::OnDiscoverStar);
    Listen(AstrologyController::focusStarEvent, &ConstellationView::OnFocusStar);
}

void ConstellationView::OnClick() {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    AstrologyController::FocusConstellation(&node(), true);
}

bool ConstellationView::Holds(const std::string& starID) const {
    return std::ranges::find(m_starIDs, starID) != m_starIDs.end();
}

void ConstellationView::OnFocus(Node* rect, bool isFocused) {
    const bool own = rect == m_rect.get();
    m_button->SetInteractable(!isFocused);
    m_focused = isFocused && own;
    // The dot and the lock are children too: the rest of the children leaves them as they were just set.
    const auto others = [this](auto&& apply) {
        for (const auto& child : node().children()) {
            if (child.get() != m_noti.get() && child.get() != &m_lock->node()) apply(*child);
        }
    };
    if (isFocused) {
        m_noti->Hide();
        m_lock->node().Hide();
        others([own](Node& child) { child.SetActive(own); });
        m_iconImage->SetColor(Color{1, 1, 1, own ? 1.0f : 0.0f});
    } else {
        m_noti->SetActive(AstrologyModel::HasStarAvailableToEquip(*m_constellation));
        m_lock->node().SetActive(m_starDiscoveredCount == 0);
        others([](Node& child) { child.Show(); });
        m_iconImage->SetColor(Color{1, 1, 1, 1});
    }
    if (!own) return;
    m_nameText2->SetText(m_constellation->GetName());
    UpdateCount();
    FadeAll(m_appearWhenFocusImage, isFocused ? 1 : 0);
    FadeAll(m_appearWhenFocusTexts, isFocused ? 1 : 0);
    for (const Ref<Image>& image : m_disappearWhenFocusImage) {
        const float back = image == m_lock ? LOCK_FADED_ALPHA : 1.0f;
        Tween::Fade(image, isFocused ? 0.0f : back, FADE_SECONDS);
    }
    FadeAll(m_disappearWhenFocusTexts, isFocused ? 0 : 1);
}

void ConstellationView::UpdateCount() {
    m_starDiscoveredCount = static_cast<int>(std::ranges::count_if(m_starIDs, &AstrologyModel::IsStarDiscovered));
    const int total = static_cast<int>(m_starIDs.size());
    const bool all = m_starDiscoveredCount == total;
    m_starDiscoveredText->SetText(
        fmt::format("<sprite name=\"{}\">", all ? "item_star" : "item_star_gray") +
        fmt::format(" <color={0}>{1}/{2}", all ? "#FEF15F" : "#7B7B7B", m_starDiscoveredCount, total));
    m_iconImage->SetSprite(m_sprites.at(m_starDiscoveredCount > 0 ? 1 : 0));
}

// The dot and the lock stay hidden while the constellation is focused, as focusing hid them: a star's panel that
// places an item would otherwise bring the constellation's own dot back over its sky.
void ConstellationView::OnDiscoverStar(const std::string& starID) {
    if (!Holds(starID)) return;
    UpdateCount();
    m_lock->node().SetActive(m_starDiscoveredCount == 0 && !m_focused);
    m_noti->SetActive(!m_focused && AstrologyModel::HasStarAvailableToEquip(*m_constellation));
}

void ConstellationView::OnEquipItem(const std::string& starID, const std::string& /*itemID*/, bool /*toEquip*/) {
    if (Holds(starID)) m_noti->SetActive(!m_focused && AstrologyModel::HasStarAvailableToEquip(*m_constellation));
}

void ConstellationView::OnFocusStar(StarView* starView, bool isFocused) {
    if (!m_focused) return;
    Tween::Fade(m_starMask, isFocused ? MASK_ALPHA : 0.0f, FADE_SECONDS);
    // The mask's place is read again for each star: moving one past it moves the mask, and a place read once would
    // set a later star on the wrong side of it, bright above the dimming or dimmed under it.
    Node& mask = m_starMask->node();
    const auto isFocusedView = [&](const Ref<StarView>& star) { return isFocused && star.get() == starView; };
    for (const Ref<StarView>& star : m_stars) {
        if (!isFocusedView(star)) continue;
        star->node().SetSiblingIndex(mask.siblingIndex() + 1);
    }
    for (const Ref<StarView>& star : m_stars) {
        if (isFocusedView(star)) continue;
        star->node().SetSiblingIndex(mask.siblingIndex() - 1);
    }
}
