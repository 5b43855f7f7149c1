#pragma once

#include <vector>

#include "engine/scene/component.h"

class Image;
class Label;
struct ToyData;

// One kept toy in detail: its bonuses, the hero it is tied to, and a row for every buff slot.
class ToyCard : public Component {
public:
    void Bind(Binder& bind) override;
    // Everything but the lock mark, which the toy panel shows with its lock switch, and the buff rows.
    void ShowToy(const ToyData& toyData);
    void ShowLock(bool locked);
    // A row for every buff slot: the toy panel fills them before the rest of the card, the fuse panel after it.
    void UpdateBuffDisplay(const ToyData& toyData);

private:
    Ref<Image> m_frame;
    Ref<Image> m_icon;
    Ref<Label> m_level;
    Ref<Label> m_toyName;
    Ref<Label> m_atk;
    Ref<Label> m_hp;
    Ref<Label> m_hero;
    Ref<Node> m_lock;
    // The buff rows are its children (no `m_buffDisplays` list), made once and filled anew at each showing rather than
    // destroyed and made again: a destroyed row stays among the children until the frame ends.
    Ref<Node> m_buffs;
    Template m_buffSample;
    // For any other hero, then for the current one.
    std::vector<Color> m_heroColors;
};
