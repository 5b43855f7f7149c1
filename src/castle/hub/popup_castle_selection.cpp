#include "castle/hub/popup_castle_selection.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "castle/looting/loot_controller.h"
#include "castle/looting/loot_model.h"
#include "engine/app/application.h"
#include "engine/base/named_enum.h"
#include "engine/time/clock.h"
#include "heroes/roster/character_controller.h"
#include "heroes/roster/character_model.h"

REGISTER_COMPONENT(PopupCastleSelection);

namespace {

constexpr float SHOW_REACH = 100;
constexpr float SHOW_SECONDS = 1;
constexpr float BOOST_TIME_SCALE = 2;

// The record at a position of the area table, which keeps one record per area in a fixed order.
const LootAreaRecord* RecordAt(size_t index) {
    const auto& records = LootModel::areaActiveData();
    // An index past the table's end would read past it.
    if (index >= records.size()) return nullptr;
    return &(records.begin() + static_cast<std::ptrdiff_t>(index))->second;
}

float CycleTimeScale() {
    return LootModel::timeBoostRemaining > 0 ? BOOST_TIME_SCALE : 1;
}

}  // namespace

void PopupCastleSelection::Bind(Binder& bind) {
    Popup::Bind(bind);
}

void PopupCastleSelection::OnStart() {
    // Levels reached in the last run whose display never closed: left to the looting screen's next close, their boxes
    // would never come to a player who does not open it again.
    LootController::PayPendingLevelRewards(false);
    StartLooting();
    Listen(LootController::updateCharacterAreaEvent, &PopupCastleSelection::OnRestartAreaLooting);
    Listen(LootController::restartAreaLootingEvent, &PopupCastleSelection::OnRestartAreaLooting);
    Listen(LootController::updateTimeBoostEvent, &PopupCastleSelection::OnUpdateTimeBoost);
    Listen(CharacterController::increaseCharacterLevelEvent, &PopupCastleSelection::OnIncreaseCharacterLevel);
    // No frame counts the boost down in the background: without this it would outlast its end, doubling the looting.
    Listen(Application::pauseEvent, [this](bool paused) {
        if (!paused) UpdateTimeBoostLoot();
    });
    UpdateTimeBoostLoot();
}

void PopupCastleSelection::Open() {
    // The bar closes the hub before every opening, and the close stops the last opening's tween.
    m_panel->Show();
    // The bottom offset goes to -value and the top offset to +value; the sides stay as they are.
    const auto reach = [this](float value) {
        m_panel->SetOffsets({m_panel->offsetMin().x, -value}, {m_panel->offsetMax().x, value});
    };
    reach(SHOW_REACH);
    m_showTweener = Tween::Value<float>(this, SHOW_REACH, 0, SHOW_SECONDS, reach).Ease(Ease::OutBack);
}

void PopupCastleSelection::Close() {
    m_panel->Hide();
    m_showTweener.Kill();
}

void PopupCastleSelection::StartLooting() {
    m_lootTimer.Stop();
    m_lootTimer = StartRoutine(ILoot());
}

Routine PopupCastleSelection::ILoot() {
    co_await NextFrame();
    if (!LootModel::HasAreaActive()) co_return;
    size_t index = 0;
    for (const auto& [key, record] : LootModel::areaActiveData()) {
        const size_t i = index++;
        const auto area = ParseEnum<LootAreaName>(key);
        // A key that names no area (only a damaged save holds one) has no configuration: reading one would crash.
        if (!area || record.characterId.empty() || record.storage >= record.amountProductMaxStorage) continue;
        // A record whose area the table has lost has no cycle length: reading it would crash.
        const LootAreaConfig* config = LootModel::config->GetLootAreaConfig(*area);
        if (!config) continue;
        const auto running = m_tweenerProgress.find(*area);
        if (running != m_tweenerProgress.end() && running->second.playing()) continue;
        StartAreaCycle(i, *area, *config);
    }
}

void PopupCastleSelection::StartAreaCycle(size_t index, LootAreaName area, const LootAreaConfig& config,
                                          float timeScale) {
    const auto seconds = static_cast<float>(config.timePerSeconds);
    m_tweenerProgress[area] =
        Tween::Custom(this, seconds, [this, index, area](float progress, bool) { OnCycleStep(index, area, progress); })
            .Ease(Ease::Linear)
            .TimeScale(timeScale)
            .OnComplete(this, [this, index, area] { OnCycleComplete(index, area); });
}

void PopupCastleSelection::OnCycleStep(size_t index, LootAreaName area, float progress) {
    Tween& tween = m_tweenerProgress[area];
    tween.TimeScale(CycleTimeScale());
    // A record gone from the table (read past its end, it would crash) counts as one whose hero has left.
    const LootAreaRecord* record = RecordAt(index);
    if (!record || record->characterId.empty()) {
        tween.Kill();
        LootModel::progressLootings[area] = 0;
        return;
    }
    LootModel::progressLootings[area] = progress;
}

void PopupCastleSelection::OnCycleComplete(size_t index, LootAreaName area) {
    const LootAreaConfig* config = LootModel::config->GetLootAreaConfig(area);
    // A record or area that the table has lost since the cycle began would be read past its end or through nothing,
    // and crash the game.
    if (!RecordAt(index) || !config) return;
    // The credit of the cycle (start, storage, experience, then the store's refresh) is the controller's, in this
    // order, so that the looting checks can run a cycle without the hub; its answer is whether the store had room
    // before the credit.
    if (LootController::CompleteCycle(*config)) {
        // The next cycle goes on at the speed that this one's last step set, as a restarted tween would: begun at 1,
        // each boosted cycle would run half a frame longer.
        StartAreaCycle(index, area, *config, CycleTimeScale());
    } else {
        m_tweenerProgress[area].Kill();
        LootController::NotiFullStorage(area);
    }
}

void PopupCastleSelection::OnRestartAreaLooting() {
    StartLooting();
}

void PopupCastleSelection::OnUpdateTimeBoost() {
    UpdateTimeBoostLoot();
}

void PopupCastleSelection::UpdateTimeBoostLoot() {
    // From the latest moment taken, so that a clock set back leaves no more of the boost than was bought.
    const double remaining = LootModel::GetBoostEnd() - Clock::Latest().epochSeconds();
    if (remaining <= 0) {
        LootModel::timeBoostRemaining = 0;
        return;
    }
    // A damaged end time far ahead would pass an int's range, where the cast is undefined and could leave the boost
    // running for ever or not at all.
    LootModel::timeBoostRemaining =
        static_cast<int>(std::min(std::floor(remaining), double{std::numeric_limits<int>::max()}));
    m_lootBoostTimer.Stop();
    m_lootBoostTimer = StartRoutine(ILootBoostTimer());
}

// Counts the boost down in real time, whatever the game's speed.
Routine PopupCastleSelection::ILootBoostTimer() {
    while (LootModel::timeBoostRemaining > 0) {
        co_await RealSeconds(1);
        LootModel::timeBoostRemaining -= 1;
        LootController::UpdateTimeRemaining();
    }
}

void PopupCastleSelection::OnIncreaseCharacterLevel(const std::string& heroId) {
    if (!LootModel::CheckCharacterIsActive(heroId)) return;
    const LootAreaConfig* area = LootModel::GetAreaConfigActiveWithCharacterId(heroId);
    if (CharacterModel::CharacterLevel(heroId) != area->requirementLevelHero) return;
    LootModel::UpdateAreaActiveData(area->lootAreaName, std::nullopt, std::nullopt, std::nullopt,
                                    LootModel::AmountProductPerXSecondsAfterCalculation(*area, heroId),
                                    LootModel::AmountProductMaxStorageAfterCalculation(*area, heroId));
}
