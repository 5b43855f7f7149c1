#include "core/config_loader.h"

#include "core/save/save_service.h"

ConfigLoader::ConfigLoader() = default;
ConfigLoader::~ConfigLoader() = default;

ICloudSaveService& ConfigLoader::cloudSave() {
    if (!m_cloudSaveService) m_cloudSaveService = OpenSaveService();
    return *m_cloudSaveService;
}
