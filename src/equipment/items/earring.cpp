#include "equipment/items/earring.h"

#include "core/config_loader.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "equipment/catalogue.h"
#include "equipment/items/earring_config.h"

void Earring::Read(const DataNode& in) {
    Gear::Read(in);
    Catalogue::ReadRows(in["earringStatsContainer"], "earringStats", m_levels);
    in.Field("minCollectableDifficulty", m_minCollectableDifficulty);
    in.Field("maxCollectableDifficulty", m_maxCollectableDifficulty);

    // Every level reads its row: an earring without one would read past an empty table and crash its panel.
    in.Require(!m_levels.empty(), "needs at least 1 row");
    // Wearing books on ATK and merging on the first impact stat: were they to differ, the worn earring's merges would
    // raise one stat and taking it off lower another, leaving a bonus behind for good.
    in["impactStats"].Require(impactStats.front() == PlayerStats::ATK, "must begin with ATK");
}

const EquippableItem* Earring::GetFusedTargetItem() const {
    return Catalogue::After(Catalogue::All(ConfigLoader::instance().earringConfig->earrings), this);
}

bool Earring::IsWorn() const {
    return MainModel::currentEarring() == itemID;
}

bool Earring::Collectable(int difficulty) const {
    return m_minCollectableDifficulty <= difficulty && difficulty <= m_maxCollectableDifficulty;
}

void Earring::SetLevel(int level) const {
    GameController::UpdateEarringLevel(itemID, level);
}
