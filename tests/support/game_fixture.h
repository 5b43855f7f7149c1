#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/config_loader.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "core/save/save_service.h"
#include "engine/assets/data_node.h"
#include "engine/time/clock.h"

// A new player on a device in memory, with a fixed clock and seed and no window. It begins bare: the shared
// catalogues are empty and every stat has base 1. Boot adds the shipped tables.
class GameFixture : public testing::Test {
protected:
    // Wednesday 15 April 2026, noon.
    static DateTime StartTime() { return {2026, 4, 15, 12}; }

    void SetUp() override;
    void TearDown() override;

    // Runs at every start, before the user data is loaded: the place to hand features small tables of the test's
    // own, such as `RingModel::Init(Table<RingConfig>(R"({...})"))`. After Boot they replace the shipped ones.
    virtual void Configure() {}

    // Starts again, from now on as the game does: shipped tables, daily roll-over, repairs.
    void Boot();
    // Quits, lets the time pass and starts again on the same save. All other state and every subscription is gone.
    void Restart(double secondsAway = 0);
    // Starts again on what the device held at the end of the last frame: nothing gets to save on the way out.
    void Kill();
    // Quits without starting again, for tests that go on with the loading scene.
    void Quit();

    // A configuration that lives until the next restart.
    template <class Config>
    static Config& Table(std::string_view json) {
        Config* config = ConfigLoader::instance().Create<Config>();
        config->Read(DataNode::Parse(json));
        return *config;
    }
    // One of the shipped tables, by its file's name, for a feature that the test does not set up itself.
    template <class Config>
    static Config& ShippedTable(std::string_view name) {
        Config* config = ConfigLoader::instance().Create<Config>();
        config->Read(DataNode::Load("config/" + std::string(name) + ".json"));
        return *config;
    }

    static ICloudSaveService& save() { return ConfigLoader::instance().cloudSave(); }
    static std::string SavedText(std::string_view key) { return save().GetValue<std::string>(key); }
    // Writes behind the models' backs, as a damaged or older save would have it.
    static void SetSavedText(std::string_view key, std::string_view text);
    static double Bonus(StatsSource source, PlayerStats stat) { return MainModel::allBonusStats(source).at(stat); }

private:
    void Start();

    bool m_shippedTables = false;
};

// The same, booted with the shipped tables from the first.
class BootedGameFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Boot();
    }
};
