#pragma once

#include <string>
#include <vector>

#include "relics/relics/relic_config.h"
#include "ui/ui_config.h"

class EquippableItem;
class Node;
class Label;
class Template;

// The words and lists that the relic screens share.
namespace RelicTexts {

// "Level 3", in the player's language.
std::string ItemLevel(int level);
std::string Title(ConstTitle title, const std::string& fallback = {});
// The inline sprite of a resource's icon: `<sprite name="resources/tear">`.
std::string SpriteTag(ResourceType resource);
// The worn effect at the relic's current level, its targets named and its figures filled in.
std::string Description(const RelicData& relic);
// "ATK + 12%"
std::string OwnedLine(PlayerStats stat, double value);

// Which side of a worn effect a link of its description names; the group panel and the collection each read it as
// their own `BonusTarget`.
enum class BonusTarget { None = 0, UsageTarget, TargetImpact };
BonusTarget TargetOfLink(const std::string& link);

// The skills or companions that a side of the relic's effect lists, and whether they are skills.
struct TargetItems {
    std::vector<const EquippableItem*> items;
    bool skills = false;
};
TargetItems ListTargets(const RelicData& relic, BonusTarget target);
std::string TargetTitle(const RelicData& relic, BonusTarget target);

// Fills an info panel: title, then one cell per listed item.
void FillInfo(const RelicData& relic, BonusTarget target, Label& title, Node& container, const Template& cell);

}  // namespace RelicTexts
