/*
 * Gives the texts that name saved values as compile-time constants, so that the code that writes a
 * value and the code that reads it back can share one spelling. The struct holds no state and
 * needs no instance; its members are static constexpr, hence implicitly inline, and need no
 * definition in a source file. A constant's name may change freely, but its text is what existing
 * saves hold: after a change of text, a value saved under the old one is no longer found.
 */
#pragma once

// The keys under which the central player state is saved.
struct DataKey {
    static constexpr const char* TOTAL_COIN = "total-coin";
    static constexpr const char* TOTAL_GEM = "total-gem";
    static constexpr const char* TOTAL_RESOURCES = "total-resources";
    // The text is not simply the constant's name in lower case, which would give
    // "main-char-stats": a key rebuilt from the name would miss the saved entry.
    static constexpr const char* MAIN_CHAR_STATS = "main-stats";
    static constexpr const char* BONUS_MAIN_CHAR_STATS = "bonus-main-stats";
    // The start of a key rather than a whole one: with the suffix "a" it makes "bonus-stats-a". No
    // other key here begins with this text, not even "bonus-main-stats", so a suffixed key cannot
    // collide with one of them.
    static constexpr const char* BONUS_STATS_PREFIX = "bonus-stats-";
    static constexpr const char* CURRENT_WEAPON = "current-weapon";
    static constexpr const char* CURRENT_ARMOR = "current-armor";
    static constexpr const char* CURRENT_TALISMAN = "current-talisman";
    static constexpr const char* CURRENT_EARRING = "current-earring";
    static constexpr const char* CURRENT_GEARS = "current-gears";
    static constexpr const char* CURRENT_SKILLS = "current-skills";
    static constexpr const char* COLLECTED_EQUIPPABLE_AMOUNT = "collected-equippable-amount";
    static constexpr const char* COLLECTED_EQUIPPABLE_LEVEL = "collected-equippable-level";
    static constexpr const char* CURRENT_STAGE = "current-stage";
    static constexpr const char* HIGHEST_STAGE = "highest-stage";
    static constexpr const char* CURRENT_WAVE = "current-wave";
    static constexpr const char* WAIT_BOSS_WAVE = "wait-boss-wave";
    static constexpr const char* REMOVE_ADS_REMAIN_TIME = "remove-ads-remain-time";
    static constexpr const char* REMOVE_ADS_FOREVER = "remove-ads-forever";
    static constexpr const char* REMOVE_ADS_START_TIME = "remove-ads-start-time";
    static constexpr const char* AUTO_CAST_SKILL = "auto-cast-skill";
    static constexpr const char* SUMMON_LEVEL = "summon-level";
    static constexpr const char* SUMMON_AMOUNT = "summon-amount";
    // This key and the next differ only in their last word, yet they name separate entries: a
    // value written under one is not seen under the other.
    static constexpr const char* SUMMON_WITH_AD_AMOUNT = "summon-with-ad-amount";
    static constexpr const char* SUMMON_WITH_AD_COUNT = "summon-with-ad-count";
    static constexpr const char* SUMMON_WITH_AD_START_TIME = "summon-with-ad-start-time";
    static constexpr const char* SUMMON_WITH_AD_REMAIN_TIME = "summon-with-ad-remain-time";
    static constexpr const char* DAILY_LOGIN_TIME = "daily-login-time";
    static constexpr const char* X2_BATTLE_SPEED_TIME = "x2-battle-speed-time";
    static constexpr const char* REWARDED_AD_WATCHED = "rewarded-ad-watched";
    static constexpr const char* FLYING_CHEST_REMAIN_TIME = "flying-chest-remain-time";
    static constexpr const char* DAILY_GEM_CLAIMED = "daily-gem-claimed";
    static constexpr const char* LAST_BOUGHT_IAP_PRODUCT = "last-bought-iap-product";
    static constexpr const char* LAST_PLAYING = "last-playing";
    static constexpr const char* X2_BATTLE_SPEED_ACTIVATING = "x2-battle-speed-activating";
    static constexpr const char* DAILY_TALISMAN_CLAIMED = "daily-talisman-claimed";
    static constexpr const char* FIRST_SUMMON_TALISMAN = "first-summon-talisman";
    static constexpr const char* FREE_X2_BATTLE_SPEED = "free-x2-battle-speed";
    static constexpr const char* COUPONS_CODE_RECEIVED = "coupons-code-received";
    static constexpr const char* TIME_LAST_OPEN_SUGGEST_LOGIN = "time-last-open-suggest-login";
    static constexpr const char* PRODUCT_DAILY_CARD_AD_WATCHED = "product-daily-card-ad-watched";
    static constexpr const char* PRODUCT_WEEKLY_DRILL_AD_WATCHED = "product-weekly-drill-ad-watched";
    static constexpr const char* PRODUCT_DAILY_BOMB_AD_WATCHED = "product-daily-bomb-ad-watched";
    static constexpr const char* PRODUCT_WEEKLY_TRAIT_POINT_AD_WATCHED = "product-weekly-trait-point-ad-watched";
    static constexpr const char* PRODUCT_CHARACTER_18_AD_WATCHED = "product-character-18-ad-watched";
    // This text and the two below end in "-setting", which their constants' names leave out.
    static constexpr const char* MUSIC = "music-setting";
    static constexpr const char* SOUND = "sound-setting";
    static constexpr const char* VIBRATION = "vibration-setting";

    // Kept in the device's preferences only: neither mirrored nor synced.
    static constexpr const char* FIRST_ENEMY_KILLED = "first-enemy-killed";
    // Falls under the device-only rule above as well, so a second device of the same player starts
    // without this entry.
    static constexpr const char* FIRST_QUEST_COMPLETED = "first-quest-completed";
    static constexpr const char* FIRST_SKILL_EQUIPPED = "first-skill-equipped";
    static constexpr const char* FIRST_COMPANION_EQUIPPED = "first-companion-equipped";
};
