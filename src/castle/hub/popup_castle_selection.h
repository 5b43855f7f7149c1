#pragma once

#include <map>
#include <string>

#include "castle/looting/loot_config.h"
#include "engine/tween/tween.h"
#include "ui/popups/popup.h"

// The castle hub of the bottom bar: six entries into the castle's screens. It lives for the whole game scene, and
// drives the live looting cycles and the boost countdown while its panel is hidden.
class PopupCastleSelection : public Popup {
public:
    void Bind(Binder& bind) override;
    void OnStart() override;

private:
    void Open() override;
    void Close() override;

    void StartLooting();
    Routine ILoot();
    Routine ILootBoostTimer();
    void StartAreaCycle(size_t index, LootAreaName area, const LootAreaConfig& config, float timeScale = 1);
    void OnCycleStep(size_t index, LootAreaName area, float progress);
    void OnCycleComplete(size_t index, LootAreaName area);
    void OnRestartAreaLooting();
    void OnUpdateTimeBoost();
    void UpdateTimeBoostLoot();
    void OnIncreaseCharacterLevel(const std::string& heroId);

    Tween m_showTweener;
    RoutineHandle m_lootTimer;
    RoutineHandle m_lootBoostTimer;
    std::map<LootAreaName, Tween> m_tweenerProgress;
};
