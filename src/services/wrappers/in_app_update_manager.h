#pragma once

#include "engine/scene/component.h"
#include "platform/store_service.h"

// Asks the store on its signal whether there is a newer version, and installs it on the update signal. It keeps no
// pointer to itself, as nothing reaches it but its two signals, and no update manager of its own: the platform's store
// service is the one every call goes to. It lives across scenes as a component of the services' root, which keeps its
// node at wake.
class InAppUpdateManager : public Component {
public:
    void OnCreate() override;

private:
    void OnInit();
    void OnChecked(const std::optional<std::string>& error, StoreService::UpdateInfo info);
    void OnDoUpdate() { StartUpdate(m_info); }
    static void StartUpdate(StoreService::UpdateInfo info);

    StoreService::UpdateInfo m_info;
};
