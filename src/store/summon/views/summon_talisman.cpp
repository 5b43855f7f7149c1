#include "store/summon/views/summon_talisman.h"

#include <algorithm>

#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_group.h"
#include "rewards/vip_sweep/vip_sweep_controller.h"
#include "rewards/vip_sweep/vip_sweep_model.h"
#include "services/sound_manager.h"
#include "store/summon/summon_controller.h"
#include "store/summon/views/pack_button.h"

REGISTER_COMPONENT(SummonTalisman);

namespace {

constexpr const char* BIG_IMPRESSION = "SUMMON_TALISMAN_35";

}  // namespace

SummonTalisman::SummonTalisman()
    : SummonBanner({.type = SummonType::Talisman,
                    .currency = ResourceType::Diamond,
                    .priceTag = true,
                    .smallPack = {"SUMMON_TALISMAN_1"},
                    .bigPack = {BIG_IMPRESSION},
                    .adPlacement = "WATCH_AD_SUMMON_TALISMAN"}) {}

void SummonTalisman::Bind(Binder& bind) {
    SummonBanner::Bind(bind);
    BIND(m_freePerDay, m_freeButtonImage, m_vipSweepButtonImage, m_freeRemainText, m_notiRemainFree);
    BIND_ACTIONS(FreeTalismanOnClick, VipSweepOnclick);
}

void SummonTalisman::OnCreate() {
    SummonBanner::OnCreate();
    // The big pack stands in the day's gift's place, last of the line, so that when the gifts are used up it takes
    // that place and the buttons before it keep theirs.
    m_bigPack->node().SetAsLastSibling();
    Listen(VipSweepController::updateVipSweepEvent, &SummonTalisman::UpdateSummonAd);
    Listen(VipSweepController::renewVipSweepEvent, &SummonTalisman::UpdateSummonAd);
}

// The membership's button and the video's are chosen first, then the video's label or timer and its sprite.
void SummonTalisman::UpdateSummonAd() {
    const bool hasAdRemain = SummonController::GetAdsLeft(SummonType::Talisman) > 0;
    const int quantity = VipSweepModel::talismanSummonQuantity();
    if (hasAdRemain) {
        m_vipSweepButtonImage->SetActive(quantity > 0);
        m_buttonAdImage->SetActive(quantity <= 0);
    } else {
        const bool member = VipSweepModel::hasBoughtVipSweep();
        m_buttonAdImage->SetActive(!(member && quantity > 0));
        m_vipSweepButtonImage->SetActive(!member || quantity > 0);
    }
    SummonBanner::UpdateSummonAd();
    ArrangeButtons();
}

// Three buttons stand in one line across the banner; the fourth that a player without the membership meets once the
// day's videos are spent does not fit beside them, so four stand two by two.
void SummonTalisman::ArrangeButtons() {
    Node& buttons = *m_buttonAdImage->node().parent();
    const auto shown = std::ranges::count_if(buttons.children(), [](const auto& button) { return button->active(); });
    buttons.Get<Grid>()->SetColumns(shown > MAX_IN_A_LINE ? 2 : 0);
}

void SummonTalisman::VipSweepOnclick() {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    if (!VipSweepModel::hasBoughtVipSweep()) return GameController::SuggestIAP("product-vip-sweep");
    VipSweepModel::UpdateTalismanSummon(-1);
    BuyItems(m_bigAmount, /*allowContinueSummon=*/true);
    UpdateSummonAd();
}

// The free summon is read at every showing, which covers the banner's creation: until it is shown, nothing of it is
// seen, and the popup's badge reads the day's gifts itself. Read only at its creation and after a talisman reveal, a
// new day's gifts would stay hidden behind the big pack until the next talisman reveal closed.
void SummonTalisman::Refresh() {
    SummonBanner::Refresh();
    UpdateFreeSummon();
}

void SummonTalisman::GrantAdSummon() {
    BuyItems(m_bigAmount, /*allowContinueSummon=*/false);
    CountAdSummon(m_bigAmount);
}

int SummonTalisman::FreeLeft() const {
    return m_freePerDay - MainModel::dailyTalismanClaimed();
}

void SummonTalisman::FreeTalismanOnClick() {
    // A second tap before the buttons redraw would give the day a third free summon.
    if (FreeLeft() <= 0) return;
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    BuyItems(m_bigAmount, /*allowContinueSummon=*/false);
    TrackingManager::Impression(BIG_IMPRESSION);
    MainModel::ClaimDailyTalisman();
    if (!MainModel::GetFirstSummonTalismanStatus()) MainModel::UpdateFistSummonTalismanStatus();
}

void SummonTalisman::UpdateFreeSummon() {
    const bool free = FreeLeft() > 0;
    m_freeButtonImage->SetActive(free);
    m_bigPack->SetActive(!free);
    m_freeRemainText->SetVariables({{"value", m_bigAmount}, {"remain", FreeLeft()}});
    m_notiRemainFree->SetActive(free && m_unlocked);
    ArrangeButtons();
    updateFreeTalisman.Raise();
}
