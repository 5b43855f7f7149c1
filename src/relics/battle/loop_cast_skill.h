#pragma once

#include <string>
#include <vector>

#include "engine/base/ordered_map.h"
#include "engine/scene/component.h"

class PlayerSkill;

// Casts a random one of its skills at once (or, when told to wait, after one period) and then every period, whatever
// the battle speed.
class LoopCastSkill : public Component {
public:
    // The collectors' holders, by the relic, treasure or entry that they cast for.
    using Holders = OrderedMap<std::string, Ref<Node>>;

    void Init(std::vector<Ref<PlayerSkill>> skills, double timeCD, bool waitFirst = false);

private:
    Routine ICastSkillEverySeconds();

    // The objects alone: each is cast with the skill id it was made with.
    std::vector<Ref<PlayerSkill>> m_skills;
    double m_timeCD = 0;
    bool m_waitFirst = false;
};

// The object of a skill that an item casts by itself; null for an id that the catalogue lacks.
PlayerSkill* CreateItemSkill(const std::string& skillID, Node& parent, Node& hero);

template <typename Predicate>
void DropHoldersIf(LoopCastSkill::Holders& holders, Predicate unwanted) {
    for (const auto& [id, holder] : LoopCastSkill::Holders(holders)) {
        if (!unwanted(id)) continue;
        // A holder with nothing to repeat (a period of 0, or no skill the catalogue has) destroyed itself when it was
        // made: destroying it again would reach a node that is gone.
        if (holder) holder->DestroyNow();
        holders.erase(id);
    }
}
