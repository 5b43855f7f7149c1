#include "equipment/items/skill.h"

#include <fmt/format.h>

#include "core/config_loader.h"
#include "core/game_controller.h"
#include "core/game_utils.h"
#include "equipment/items/skill_config.h"

void SkillStats::Read(const DataNode& in) {
    in.Optional("level", level);
    in.Field("attack", attack);
    in.Field("ownedEffect", ownedEffect);
    in.Field("timeCd", timeCd);
    in.Field("mergeCost", mergeCost);
    // Without a cooldown the cast bar would cast the skill again on every frame.
    in.Require(timeCd > 0, "needs a timeCd above 0");
}

void Skill::Read(const DataNode& in) {
    MergeableItem::Read(in);
    // The catalogue draws one picture per skill: the cast bar's icon is the item's own unless the data names another.
    itemDisplay = in.Get("itemDisplay", itemIcon);
    in.Optional("lifeTime", lifeTime);
    in.Optional("numberOfChild", numberOfChild);
    in.Optional("skillPrefab", skillPrefab);
    // The level rows are part of the catalogue's data, so there is no separate authoring text to parse into them.
    Catalogue::ReadLevels(in["skillStatsContainer"], "skillStats", skillStatsContainer.skillStats);
}

const EquippableItem* Skill::GetFusedTargetItem() const {
    return Catalogue::After(ConfigLoader::instance().skillConfig->GetAllSkills(), this);
}

// Held in the table: a damaged save's level past the last row would otherwise read beyond it and crash the cast bar
// or the skill tab.
const SkillStats& Skill::GetStatsByLevel(int level) const {
    return ClampedAt(skillStatsContainer.skillStats, level);
}

std::string Skill::GetDescription() const {
    return ReplaceAll(GameUtils::GetLocalizedStringByKey(descriptionLocaleKey), "/0/",
                      fmt::format("<color=#AD4344>{}%</color>", GetAttack()));
}

void Skill::SetLevel(int level) const {
    GameController::UpdateSkillLevel(itemID, level);
}
