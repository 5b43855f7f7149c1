#pragma once

#include <fmt/format.h>

#include "battle/field/battle_field_controller.h"
#include "engine/physics/collider.h"
#include "engine/scene/layouts.h"
#include "equipment/items/skill_config.h"
#include "skills/views/skill_display_item.h"
#include "support/sparring_fixture.h"

// A sparring fight with the cast bar, all its slots open, and the collectors of relics and treasures. The foes are
// of one size and stand on one spot, but for the last, which is on the screen and out of every skill's reach.
class CastBarFixture : public SparringFixture {
protected:
    void OpenFight() {
        MainModel::highestStage.Set(999);
        SetSavedText("total-quest-completed", "99");
        OpenSparring(6);
        Layouts::Define("test-skills", R"(<node component="RelicCollector TreasureCollector MagicItemCollector">
                                          <canvas><include layout="skills/cast-bar"/></canvas></node>)");
        Template("test-skills").Instantiate(Scene::root());
        LineUp();
    }

    static void LineUp() {
        Run(12);
        ASSERT_GE(logic().enemies().size(), 3u);
        for (EnemyBase* enemy : logic().enemies()) {
            enemy->node().SetPosition({60, 225});
            enemy->node().Get<BoxCollider>()->SetSize({100, 150});
            enemy->node().Get<BoxCollider>()->offset = {0, 75};
        }
        logic().enemies().back()->node().SetPosition({500, 700});
    }

    static SkillDisplayItem& Slot(int index) {
        return *Scene::FindByName(fmt::format("cast-slot-{}", index + 1))->Get<SkillDisplayItem>();
    }

    static void EquipSkill(int slot, const std::string& id, bool toEquip = true) {
        GameController::EquipSkill(id, slot, toEquip);
        SetStats();
    }

    static const Skill& Definition(const std::string& id) {
        return *ConfigLoader::instance().skillConfig->GetSkill(id);
    }

    static double Lost(size_t enemy) { return FOE_HEALTH - logic().enemies().at(enemy)->health(); }
};
