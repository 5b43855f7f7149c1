/*
 * Links the store's update check to the update itself: the check's result is kept in m_info, a
 * shared flag announces an available update, and the update signal later hands the kept info back
 * to the store.
 */
#include "services/wrappers/in_app_update_manager.h"

#include "engine/base/log.h"
#include "platform/platform.h"
#include "services/system_controller.h"

REGISTER_COMPONENT(InAppUpdateManager);

void InAppUpdateManager::OnCreate() {
    Listen(SystemController::initInappUpdateEvent, &InAppUpdateManager::OnInit);
    Listen(SystemController::doUpdateEvt, &InAppUpdateManager::OnDoUpdate);
}

// This game runs in no editor, so the check is never skipped.
void InAppUpdateManager::OnInit() {
    Platform::Get().store->GetUpdateInfo(Guard(&InAppUpdateManager::OnChecked));
}

void InAppUpdateManager::OnChecked(const std::optional<std::string>& error, StoreService::UpdateInfo info) {
    // A failed check leaves the kept info and the flag as they were.
    if (error) return Log::Info("InAppUpdateManager - Check update fail:{}", *error);
    m_info = info;
    if (info.available) SystemVariable::updateReady = true;
}

void InAppUpdateManager::StartUpdate(StoreService::UpdateInfo info) {
    // Lowered before the store is asked; here only another check that finds an update raises it
    // again.
    SystemVariable::updateReady = false;
    Platform::Get().store->StartImmediateUpdate(info, /*allowAssetPackDeletion=*/true, [](const auto&) {
        Platform::Get().store->CompleteUpdate([](const auto&) { Log::Info("InAppUpdateManager - finish update"); });
    });
}
