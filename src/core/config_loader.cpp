/*
 * Opens the save service on first request and reuses it afterwards; item frames are looked up in
 * the UI table.
 */
#include "core/config_loader.h"

#include "core/save/save_service.h"
#include "ui/ui_config.h"

ConfigLoader::ConfigLoader() = default;
// Defined here, where the save service's header is included: deleting through the unique_ptr needs
// the complete type.
ConfigLoader::~ConfigLoader() = default;

ICloudSaveService& ConfigLoader::cloudSave() {
    if (!cloudSaveService) cloudSaveService = OpenSaveService();
    return *cloudSaveService;
}

const SpriteName& ConfigLoader::GetItemRarityFrame(ItemRarity rarity) const {
    return uiConfig->GetRarityFrame(rarity);
}
