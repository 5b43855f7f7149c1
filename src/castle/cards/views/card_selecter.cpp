#include "castle/cards/views/card_selecter.h"

#include <fmt/format.h>
#include <cmath>

#include "castle/cards/card_draw.h"
#include "castle/cards/castle_controller.h"
#include "castle/cards/castle_model.h"
#include "castle/cards/views/fly_text.h"
#include "castle/cards/views/popup_castle_card.h"
#include "core/game_controller.h"
#include "core/module_bridge.h"
#include "engine/random/random.h"
#include "engine/ui/input.h"
#include "engine/ui/widgets.h"
#include "equipment/items/gear.h"
#include "rewards/reward_grant.h"
#include "rewards/vip_sweep/vip_sweep_model.h"
#include "services/sound_manager.h"
#include "services/tracking_manager.h"

REGISTER_COMPONENT(CardSelecter);

namespace {

constexpr float HALF_TURN_SECONDS = 0.05f;
constexpr float LEAVE_SECONDS = 0.6f;
constexpr float BURN_SECONDS = 0.6f;
constexpr float BURN_START = -0.1f;
constexpr float BURN_EFFECT_SECONDS = 1;
constexpr float FLASH_SECONDS = 0.1f;
constexpr float FLY_FONT_SIZE = 50;
constexpr float BONUS_FONT_SIZE = 40;
constexpr Color BONUS_COLOR{0.949f, 0.847f, 0.514f, 1};
constexpr int CHEST_WEAPON = 1;

const char* OfferOf(FlipCardMode mode) {
    switch (mode) {
        case FlipCardMode::Bomb: return "product-daily-bomb";
        case FlipCardMode::Pickaxe: return "product-daily-card";
        case FlipCardMode::Drill: return "product-weekly-drill";
    }
    return "product-daily-card";
}

}  // namespace

void CardSelecter::Bind(Binder& bind) {
    BIND(m_imageBG, m_fontSprite, m_iconItem, m_frameChoose, m_rewardValueFly, m_effectBurn, m_cardContainer);
    BIND(m_audioCardFlipFail);
    BIND_ACTIONS(EventEnterCard, EventExitCard, ReleaseOnCard, EnterOnClick);
}

void CardSelecter::OnDestroy() {
    m_turn.Kill();
    m_flash.Kill();
}

void CardSelecter::SetBoard(PopupCastleCard& board) {
    m_board = &board;
}

int CardSelecter::row() const {
    return node().parent()->siblingIndex();
}

int CardSelecter::column() const {
    return node().siblingIndex();
}

void CardSelecter::ShowAim(bool show) {
    m_frameChoose->SetActive(show);
}

void CardSelecter::EventEnterCard() {
    if (CastleModel::GetAmountCardTicket() <= 0) return;
    // The board lights the whole pattern of the mode.
    m_board->ShowAim(row(), column());
}

void CardSelecter::EventExitCard() {
    m_board->HideAim();
}

void CardSelecter::ReleaseOnCard() {
    for (Node* hit : Input::HitTestAll(Input::pointerPosition())) {
        if (CardSelecter* card = hit->Get<CardSelecter>()) card->EnterOnClick();
    }
}

void CardSelecter::EnterOnClick() {
    if (CastleModel::GetAmountCardTicket() != 0) {
        CastleModel::flipCardTime.Set(CastleModel::flipCardTime() + 1);
        CastleController::HandleFlipCard(row(), column(), node().position());
        CastleController::UpdateCardTicket(CastleModel::currentFlipCardMode, -1);
        return;
    }
    GameController::SuggestIAP(OfferOf(CastleModel::currentFlipCardMode));
    // A flash still running is stopped first: two at once would fight over the back's tint and flicker it.
    m_flash.Kill();
    m_flash = Tween::Sequence(this)
                  .Append(Tween::Tint(m_imageBG, Color{1, 0, 0, 1}, FLASH_SECONDS))
                  .Append(Tween::Tint(m_imageBG, Color{1, 1, 1, 1}, FLASH_SECONDS));
}

void CardSelecter::FlipCard() {
    ShowAim(false);
    // The card table's rates add up to 100 (its loader sees to it), so every roll finds a kind.
    m_cardInfo = CardDraw::PickKind(*CastleModel::cardConfig, Random::Range(0, 100));
    // Paid as it turns, so that nothing is lost if the game ends before the card has shown its face.
    UpdateReward();
    // A quarter turn about the upright axis, drawn flat: the card's width closes, the face is put on, and it opens.
    // A turn still running is stopped: two at once would fight over the card's width and show this draw's gains
    // twice.
    m_turn.Kill();
    m_turn = Tween::Sequence(this)
                 .Append(Tween::ScaleX(m_cardContainer, 0, HALF_TURN_SECONDS).Ease(Ease::Linear))
                 .AppendCallback([this] {
                     m_fontSprite->Show();
                     m_iconItem->SetSprite(m_cardInfo->cardIcon);
                     m_iconItem->SetNativeSize();
                     m_iconItem->Show();
                 })
                 .Append(Tween::ScaleX(m_cardContainer, 1, HALF_TURN_SECONDS).Ease(Ease::Linear))
                 .OnComplete(this, [this] { ShowReward(); });
}

void CardSelecter::UpdateReward() {
    m_bonus.reset();
    m_effects.clear();
    m_boxIcon.reset();
    // The table first, and the roll only once a table applies.
    const CaseValue* table = CardDraw::PickTable(*m_cardInfo, CastleModel::flipCardTime());
    m_valueReward = table ? CardDraw::PickValue(*table, Random::Range(0, 100)) : 0;
    Pay(m_cardInfo->cardType, m_valueReward);
}

void CardSelecter::Effect(const CastleController::ResourceAmounts& amounts) {
    m_effects.insert(m_effects.end(), amounts.begin(), amounts.end());
}

// What was paid as the card began to turn flies off once its face shows.
void CardSelecter::ShowReward() {
    const Vec2 at = node().position();
    if (m_valueReward != 0) SpawnFlyText(fmt::format("+{}", m_valueReward), Color{1, 1, 1, 1}, FLY_FONT_SIZE, false);
    if (m_bonus) SpawnFlyText(fmt::format("+{}", *m_bonus), BONUS_COLOR, BONUS_FONT_SIZE, true);
    if (!m_effects.empty()) CastleController::UpdateEffectResource(at, m_effects);
    if (m_boxIcon) CastleController::UpdateItemWithBox(at, *m_boxIcon);
    // An empty card under the pickaxe sounds once its face shows.
    if (m_cardInfo->cardType == CardType::Null && CastleModel::currentFlipCardMode == FlipCardMode::Pickaxe) {
        SoundManager::PlaySound(m_audioCardFlipFail);
    }
    if (m_valueReward != 0) {
        After(LEAVE_SECONDS, [this] { Leave(); });
    } else {
        Burn();
    }
}

void CardSelecter::Pay(CardType kind, int v) {
    using enum CardType;
    // Saved with this frame like every other reward, so that a payment is not lost if the game ends before the next
    // save.
    RewardGrant::SaveWithThisFrame();
    switch (kind) {
        case EXPShard:
            GameController::UpdateResource(ResourceType::EXPShard, v, true);
            Effect({{ResourceType::EXPShard, v}});
            break;
        case OreCude: {
            int bonus = 0;
            const double total = ModuleBridge::GetTotalStats(PlayerStats::ResearchOreObtain);
            if (total > 1) {
                bonus = static_cast<int>(std::floor(total * v)) - v;
                if (VipSweepModel::hasBoughtVipSweep()) {
                    bonus += static_cast<int>(std::floor(VipSweepModel::config->dailyBonus.bonusMining / 100 * v));
                }
                m_bonus = bonus;
            }
            GameController::UpdateResource(ResourceType::MineCube, v + bonus, true);
            Effect({{ResourceType::MineCube, v + bonus}});
            break;
        }
        case Gem:
            GameController::UpdateTotalGem(v);
            TrackingManager::ResourceSourceCostCenterV2("gem", v, CostCenterItemSource::card);
            Effect({{ResourceType::Gem, v}});
            break;
        case Bomb:
            CastleController::UpdateCardTicket(FlipCardMode::Bomb, v);
            Effect({{ResourceType::CardBombTicket, v}});
            break;
        case Pickaxe:
            CastleController::UpdateCardTicket(FlipCardMode::Pickaxe, v);
            Effect({{ResourceType::CardPickaxeTicket, v}});
            break;
        case Drill:
            CastleController::UpdateCardTicket(FlipCardMode::Drill, v);
            Effect({{ResourceType::CardDrillTicket, v}});
            break;
        case Chest:
            if (v == CHEST_WEAPON) {
                if (const Gear* weapon = CardDraw::PickChestWeapon(M_LIMIT_RANDOM_COLLECTION_ITEM_CHEST)) {
                    ModuleBridge::CollectEquippableItem(weapon->itemID, 1);
                    m_boxIcon = weapon->GetIcon();
                }
            } else {
                const int cubes = 25 * Random::Range(3, 14);
                GameController::UpdateResource(ResourceType::MineCube, cubes, true);
                const int pickaxes = Random::Range(0, 10);
                CastleController::UpdateCardTicket(FlipCardMode::Pickaxe, pickaxes);
                Effect({{ResourceType::MineCube, cubes}, {ResourceType::CardPickaxeTicket, pickaxes}});
            }
            break;
        case Null: break;
    }
}

// On the card rather than its icon: a card turned again squashes its body, icon and all, and the gain it already
// showed stays readable while it does.
void CardSelecter::SpawnFlyText(const std::string& text, Color color, float fontSize, bool subText) {
    FlyText& fly = m_rewardValueFly.Instantiate<FlyText>(node());
    fly.m_textFly->SetText(text);
    fly.m_textFly->SetColor(color);
    fly.m_textFly->SetFontSize(fontSize);
    fly.subText = subText;
    // A copy comes out shown already, so this show changes nothing.
    fly.node().Show();
}

void CardSelecter::Leave() {
    CastleController::HandleCardDestroy();
    node().Destroy();
}

// The dissolve: the back drains away from the top while embers rise. The fade amount ("_FadeAmount") that would drive
// a burn material (`m_burnMaterial`) drives the fill of the back and the face here, from -0.1 to 1 over the same time.
void CardSelecter::Burn() {
    m_iconItem->Hide();
    for (const Ref<Image>& face : {m_imageBG, m_fontSprite}) face->SetFill(1);
    Node& burn = m_effectBurn.Instantiate(*m_cardContainer);
    burn.DestroyAfter(BURN_EFFECT_SECONDS);
    m_turn = Tween::Value<float>(this, BURN_START, 1, BURN_SECONDS, [this](float fade) {
                 const float left = 1 - fade;
                 m_imageBG->SetFill(left);
                 m_fontSprite->SetFill(left);
             }).OnComplete(this, [this] { Leave(); });
}
