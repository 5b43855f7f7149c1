/*
 * Opens the save store the game runs on and supplies its defaults. LoadDefaults reads them from
 * JSON afresh for each of its two users: OpenSaveService, which builds the store with them before
 * loading it, and a data check, which compares one of them with the constant in code.
 */
#include "core/save/save_service.h"

#include <fmt/format.h>

#include "core/data_key.h"
#include "core/game_constant.h"
#include "core/save/cloud_sync_save_service.h"
#include "engine/assets/data_check.h"
#include "engine/assets/data_node.h"
#include "platform/platform.h"

namespace {

std::vector<ACloudSaveService::CloudSaveData> LoadDefaults() {
    std::vector<ACloudSaveService::CloudSaveData> defaults;
    for (const auto& [key, value] : DataNode::Load("config/save_defaults.json").members()) {
        defaults.push_back({key, value.As<std::string>()});
    }
    return defaults;
}

// The six empty skill slots of a new game are the shared constant's text.
const DataCheck::Step check{[] {
    for (const auto& [key, value] : LoadDefaults()) {
        // A file that lacks this key passes; just a differing text is reported.
        if (key == DataKey::CURRENT_SKILLS && value != GameConstant::DEFAULT_SKILLS) {
            DataCheck::Report(fmt::format("config/save_defaults.json: {} is \"{}\", not \"{}\"", key, value,
                                          GameConstant::DEFAULT_SKILLS));
        }
    }
}};

}  // namespace

std::unique_ptr<ICloudSaveService> OpenSaveService() {
    auto service = std::make_unique<CloudSyncSaveService>(Platform::Get(), LoadDefaults());
    service->Load();
    return service;
}
