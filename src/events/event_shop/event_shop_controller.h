#pragma once

#include "engine/base/event.h"

// The event shop's changes, and the events that its screen follows.
class EventShopController {
public:
    static inline Event<int, int> buyItemEvent;
    static inline Event<> renewShopEvent;
    static inline Event<int> changeExchangeRainbowEvent;

    static void RenewDaily();
    static void BuyItem(int tab, int slot);
    static void ChangeExchangeRainbow(int value) { changeExchangeRainbowEvent.Raise(value); }
};
