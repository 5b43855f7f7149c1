#include "core/save/save_service.h"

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

const DataCheck::Step check{[] { LoadDefaults(); }};

}  // namespace

std::unique_ptr<ICloudSaveService> OpenSaveService() {
    auto service = std::make_unique<CloudSyncSaveService>(Platform::Get(), LoadDefaults());
    service->Load();
    return service;
}
