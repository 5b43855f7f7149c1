/*
 * Draws the relic tab and its group slots from RelicModel, and redraws them when an event of
 * GameController or RelicController reports a change. Clicks redraw nothing themselves: they hand
 * the change to RelicController or open a popup, and the listeners set up in OnCreate bring the
 * screen up to date. The tab reads its figures afresh at each redraw, while a slot keeps its worn
 * relic, its unlocking and its upgrade mark in fields that must be set before Display runs.
 */
#include "relics/views/relic_view.h"

#include <algorithm>

#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/game_utils.h"
#include "core/main_model.h"
#include "engine/ui/widgets.h"
#include "relics/relics/relic_controller.h"
#include "relics/relics/relic_model.h"
#include "relics/views/relic_texts.h"
#include "services/sound_manager.h"

REGISTER_COMPONENT(RelicView);
REGISTER_COMPONENT(RelicGroupSlot);

namespace {

double Forks() {
    return MainModel::GetResource(ResourceType::Fork);
}

}  // namespace

void RelicView::Bind(Binder& bind) {
    BIND(m_buttonFindRelic, m_textDiscoveredRelic, m_textRelic, m_textOwnedATK, m_textOwnedHP, m_textAmountFindRelic);
    BIND_ACTIONS(FindRelicOnclick, CollectionOnclick);
}

void RelicView::OnCreate() {
    // The other resources alter neither the fork count nor whether the price is met, so they cause
    // no redraw.
    Listen(GameController::updateResourceEvent, [this](ResourceType type, double) {
        if (type == ResourceType::Fork) UpdateFork();
    });
    Listen(RelicController::updateFindRelicEvent, &RelicView::UpdateFindRelic);
    // A relic worn changes nothing the tab shows, so it does not hear `updateOutfitRelicEvent`.
}

void RelicView::OnEnable() {
    // OnCreate only registers listeners, so the first drawing of the tab comes from here.
    UpdateFork();
}

void RelicView::UpdateFork() {
    m_textRelic->SetText(GameUtils::DoubleToString(Forks()));
    UpdateFindRelic({});
}

void RelicView::UpdateFindRelic(const std::string& relicId) {
    const RelicConfig& config = *RelicModel::config;
    const size_t found = RelicModel::collections().size();
    m_fullRelic = found >= config.relicDatas.size();
    m_textDiscoveredRelic->SetText(
        fmt::format("{0}: {1}/{2}", config.GetTitleLanguage(KeyTitleRelic::DiscoveredRelic, "Discovered Relic"), found,
                    config.relicDatas.size()));
    const auto [atk, hp] = RelicModel::GetTotalOwnedEffect();
    m_textOwnedATK->SetText(RelicTexts::OwnedLine(PlayerStats::ATK, atk));
    m_textOwnedHP->SetText(RelicTexts::OwnedLine(PlayerStats::HP, hp));

    const double price = RelicModel::GetAmountFindRelic();
    m_textAmountFindRelic->SetText(fmt::format("{}<br><sprite name=\"item_relic\"> {}",
                                               config.GetTitleLanguage(KeyTitleRelic::FindRelic, "Find Relic"),
                                               GameUtils::DoubleToString(price)));
    m_buttonFindRelic->SetActive(!m_fullRelic);
    // The grey look is the image's own, so no grey material (`m_grayScale`) is kept.
    m_buttonFindRelic->image()->SetGrey(Forks() < price);

    // Only the find event brings an id. UpdateFork passes an empty one, so enabling the tab or a
    // change of forks redraws the figures without opening the popup.
    if (!relicId.empty()) GameController::OpenSecondZonePopup(SecondZonePopupType::CollectionRelic, false);
}

void RelicView::FindRelicOnclick() {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    const double price = RelicModel::GetAmountFindRelic();
    const std::string candidate = RelicModel::GetRandomRelic();
    // The price is tested again here, as the grey look set in UpdateFindRelic belongs to the image
    // alone. At a price of 100, 99 forks lead to the offer and 100 are enough to search.
    if (price > Forks()) return GameController::SuggestIAP("product-monthly-fork");
    // With no candidate the click ends here and nothing is passed on to be paid.
    if (!candidate.empty()) RelicController::UpdateFindRelic(candidate, price);
}

void RelicView::CollectionOnclick() {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    GameController::OpenSecondZonePopup(SecondZonePopupType::CollectionDetailRelic, true);
}

void RelicGroupSlot::Bind(Binder& bind) {
    BIND(m_relicGroupType, m_maskObject, m_lockObject, m_iconObject, m_upgradeObject, m_iconRelicItem, m_iconStar,
         m_textStar, m_textLevel);
    BIND_ACTIONS(DetailGroupOnlick);
}

void RelicGroupSlot::OnCreate() {
    const auto& groups = RelicModel::config->relicGroups;
    // The slot's type serves as a position in the table, so the groups must stand in the order of
    // the enum: a type of value 2 takes the third group.
    const auto index = static_cast<size_t>(m_relicGroupType);
    // The start-up checks give the catalogue a group for every kind of slot.
    m_config = &groups.at(index);
    // Read before FullRefresh, whose Display draws this relic.
    m_selectRelicId = RelicModel::GetOutfitRelicId(m_config->relicGroupId);
    FullRefresh();

    Listen(GameController::updateResourceEvent, [this](ResourceType, double) { FullRefresh(); });
    Listen(RelicController::upgradeRelicEvent, [this](const std::string&) { Display(); });
    // The price is paid, and heard, before the promotion counts: without this the star would show one too few.
    Listen(RelicController::promotionRelicEvent, [this](const std::string&) { Display(); });
    Listen(RelicController::updateOutfitRelicEvent, [this](const std::string& groupId, const std::string& relicId) {
        // Every slot hears this event, whichever group changed, and must ignore the others'
        // relics.
        if (groupId != m_config->relicGroupId) return;
        m_selectRelicId = relicId;
        Display();
    });
    Listen(RelicController::updateFindRelicEvent, [this](const std::string& relicId) {
        FullRefresh();
        // The new relic is not stored here: the slot takes a worn relic only through the outfit
        // listener above, which also redraws it.
        if (RelicModel::IsEquipableOutfit(m_config->relicGroupId, relicId)) {
            RelicController::UpdateOutfitRelic(m_config->relicGroupId, relicId);
        }
    });
}

void RelicGroupSlot::FullRefresh() {
    // Once true this is never cleared, so the group is searched only while the slot is locked.
    if (!m_unlock) {
        m_unlock = std::ranges::any_of(m_config->relicGroups, RelicModel::IsFound);
    }
    // Looks at every found relic of the group, not just the worn one, so the mark can point to a
    // relic that is not put on.
    m_upgrade = m_unlock && std::ranges::any_of(m_config->relicGroups, [](const std::string& relicId) {
                    if (!RelicModel::IsFound(relicId)) return false;
                    // Every relic a group lists is in the catalogue: the table's loader refuses one that is not.
                    const RelicData& relic = *RelicModel::GetRelicData(relicId);
                    const int level = RelicModel::GetUpgradeLevel(relicId);
                    // The top level is tested first, so no cost is asked for a level past it. At
                    // level 4 the cost of level 5 counts, and having exactly that amount is
                    // enough.
                    return level < relic.GetMaxUpgradeLevel() && Forks() >= relic.GetEnhanceCost(level + 1);
                });
    Display();
}

// Recomputes neither m_unlock nor m_upgrade: a caller whose change affects them goes through
// FullRefresh instead.
void RelicGroupSlot::Display() {
    const bool worn = !m_selectRelicId.empty();
    const RelicData* relic = worn ? RelicModel::GetRelicData(m_selectRelicId) : nullptr;
    const bool shown = worn && m_unlock;
    // With nothing worn the id is empty; whatever these two return then goes only to parts hidden
    // below.
    const int level = RelicModel::GetUpgradeLevel(m_selectRelicId);
    const int promotions = RelicModel::GetPromotionRelic(m_selectRelicId);

    m_maskObject->SetActive(!m_unlock);
    m_lockObject->SetActive(!m_unlock);
    m_iconObject->SetActive(m_unlock);
    m_upgradeObject->SetActive(shown && m_upgrade);
    m_iconRelicItem->SetActive(shown);
    m_iconRelicItem->SetSprite(relic ? relic->icon : SpriteName{});
    m_iconRelicItem->SetNativeSize();
    m_textLevel->SetActive(shown);
    // The level's tag takes its text's width: nothing to fit.
    m_textLevel->SetText(RelicTexts::ItemLevel(level));
    m_iconStar->SetActive(shown);
    // Greyed by the image itself, as in the tab: no `m_grayScale` here either.
    m_iconStar->SetGrey(promotions == 0);
    m_textStar->SetActive(shown && promotions > 0);
    m_textStar->SetText(fmt::format("{0}", promotions));
}

void RelicGroupSlot::DetailGroupOnlick() {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    if (m_unlock) return RelicController::DetailGroupRelic(m_config->relicGroupId);
    GameController::ShowNotification(RelicModel::config->GetTitleLanguage(KeyTitleRelic::NotificationOwnThisTypeOfRelic,
                                                                          "You do not own this type of relic."));
}
