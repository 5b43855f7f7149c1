#pragma once

#include "platform/purchase_service.h"

class Platform;

// A store that sells nothing: Platform::purchaseScreen asks the player, who pays no money, whether to take the
// pack. Without that screen every request is taken.
class LocalStore : public PurchaseService {
public:
    explicit LocalStore(Platform& platform) : m_platform(platform) {}

    void Purchase(PurchaseRequest request, std::function<void(bool bought)> done) override;

private:
    Platform& m_platform;
};
