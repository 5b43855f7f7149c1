#include "store/summon/views/summon_banner.h"

#include <fmt/format.h>

#include <algorithm>

#include "companions/companion_bridge.h"
#include "core/config_loader.h"
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/game_utils.h"
#include "core/main_model.h"
#include "core/module_bridge.h"
#include "engine/ui/widgets.h"
#include "services/ads_manager.h"
#include "services/sound_manager.h"
#include "store/summon/summon_config.h"
#include "store/summon/summon_controller.h"
#include "store/summon/summon_rules.h"
#include "store/summon/views/pack_button.h"
#include "store/summon/views/popup_summon.h"
#include "ui/debug/popup_cheat.h"

namespace {

// A new save's video batch.
constexpr int FIRST_AD_BATCH = 11;

}  // namespace

void SummonBanner::Bind(Binder& bind) {
    BIND(m_unlock, m_smallPrice, m_bigPrice, m_smallAmount, m_bigAmount, m_adDuration);
    BIND(m_smallPack, m_bigPack);
    BIND_OPTIONAL(m_process, m_processText, m_levelText);
    BIND(m_lock, m_summonAdText, m_summonAdTimerText, m_buttonAdImage, m_buttonAdSprites);
    BIND_ACTIONS(BuySmallPack, BuyBigPack, AdOnClick);
}

void SummonBanner::OnCreate() {
    // The summon popup holds every banner, so its reference is the banner's parent rather than one the layout sets.
    m_manager = node().GetInParents<PopupSummon>();
    m_conditionText = m_lock->FindDescendant("condition-text")->Get<Label>();
    UpdatePacks();
    const std::string_view currency = m_kind.priceTag ? DIAMOND_PRICE_TAG : "";
    m_smallPack->SetPrice(m_smallPrice, currency);
    m_bigPack->SetPrice(m_bigPrice, currency);
    m_smallPack->SetAmount(m_smallAmount);
    m_bigPack->SetAmount(m_bigAmount);
    UpdateSummonProcess();

    if (m_kind.currency == ResourceType::Gem) {
        Listen(GameController::updateTotalGemEvent, &SummonBanner::UpdatePacks);
    } else {
        // Talismans and toys are paid in a resource of their own, which has no event of its own.
        Listen(GameController::updateResourceEvent, [this](ResourceType resource, double) {
            if (resource == m_kind.currency) UpdatePacks();
        });
    }
    Listen(GameController::updateSummonWithAdAmountEvent, [this](SummonType type, int) {
        if (type == m_kind.type) OnUpdateSummonAd();
    });
    Listen(GameController::summonResultCompleteEvent, &SummonBanner::OnSummonResultComplete);
    // A banner whose videos have no cooldown (the toys') hears none of its events.
    if (m_adDuration == 0) return;
    // The cooldown's events are answered here for this banner's type alone, in place of `OnUpdateAdRemainTime`,
    // `OnAdCountdown` and `OnAdCountdownComplete`.
    Listen(GameController::updateSummonWithAdRemainTimeEvent, [this](SummonType type) {
        if (type == m_kind.type) UpdateAdTimer();
    });
    const auto listenCountdown = [this] {
        Listen(GameController::countdownSummonWithAdEvent, [this](SummonType type) {
            if (type == m_kind.type) SetAdCountdown(true);
        });
    };
    const auto listenCountdownComplete = [this] {
        Listen(GameController::countdownsummonWithAdCompleteEvent, [this](SummonType type) {
            if (type == m_kind.type) SetAdCountdown(false);
        });
    };
    // The companion banner hears the cooldown's start before its end, the others its end first.
    if (m_kind.type == SummonType::Companion) {
        listenCountdown();
        listenCountdownComplete();
    } else {
        listenCountdownComplete();
        listenCountdown();
    }
}

void SummonBanner::OnEnable() {
    Refresh();
    // A new day or a stage reached while the tab is open: otherwise its lock and its videos left would be stale.
    ListenWhileEnabled(GameController::updateDailyLoginEvent, &SummonBanner::Refresh);
    ListenWhileEnabled(GameController::stageCompleteEvent, &SummonBanner::Refresh);
}

void SummonBanner::Refresh() {
    m_unlocked = m_unlock.IsMet();
    m_conditionText->SetText("<sprite name=\"icon_lock\"> " + m_unlock.Hint());
    m_lock->SetActive(!m_unlocked);
    // A banner without a cooldown (the toys') never waits: the 15 s that each of its videos still adds to its
    // remaining time, which nothing counts down, would otherwise stand as a timer on its button and refuse its videos.
    SetAdCountdown(m_adDuration > 0 && MainModel::summonWithAdRemainTime().Get(m_kind.type) >= 1);
}

bool SummonBanner::CanPay(int price) const {
    return MainModel::GetResource(m_kind.currency) >= price;
}

void SummonBanner::UpdatePacks() {
    m_smallPack->SetAffordable(CanPay(m_smallPrice));
    m_bigPack->SetAffordable(CanPay(m_bigPrice));
}

bool SummonBanner::AllowsPack(bool affordable) {
    if (!affordable) SoundManager::PlaySound(GameConstant::AUDIO_CLICK_DISABLE);
    return affordable;
}

bool SummonBanner::BuyPack(int price, int amount, const BannerKind::Pack& pack) {
    if (!AllowsPack(CanPay(price))) return false;

    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    // The companion banner spends through its feature's bridge, the others through the hub.
    if (m_kind.type == SummonType::Companion) {
        CompanionBridge::UpdateTotalGem(static_cast<float>(-price));
    } else if (m_kind.currency == ResourceType::Gem) {
        GameController::UpdateTotalGem(-price);
    } else {
        GameController::UpdateResource(m_kind.currency, -price, /*tweenResourceDisplay=*/true);
    }
    if (pack.sink) TrackingManager::ResourceSinkCostCenterV2(TrackingManager::PARAM_GEM, price, *pack.sink);
    BuyItems(amount, /*allowContinueSummon=*/true);
    TrackingManager::Impression(pack.impression);
    return true;
}

// The batch itself (each draw with `GetRandomItem`, the booking of a first copy, the collection and the level) is
// SummonController::Summon: one rule for all five banners, and one that runs without a scene.
// Each draw reads the rate row of the stored level, so a level gained in one batch applies from the next, as a row
// cached on the level event would: no `m_summonRateValue` is kept, nor an `UpdateSummonRateValue` to fill it.
void SummonBanner::BuyItems(int amount, bool allowContinueSummon) {
    const SummonBatch batch = SummonController::Summon(m_kind.type, amount, PopupCheat::cheatSummonAmount);
    const SummonData data{.smallAmount = m_smallAmount,
                          .bigAmount = m_bigAmount,
                          .smallPackPrice = m_smallPrice,
                          .bigPackPrice = m_bigPrice,
                          .smallPackCallback = Guard(&SummonBanner::BuySmallPack),
                          .bigPackCallback = Guard(&SummonBanner::BuyBigPack),
                          .firstValuableIndexs = batch.firstValuableIndexs};
    // The draws asked for, also those that yielded nothing.
    ModuleBridge::UpdateQuestSummon(m_kind.type, amount);
    // The companion reveal goes through its feature's bridge, which shows it not centred and offering the packs again.
    if (m_kind.type == SummonType::Companion) return CompanionBridge::ShowSummonResult(batch.items, data);
    GameController::ShowSummonResult(batch.items, data, CentersResult(std::ssize(batch.items)), allowContinueSummon);
}

// `item`: the first item the reveal showed.
void SummonBanner::OnSummonResultComplete(const EquippableItem* item) {
    OnRevealClosed(SummonController::BannerOf(item) == m_kind.type);
}

// Any reveal that closes redraws the bar (the companion banner waits for its own); only one that opened on this
// banner's kind announces its level. The companion banner asks its level of the companion feature's bridge, as its
// bar does.
void SummonBanner::OnRevealClosed(bool ownItem) {
    const int level = m_kind.type == SummonType::Companion ? CompanionBridge::GetCompanionSummonLevel()
                                                           : ModuleBridge::GetSummonLevel(m_kind.type);
    if (ownItem && level > m_lastLevel) m_manager->ShowSummonLevelUp(m_lastLevel, level);
    UpdateSummonProcess();
}

// The level's rate row is read afresh here and at every draw, so a level-up needs no handler of its own
// (`OnSummonLevelUp`).
void SummonBanner::UpdateSummonProcess() {
    // The talisman banner has no level bar: its fill and texts would be written through labels that are not there.
    if (!m_levelText) return;
    const SummonProgress progress = SummonRules::GetProgress(m_kind.type);
    m_process->SetFill(progress.Fill());
    m_processText->SetText(progress.Text());
    m_levelText->SetText(progress.LevelText());
    m_lastLevel = progress.level;
}

std::string SummonBanner::AdIcon() {
    return MainModel::removeAd() ? "" : "<sprite name=\"icon_ads\">";
}

// A video's batch grows up to the big pack on the banners that show it growing and keeps its first size on the others;
// a saved size beyond both is damage, and draws no more than that: a damaged size of millions would hold the game
// for as many draws at one tap, and one below 0 would be reported to the quests as draws taken back.
// The companion banner asks its size of the facade, the others of the model.
int SummonBanner::AdAmount() const {
    const int saved = m_kind.type == SummonType::Companion ? ModuleBridge::GetSummonWithAdAmount(m_kind.type)
                                                           : MainModel::summonWithAdAmount().Get(m_kind.type);
    return std::clamp(saved, 0, std::max(m_bigAmount, FIRST_AD_BATCH));
}

void SummonBanner::AdOnClick() {
    if (SummonController::GetAdsLeft(m_kind.type) == 0) {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK_DISABLE);
        return;
    }
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    if (!m_kind.adSkin || AdAmount() >= m_bigAmount || MainModel::removeAd()) return SummonWithAd();
    m_manager->ShowAdInfor(AdAmount(), m_bigAmount, m_kind.adSkin, Guard(&SummonBanner::SummonWithAd));
}

void SummonBanner::SummonWithAd() {
    if (SummonController::GetAdsLeft(m_kind.type) == 0 || m_adCountdown) {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK_DISABLE);
        return;
    }
    AdsManager::ShowVideoReward(m_kind.adPlacement, Guard(&SummonBanner::GrantAdSummon));
}

void SummonBanner::GrantAdSummon() {
    const int amount = AdAmount();
    BuyItems(amount, /*allowContinueSummon=*/true);
    CountAdSummon(m_kind.adSkin ? std::clamp(amount + 1, 0, m_bigAmount) : amount);
}

void SummonBanner::CountAdSummon(int nextAmount) {
    GameController::UpdateSummonWithAdCount(m_kind.type, 1);
    ModuleBridge::UpdateSummonWithAdAmount(m_kind.type, nextAmount);
}

void SummonBanner::OnUpdateSummonAd() {
    UpdateSummonAd();
    // Only while ads remain does a cooldown start, and toy videos (no duration) have none.
    if (m_adDuration == 0 || SummonController::GetAdsLeft(m_kind.type) == 0) return;
    GameController::SetSummonWithAdRemainTime(m_kind.type, m_adDuration);
    GameController::CountdownSummonWithAd(m_kind.type);
}

void SummonBanner::SetAdCountdown(bool running) {
    m_adCountdown = running;
    UpdateSummonAd();
}

void SummonBanner::UpdateSummonAd() {
    const int remain = SummonController::GetAdsLeft(m_kind.type);
    const bool waiting = remain > 0 && m_adCountdown;
    m_summonAdText->SetActive(!waiting);
    m_summonAdTimerText->SetActive(waiting);
    const int perDay = ConfigLoader::instance().summonConfig->GetMaxAdsPerDay(m_kind.type);
    const auto showText = [&] {
        m_summonAdText->SetVariables(
            {{"value", AdAmount()}, {"icon-ad", AdIcon()}, {"remain-ad", fmt::format("({}/{})", remain, perDay)}});
    };
    if (remain == 0) {
        m_buttonAdImage->SetSprite(m_buttonAdSprites.at(0));
        return showText();
    }
    if (waiting) {
        UpdateAdTimer();
    } else {
        showText();
    }
    m_buttonAdImage->SetSprite(m_buttonAdSprites.at(!waiting));
}

void SummonBanner::UpdateAdTimer() {
    m_summonAdTimerText->SetText(GameUtils::TimeToString(MainModel::summonWithAdRemainTime().Get(m_kind.type)));
}
