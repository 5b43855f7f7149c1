#include "rewards/reward_grant.h"

#include <fmt/format.h>

#include <cctype>

#include "castle/alchemy/alchemy_controller.h"
#include "castle/cards/castle_controller.h"
#include "castle/cards/castle_model.h"
#include "castle/looting/loot_controller.h"
#include "companions/companion.h"
#include "companions/companion_model.h"
#include "core/config_loader.h"
#include "core/game_controller.h"
#include "core/game_utils.h"
#include "core/main_model.h"
#include "core/module_bridge.h"
#include "core/resource_config.h"
#include "core/save/save_service.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/localization/localized_text.h"
#include "engine/scene/node.h"
#include "engine/time/clock.h"
#include "equipment/items/earring_config.h"
#include "equipment/items/gear_config.h"
#include "equipment/items/skill_config.h"
#include "equipment/items/talisman_config.h"
#include "equipment/mergeable_item.h"
#include "equipment/toys/toy_config.h"
#include "equipment/toys/toy_controller.h"
#include "equipment/toys/toy_model.h"
#include "events/guide/event_guide_controller.h"
#include "events/guide/event_guide_model.h"
#include "heroes/roster/character_config.h"
#include "heroes/roster/character_controller.h"
#include "heroes/roster/character_model.h"
#include "quests/battle_pass/battle_pass_controller.h"
#include "relics/magic_items/magic_item_controller.h"
#include "rewards/blessing/blessing_controller.h"
#include "rewards/diamond_membership/diamond_membership_controller.h"
#include "rewards/vip_sweep/vip_sweep_controller.h"
#include "rewards/vip_sweep/vip_sweep_model.h"
#include "services/remote_config.h"
#include "store/shop/limited_character_offer.h"
#include "store/summon/reward_boxes.h"

namespace {

constexpr double SHORT_AMOUNT_FROM = 10'000;
constexpr int SECONDS_PER_DAY = 86'400;
constexpr const char* PERK_ICONS[] = {
    "rewards/remove-ads",        "resources/elixir",    "resources/elixir",
    "resources/idle-gold",       "resources/idle-gold", "packs/vip-sweep",
    "packs/diamond-membership",  "packs/premium-pass",  "packs/premium-pass-plus",
    "packs/character-limited-2", "packs/auto-blessing", "offers/premium-pass-event-guide"};
static_assert(std::size(PERK_ICONS) == static_cast<size_t>(RewardPerk::GuidePremiumPass) + 1, "one icon per perk");

constexpr int PREMIUM_PASS_LEVELS = 10;
constexpr int PREMIUM_PASS_PLUS_LEVELS = 20;

constexpr ResourceType MODE_TICKETS[] = {ResourceType::BossRushTicket, ResourceType::GoldRushTicket,
                                         ResourceType::DwarvenKingTicket, ResourceType::VillageRaidTicket,
                                         ResourceType::LegionTicket};

// "REWARD_" and "LargeSummonBox" give "REWARD_LARGE_SUMMON_BOX".
std::string KeyOf(std::string_view prefix, std::string_view name) {
    std::string key(prefix);
    for (const char c : KebabCase(name)) key += c == '-' ? '_' : static_cast<char>(std::toupper(c));
    return key;
}

// The catalogues are loaded before anything is granted, the purchases left over from the last run included.
const MergeableItem* FindItem(const std::string& id) {
    const ConfigLoader& configs = ConfigLoader::instance();
    if (const MergeableItem* weapon = configs.gearConfig->GetWeapon(id)) return weapon;
    if (const MergeableItem* armor = configs.gearConfig->GetArmor(id)) return armor;
    if (const MergeableItem* skill = configs.skillConfig->GetSkill(id)) return skill;
    if (const MergeableItem* talisman = configs.talismanConfig->GetTalisman(id)) return talisman;
    if (const MergeableItem* earring = configs.earringConfig->GetEarring(id)) return earring;
    return CompanionModel::GetCompanion(id);
}

const Toy* FindToy(const std::string& id) {
    return ToyModel::toyConfig->GetToy(id);
}

class Payer {
public:
    explicit Payer(const RewardOptions& options) : m_options(options) {}

    void Pay(const Reward& reward) {
        switch (reward.kind) {
            case RewardKind::Resource: return PayResource(reward.resource, reward.Total(m_options.firstGrant), reward);
            case RewardKind::Item: return PayItem(reward);
            case RewardKind::Hero: return PayHero(reward.id);
            case RewardKind::Toy: return PayToy(reward);
            case RewardKind::MagicBox: return MagicItemController::ClaimBox(reward.magicBox, reward.amount);
            case RewardKind::RewardBox:
                for (int box = 0; box < reward.amount; ++box) {
                    m_options.holdBoxes ? RewardBoxes::Queue(reward.rewardBox)
                                        : GameController::ShowResultBoxSummon(reward.rewardBox);
                }
                return;
            case RewardKind::ModeTickets:
                for (const ResourceType ticket : MODE_TICKETS) PayResource(ticket, reward.amount, reward);
                return;
            case RewardKind::RemoveAds: return GameController::UpdateRemoveAdTime(reward.amount);
            case RewardKind::Perk: return PayPerk(reward.perk);
        }
    }

    // The items gained, in one overlay once everything is paid. None for a grant that gained no item, also one whose
    // item lines all name items the catalogues lack: the overlay shows nothing for an empty list, so it is not asked.
    void ShowItems() const {
        if (!m_items.empty() && m_options.showItems) GameController::ShowReceiveItem(m_items);
    }

private:
    void PayResource(ResourceType resource, int amount, const Reward& reward) {
        switch (resource) {
            case ResourceType::Gem:
                m_options.quietBalances ? MainModel::UpdateTotalGem(amount) : GameController::UpdateTotalGem(amount);
                if (reward.source || m_options.trackGems) {
                    TrackingManager::ResourceSourceCostCenterV2("gem", amount,
                                                                reward.source.value_or(m_options.gemSource));
                }
                // The gems are in already: the icons only show them, and a gem flight reads no amount, so 0 stands for
                // whatever amount a place would pass.
                return Fly(resource, 0);
            case ResourceType::Coin:
            case ResourceType::IdleGold: {
                const double coins = resource == ResourceType::IdleGold
                                         ? MainModel::GetIdleGoldByTime(PerTime::Hours, amount)
                                         : static_cast<double>(amount);
                m_options.quietBalances ? MainModel::UpdateTotalCoin(coins) : GameController::UpdateTotalCoin(coins);
                if (reward.source) TrackingManager::ResourceSourceCostCenterV2("coin", coins, *reward.source);
                // The coins are in already, and a coin flight draws its own number of coins whatever the amount.
                return Fly(ResourceType::Coin, 0);
            }
            case ResourceType::CardBombTicket:
            case ResourceType::CardPickaxeTicket:
            case ResourceType::CardDrillTicket: {
                const auto mode = static_cast<FlipCardMode>(static_cast<int>(resource) -
                                                            static_cast<int>(ResourceType::CardBombTicket));
                m_options.quietCardTickets ? CastleModel::UpdateCardTicket(mode, amount)
                                           : CastleController::UpdateCardTicket(mode, amount);
                return Fly(resource, amount);
            }
            default:
                GameController::UpdateResource(resource, amount, /*tweenResourceDisplay=*/true);
                return Fly(resource, amount);
        }
    }

    void PayItem(const Reward& reward) {
        const MergeableItem* item = FindItem(reward.id);
        // An id no catalogue holds has nothing to grant: granting through it would crash.
        if (!item) return Log::Warning("RewardGrant - No item is called \"{}\"", reward.id);
        item->Grant(reward.amount);
        m_items.emplace_back(item, reward.amount);
    }

    static void PayHero(const std::string& id) {
        if (!CharacterController::CollectCharacter(id))
            Log::Info("RewardGrant - The hero \"{}\" was owned already", id);
    }

    void PayToy(const Reward& reward) {
        const Toy* toy = FindToy(reward.id);
        // An id the toy catalogue lacks has no toy to make copies of: making them would crash.
        if (!toy) return Log::Warning("RewardGrant - No toy is called \"{}\"", reward.id);
        for (int copy = 0; copy < reward.amount; ++copy) ToyController::CreateToy(*toy);
        m_items.emplace_back(toy, reward.amount);
    }

    void PayPerk(RewardPerk perk) {
        switch (perk) {
            case RewardPerk::VipSweep: return PayVipSweep();
            case RewardPerk::RemoveAdsForever: return GameController::BuyRemoveAdForever();
            case RewardPerk::AlchemyFirstBonus: return AlchemyController::UnlockFirstPackBonus();
            case RewardPerk::AlchemySecondBonus: return AlchemyController::UnlockSecondPackBonus();
            case RewardPerk::LootFirstBonus: return LootController::UnlockFirstPackBonus();
            case RewardPerk::LootSecondBonus: return LootController::UnlockSecondPackBonus();
            case RewardPerk::DiamondMembership: return DiamondMembershipController::GrantMembership();
            case RewardPerk::PremiumPass: return PayPremiumPass({true, false}, PREMIUM_PASS_LEVELS);
            case RewardPerk::PremiumPassPlus: return PayPremiumPass({false, true}, PREMIUM_PASS_PLUS_LEVELS);
            case RewardPerk::SeasonHero: {
                const std::string hero = LimitedCharacterOffer::HeroToGrant();
                // With no hero on offer the empty id would be collected as a hero that is not there.
                if (hero.empty()) return Log::Warning("RewardGrant - No season hero is on offer");
                return PayHero(hero);
            }
            case RewardPerk::AutoBlessing: return BlessingController::AutoBlessing();
            case RewardPerk::GuidePremiumPass: return PayGuidePremiumPass();
        }
    }

    // Paid here with the pack's other contents rather than by the premium pass offer itself: a purchase that the store
    // hands over while the offer is closed would otherwise never reach the pass.
    static void PayPremiumPass(PremiumFlags flags, int levels) {
        std::string season = BattlePassModel::currentBattlePassId;
        // A purchase handed over again at a start finds no season's screen open: a running season takes it, or the
        // premium paid for would be lost. The pass's seasons are dates of the calendar, not stamps of the game's.
        if (!BattlePassModel::IsStartEventBattlePass(season, Clock::Now())) {
            const std::vector<std::string> running = BattlePassModel::GetRunningBattlePassIds(Clock::Now());
            season = running.empty() ? season : running.front();
        }
        // With no season at all, the premium would be saved under an empty id that no season ever reads.
        if (season.empty()) return Log::Warning("RewardGrant - No battle pass season takes the premium pass");
        BattlePassController::UpdateBoughtPremiumPack(season, flags, levels);
    }

    // The pack's contents, then the membership, here rather than by the VIP offer or the special page: a purchase
    // that the store hands over while neither is open would otherwise never start the membership.
    void PayVipSweep() {
        for (const SweepRewardData& row : VipSweepModel::config->sweepRewardDatas) {
            if (const std::optional<Reward> reward = Reward::OfListId(row.ResourceId(), row.amount)) Pay(*reward);
        }
        VipSweepController::UpdateVipSweep();
    }

    // The pass pays the guide's own rows of the pass, then stores the pass.
    // Its legion and undead keys go to their ticket resources, as the guide's own goals pay them, not among the
    // day's entries: the day's renewal sets those anew, and the keys bought would be gone at the next midnight.
    void PayGuidePremiumPass() {
        size_t paid = 0;
        for (const EventGuidePremiumRewardData& row : EventGuideModel::config->premiumRewardDatas) {
            const std::optional<Reward> reward = EventGuideController::PassRewardOf(row);
            if (!reward) continue;
            m_rowOrigin = paid < m_options.rowOrigins.size() ? m_options.rowOrigins[paid] : Ref<Node>{};
            ++paid;
            // The pass's gems go through the facade, as the guide's own goals pay theirs.
            if (reward->kind == RewardKind::Resource && reward->resource == ResourceType::Gem) {
                ModuleBridge::UpdateGem(static_cast<float>(reward->amount));
                TrackingManager::ResourceSourceCostCenterV2("gem", reward->amount,
                                                            CostCenterItemSource::iap_guide_premium_pass);
                Fly(ResourceType::Gem, 0);
                continue;
            }
            // The pass's idle gold is hours of the stage's rate a minute, reckoned as the pass reckons it: the rate
            // times the hours' minutes, times the absence bonus. Its coins are not reported as income.
            if (reward->kind == RewardKind::Resource && reward->resource == ResourceType::IdleGold) {
                const double coins =
                    RemoteConfig::welcombackCoinRateConfig.GetCoinPerMinute(MainModel::currentStage()) *
                    (reward->amount * 60) * (1 + MainModel::totalStats[PlayerStats::AbsenceReward] / 100);
                m_options.quietBalances ? MainModel::UpdateTotalCoin(coins) : GameController::UpdateTotalCoin(coins);
                Fly(ResourceType::Coin, 0);
                continue;
            }
            Pay(*reward);
        }
        m_rowOrigin = {};
        EventGuideController::UpdateBuyPremiumPass();
    }

    void Fly(ResourceType resource, double value) const {
        // A grant with no place to fly from flies nothing: reading the missing origin's position would crash.
        if (!m_options.origin && !m_options.start) return;
        Vec2 from = m_options.start ? *m_options.start : m_options.origin->position();
        if (m_rowOrigin) from = m_rowOrigin->position();
        if (m_options.castleEffects && resource != ResourceType::Coin)
            return CastleController::UpdateEffectResource(from, {{resource, static_cast<int>(value)}});
        const auto landing = m_options.landing.find(resource);
        std::optional<Vec2> end;
        if (landing != m_options.landing.end() && landing->second) end = landing->second->position();
        GameController::UpdateResourceUI(resource, from, end, value, nullptr, CurrencyEffectPosition::Zone2);
    }

    const RewardOptions& m_options;
    // The start of the row being paid, when its list names one.
    Ref<Node> m_rowOrigin;
    ReceivedItems m_items;
};

}  // namespace

void RewardGrant::Pay(const std::vector<Reward>& rewards, const RewardOptions& options) {
    Payer payer(options);
    for (const Reward& reward : rewards) payer.Pay(reward);
    payer.ShowItems();
    SaveWithThisFrame();
}

void RewardGrant::SaveWithThisFrame() {
    ConfigLoader::instance().cloudSave().SaveAtEndOfFrame();
}

const DisplayableItem* RewardGrant::Find(const Reward& reward) {
    switch (reward.kind) {
        case RewardKind::Item: return FindItem(reward.id);
        case RewardKind::Hero: return CharacterModel::characterConfig->GetCharacter(reward.id);
        case RewardKind::Toy: return FindToy(reward.id);
        default: return nullptr;
    }
}

RewardLook LookOf(const Reward& reward, bool firstGrant) {
    // Thousands are written out up to four digits; a larger amount takes the short form that the counters show,
    // "x10A", so that it keeps its size in a small cell.
    const auto amountOf = [](double amount) {
        return "x" + GameUtils::DoubleToString(amount, amount < SHORT_AMOUNT_FROM ? 1 : 0);
    };
    const auto text = [](const char* key, auto&&... variables) {
        return LocalizedText{key, {TextVariable(variables.first, variables.second)...}}.Get();
    };
    const int amount = reward.kind == RewardKind::Resource ? reward.Total(firstGrant) : reward.amount;
    RewardLook look{.amount = amountOf(amount)};

    switch (reward.kind) {
        case RewardKind::Resource: {
            // The resource table may leave a resource out: it shows no icon and no name then.
            const ResourceData* data = ConfigLoader::instance().resourceConfig->GetResource(reward.resource);
            if (data) look.icon = data->icon;
            const std::string name = data ? GameUtils::GetLocalizedStringByKey(data->nameKey) : "";
            if (reward.resource == ResourceType::IdleGold) {
                look.amount = fmt::format("{}h", amount);
                look.text = text("REWARD_IDLE_GOLD", std::pair{"hours", amount});
            } else {
                look.text = text("REWARD_AMOUNT", std::pair{"amount", GameUtils::DoubleToString(amount, 1)},
                                 std::pair{"name", std::string_view(name)});
            }
            break;
        }
        case RewardKind::Item:
        case RewardKind::Hero:
        case RewardKind::Toy:
            if (const DisplayableItem* item = RewardGrant::Find(reward)) {
                look.icon = item->GetIcon();
                look.text = reward.amount > 1 ? text("REWARD_AMOUNT", std::pair{"amount", std::to_string(amount)},
                                                     std::pair{"name", std::string_view(item->GetName())})
                                              : item->GetName();
            }
            break;
        case RewardKind::MagicBox:
            look.icon = SpriteName(fmt::format("rewards/{}-magic-box", KebabCase(NameOf(reward.magicBox))));
            look.text = text("REWARD_MAGIC_ITEMS", std::pair{"amount", amount});
            break;
        case RewardKind::RewardBox: {
            look.icon = SpriteName("rewards/" + KebabCase(NameOf(reward.rewardBox)));
            look.text = text(KeyOf("REWARD_", NameOf(reward.rewardBox)).c_str(), std::pair{"amount", amount});
            break;
        }
        case RewardKind::ModeTickets:
            look.icon = SpriteName("resources/boss-rush-ticket");
            look.text = text("REWARD_MODE_TICKETS", std::pair{"amount", amount});
            break;
        case RewardKind::RemoveAds:
            look.icon = SpriteName("rewards/remove-ads");
            look.amount = fmt::format("{}d", amount / SECONDS_PER_DAY);
            look.text = text("REWARD_NO_ADS_DAYS", std::pair{"days", amount / SECONDS_PER_DAY});
            break;
        case RewardKind::Perk:
            look.icon = SpriteName(PERK_ICONS[static_cast<int>(reward.perk)]);
            if (reward.perk == RewardPerk::SeasonHero) {
                const Character* hero =
                    CharacterModel::characterConfig
                        ? CharacterModel::characterConfig->GetCharacter(LimitedCharacterOffer::HeroToGrant())
                        : nullptr;
                if (hero) look.icon = hero->GetAvatarIcon();
            }
            look.amount.clear();
            look.text = GameUtils::GetLocalizedStringByKey(KeyOf("REWARD_PERK_", NameOf(reward.perk)));
            break;
    }
    return look;
}
