/*
 * Starts, stops and restarts the game inside one test process. SetUp gives each test an empty
 * in-memory platform, a fixed clock and a fixed random seed, so runs repeat. Restarting keeps that
 * platform, which lets saved data outlive the reset of everything else. Start then fills the
 * configs either from the shipped tables or with empty catalogues, as m_shippedTables says.
 */
#include "support/game_fixture.h"

#include "core/boot/game_configs.h"
#include "engine/base/restart.h"
#include "engine/random/random.h"
#include "equipment/items/earring_config.h"
#include "equipment/items/gear_config.h"
#include "equipment/items/skill_config.h"
#include "equipment/items/talisman_config.h"
#include "equipment/main_stats/main_stats.h"
#include "platform/platform.h"

namespace {

void StoreEmptyCatalogues() {
    ConfigLoader& loader = ConfigLoader::instance();
    loader.mainStatsConfig = loader.Create<MainStatsConfig>();
    // One entry for each stat, so the table is not quite empty.
    for (PlayerStats stat : ValuesOf<PlayerStats>()) loader.mainStatsConfig->configs.emplace_back().stats = stat;
    loader.gearConfig = loader.Create<GearConfig>();
    loader.skillConfig = loader.Create<SkillConfig>();
    loader.talismanConfig = loader.Create<TalismanConfig>();
    loader.earringConfig = loader.Create<EarringConfig>();
}

}  // namespace

void GameFixture::SetUp() {
    DataNode::KeepParsedFiles();
    ::Restart::ResetEverything();
    Platform::Install(Platform::InMemory());
    Clock::Fix(StartTime());
    Random::Seed(1);
    Start();
}

void GameFixture::TearDown() {
    ::Restart::ResetEverything();
    Platform::Install(Platform::InMemory());
}

void GameFixture::Boot() {
    // Set before restarting because Start reads it; later restarts then load the shipped tables
    // too.
    m_shippedTables = true;
    Restart();
}

void GameFixture::Restart(double secondsAway) {
    Quit();
    // The clock moves while the game is down: Restart(3600) starts it an hour after it quit.
    Clock::Advance(secondsAway);
    Start();
}

// Unlike Quit, this does not flush the save first.
void GameFixture::Kill() {
    ::Restart::ResetEverything();
    Start();
}

void GameFixture::Quit() {
    save().Flush();
    ::Restart::ResetEverything();
}

void GameFixture::SetSavedText(std::string_view key, std::string_view text) {
    save().SetValue(key, text);
    // Without this, a value cached earlier could hide the new text.
    SavedStore::DropCaches();
}

void GameFixture::Start() {
    if (m_shippedTables) {
        const GameConfigs configs = GameConfigs::Load();
        configs.StoreShared();
        configs.HandOver();
        Configure();
        MainModel::UpdateDailyLogin();
        MainModel::LoadUserInfo();
    } else {
        StoreEmptyCatalogues();
        Configure();
        MainModel::InitEmptyData();
    }
}
