#pragma once

#include <string>
#include <vector>

#include "castle/astrology/astrology_config.h"
#include "engine/base/event.h"
#include "engine/scene/component.h"

class Button;
class Image;
class Label;
class ConstellationView;

// The state of the star map that its views and the popup share: the popup's two statics, kept here rather than on
// `PopupAstrology`, which only its own source file declares, because the star and constellation views read them.
struct AstrologyMap {
    // A constellation was focused (true) or left (false).
    static inline Event<Node*, bool> targetingConstellationSuccess;
    static inline bool hasFocusStar = false;
};

// One star of a constellation: its glow, its frame by rarity, and what sits on it.
class StarView : public Component {
public:
    void Bind(Binder& bind) override;

    void Init(const Star& star, ConstellationView& constellation);
    void OnClick();

    const Star* star() const { return m_star; }
    const ConstellationView* constellation() const { return m_constellation.get(); }
    bool focused() const { return m_focused; }

private:
    void UpdateOuterDisplay();
    void UpdateItem();
    void UpdateNoti(bool shown = true);
    void OnTargetConstellation(Node* rect, bool toShow);
    void OnDiscoverStar(const std::string& starID);
    void OnUpdateItem(const std::string& starID, const std::string& itemID, bool toEquip);
    void OnFocusStar(StarView* starView, bool isFocused);

    Ref<Image> m_outerLight;
    std::vector<SpriteName> m_outerLightSprites;
    std::vector<Ref<Node>> m_outerBlinks;
    Ref<Node> m_lock;
    Ref<Image> m_frame;
    Ref<Image> m_itemIcon;
    Ref<Node> m_halo;
    Ref<Label> m_levelText;
    Ref<Node> m_noti;

    Ref<Image> m_buttonImage;
    Ref<Image> m_plus;
    const Star* m_star = nullptr;
    Ref<ConstellationView> m_constellation;
    Ref<Node> m_constellationRect;
    bool m_constellationFocused = false;
    Ref<Node> m_outerBlinker;
    bool m_focused = false;
};

// A line between two stars, bright once both are discovered.
class AstrologyStarConnector : public Component {
public:
    void Bind(Binder& bind) override;
    void OnCreate() override;

    void Init();
    void UpdateLine();
    // Lays the line between its first two stars; for the layout of the map, not for play.
    void UpdateData();

private:
    void OnDiscoverStar(const std::string& starID);

    std::vector<SpriteName> m_sprites;
    std::vector<Ref<Node>> m_stars;
    Ref<Node> m_rect;
    Ref<Image> m_image;
    std::vector<std::string> m_starIDs;
};

// One constellation of the map: small in the overview, full size when focused, with its stars and lines.
class ConstellationView : public Component {
public:
    void Bind(Binder& bind) override;
    void OnCreate() override;
    void OnStart() override;

    void OnClick();
    const Constellation* constellation() const { return m_constellation; }
    bool focused() const { return m_focused; }

private:
    void OnFocus(Node* rect, bool isFocused);
    void UpdateCount();
    void OnDiscoverStar(const std::string& starID);
    void OnEquipItem(const std::string& starID, const std::string& itemID, bool toEquip);
    void OnFocusStar(StarView* starView, bool isFocused);
    bool Holds(const std::string& starID) const;

    std::string m_constellationID;
    std::vector<Ref<StarView>> m_stars;
    Ref<Button> m_button;
    std::vector<Ref<Image>> m_appearWhenFocusImage;
    std::vector<Ref<Label>> m_appearWhenFocusTexts;
    std::vector<Ref<Image>> m_disappearWhenFocusImage;
    std::vector<Ref<Label>> m_disappearWhenFocusTexts;
    std::vector<SpriteName> m_sprites;
    Ref<Image> m_lock;
    Ref<Image> m_iconImage;
    Ref<Label> m_nameText;
    Ref<Label> m_nameText2;
    Ref<Label> m_starDiscoveredText;
    std::vector<Ref<AstrologyStarConnector>> m_lines;
    Ref<Node> m_noti;

    const Constellation* m_constellation = nullptr;
    Ref<Node> m_rect;
    int m_starDiscoveredCount = 0;
    std::vector<std::string> m_starIDs;
    Ref<Image> m_starMask;
    bool m_focused = false;
};
