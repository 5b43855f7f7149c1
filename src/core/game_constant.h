#pragma once

// Fixed values that several features share.
struct GameConstant {
    static constexpr const char* AUDIO_CLICK = "ui_click";
    static constexpr const char* AUDIO_CLICK_DISABLE = "click_disable";
    static constexpr const char* AUDIO_COLLECT_COIN_GEM = "collect_coin_gem";
    static constexpr const char* AUDIO_UI_CLICK_TAB = "ui_click_tab";
    static constexpr const char* AUDIO_UI_CLOSE = "ui_close";
    static constexpr const char* AUDIO_IAP_PURCHASE = "ui_purchase";

    static constexpr float PAUSE_BATTLE_SPEED = 0;
    static constexpr float DEFAULT_BATTLE_SPEED = 1;
    static constexpr float BATTLE_VOLUME_DEFAULT = 1;
    static constexpr float BATTLE_VOLUME_LOWER = 0.2f;
    static constexpr int TIME_COOLDOWN_ATTACK_BOSS = 20;

    // The text of an empty skill or companion slot, as DEFAULT_SKILLS spells it: named once, since a slot list read
    // with another spelling would take the empty slot for an item.
    static constexpr const char* EMPTY_SLOT = "none";
    static constexpr const char* DEFAULT_SKILLS = "none,none,none,none,none,none";
};
