#pragma once

#include <filesystem>

#include "platform/purchase_service.h"

class Platform;

// A store that sells nothing: Platform::purchaseScreen asks the player, who pays no money, whether to take the
// pack. Without that screen every request is taken. The purchases that the game has not finished are kept in a
// file of their own, or in memory without one.
class LocalStore : public PurchaseService {
public:
    static constexpr const char* FILE_NAME = "purchases";

    explicit LocalStore(Platform& platform, std::filesystem::path file = {});

    void Purchase(PurchaseRequest request, std::function<void(std::optional<std::string> token)> done) override;
    std::vector<PaidPurchase> Unfinished() const override { return m_unfinished; }
    bool Finish(const std::vector<std::string>& tokens) override;
    bool isUnreadable() const override { return m_unreadable; }

private:
    // Reads the file, which may be missing; false when it cannot be read or is damaged.
    bool Read();
    // Whether the record can be read, trying again if it could not.
    bool Readable();
    // Records a purchase as paid; none when the record could not be written, and then nothing is paid.
    std::optional<std::string> Record(const std::string& productId);
    bool Write() const;

    Platform& m_platform;
    std::filesystem::path m_file;
    std::vector<PaidPurchase> m_unfinished;
    // Tokens are never used twice, so that one that a game still remembers names no new purchase.
    long long m_nextNumber = 1;
    bool m_unreadable = false;
};
