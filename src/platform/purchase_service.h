#pragma once

#include <functional>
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

// The application store's in-app purchases. Each request is answered exactly once, on a later frame.
class PurchaseService {
public:
    virtual ~PurchaseService() = default;

    virtual void Purchase(PurchaseRequest request, std::function<void(bool bought)> done) = 0;
};
