#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

// One line of what a pack holds, as the store shows it: a picture and a text in the player's language.
struct PurchaseLine {
    std::string icon;
    std::string text;
};

// What the store shows while it asks the player to pay for a pack.
struct PurchaseRequest {
    std::string productId;
    std::string title;
    std::string picture;
    std::vector<PurchaseLine> contents;
    // The price as the store writes it.
    std::string price;
};

// A pack that the player has paid for, which the store holds until the game says that it has saved the goods.
struct PaidPurchase {
    // The store's own name for this one purchase.
    std::string token;
    std::string productId;
};

// The application store's in-app purchases. Each request is answered exactly once, on a later frame, with the
// purchase's token, or none when nothing was paid.
class PurchaseService {
public:
    virtual ~PurchaseService() = default;

    virtual void Purchase(PurchaseRequest request, std::function<void(std::optional<std::string> token)> done) = 0;
    // The purchases paid for and not finished, oldest first: those that a kill or a save that failed has cost the
    // game are handed over again at its next start.
    virtual std::vector<PaidPurchase> Unfinished() const = 0;
    // The game has saved what it paid for these purchases: the store lets them go, all in one write. Tells whether it
    // holds none of them any more; when it could not write, it holds them all, and hands them over again.
    virtual bool Finish(const std::vector<std::string>& tokens) = 0;
    // Whether the store's record of its purchases exists but cannot be read, or is damaged. It then sells nothing,
    // hands over nothing and writes nothing over the record, and the player is told.
    virtual bool isUnreadable() const { return false; }
};
