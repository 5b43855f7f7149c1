/*
 * Turns each resource event into a flight of icons from where the gain arose to a landing place.
 * OnUpdateEconomy picks the container and the end point, then hands over to the coin, gem or
 * material routine. Coins and gems are taken from pools and go back on landing, while other
 * resources are copied from a sample and destroyed. Both kinds are moved by Fly, and on completion
 * the sound plays, the icon is disposed of and the callback runs last.
 */
#include "ui/hud/economy_display.h"

#include <algorithm>

#include "battle/pool/object_pool_manager.h"
#include "core/config_loader.h"
#include "core/game_controller.h"
#include "core/resource_config.h"
#include "engine/base/lookup.h"
#include "engine/random/random.h"
#include "engine/scene/cloner.h"
#include "engine/ui/image.h"
#include "services/sound_manager.h"

REGISTER_COMPONENT(EconomyDisplay);

namespace {

constexpr const char* COIN_POOL = "ui-coin";
constexpr const char* GEM_POOL = "ui-gem";
constexpr double MOST_MATERIAL_ICONS = 5;
// Tickets fly one for one; this only keeps an absurd grant from stalling the game.
constexpr double MOST_TICKET_ICONS = 200;

float Draw(Vec2 range) {
    return Random::cosmetic().Range(range.x, range.y);
}

bool IsOrigin(Vec2 point) {
    return glm::dot(point, point) < 1e-10f;
}

// Relies on the enum keeping the ticket types in one unbroken run from BossRushTicket to
// DwarvenKingTicket. A grant of 12 gives 12 icons for a type in that run, but 5 for another
// material.
double MaterialIconValue(ResourceType resource, double value) {
    const bool modeTicket = resource >= ResourceType::BossRushTicket && resource <= ResourceType::DwarvenKingTicket;
    return modeTicket ? std::min(value, MOST_TICKET_ICONS) : std::clamp(value, 0.0, MOST_MATERIAL_ICONS);
}

}  // namespace

void EconomyDisplay::Bind(Binder& bind) {
    CurrencyDisplay::Bind(bind);
    BIND(m_containerZone1, m_containerZone2, m_spreadMoveDuration, m_positionRadius, m_coinSample, m_coinSpawn,
         m_coinFlyTime, m_gemSample, m_gemSpawn, m_gemFlyDuration, m_iconSample, m_flyDuration, m_ticketDatas, m_audio,
         m_audioTicket);
}

void EconomyDisplay::OnCreate() {
    ShowBalances();
    // Both pools must be registered before the listener below is added, since a coin or gem flight
    // takes its icons from them by name.
    ObjectPoolManager::instance()->UpdatePooledObject(
        {{COIN_POOL, m_coinSample->node()}, {GEM_POOL, m_gemSample->node()}});
    s_gemLanding = m_gemSample->node();
    Listen(GameController::updateResourceUiEvent, &EconomyDisplay::OnUpdateEconomy);
    ListenToBalances();
}

void EconomyDisplay::OnUpdateEconomy(ResourceType economy, Vec2 startPos, std::optional<Vec2> endPos, double value,
                                     const Action& callBack, CurrencyEffectPosition effectPosition) {
    const bool zone2 = (static_cast<int>(effectPosition) & static_cast<int>(CurrencyEffectPosition::Zone2)) != 0;
    Node& container = zone2 ? *m_containerZone2 : *m_containerZone1;
    const TicketData* row = FindBy(m_ticketDatas, &TicketData::type, economy);
    // Only a zone 1 event is dropped for want of a landing place. In zone 2 it goes on with the
    // origin, which the coin and gem branches replace by their sample's position.
    if (!zone2 && !endPos && !row) return;

    // The event's own end wins over the row's. The row's position is read even then, because the
    // argument of value_or is evaluated first, so each row needs its finishPosition.
    Vec2 end = endPos.value_or(row ? row->finishPosition->position() : Vec2{});
    if (economy == ResourceType::Coin) {
        if (IsOrigin(end)) end = m_coinSample->node().position();
        CollectionCoin(startPos, end, container, callBack);
    } else if (economy == ResourceType::Gem) {
        if (IsOrigin(end)) end = m_gemSample->node().position();
        CollectionGem(startPos, end, container, callBack);
    } else {
        CollectionMaterials(startPos, end, container, callBack, economy, MaterialIconValue(economy, value));
    }
}

void EconomyDisplay::CollectionCoin(Vec2 startPos, Vec2 endPos, Node& container, const Action& callBack) {
    // Truncated, so a draw of 3.9 makes 3 coins, whatever amount was gained. The range must not
    // start below 1: a draw of 0.8 makes none, and the callback would have no icon to carry it.
    const int count = static_cast<int>(Draw(m_coinSpawn));
    for (int i = 0; i < count; ++i) {
        PooledObject& icon = TakeIcon(COIN_POOL, container, startPos);
        // One draw times both legs: 0.7 means 0.7 s of spreading and 0.7 s of flying, so coins can
        // land at different moments.
        const float stepTime = Draw(m_coinFlyTime);
        FlyPooled(icon, startPos, endPos, i == 0 ? callBack : nullptr, stepTime, stepTime);
    }
}

void EconomyDisplay::CollectionGem(Vec2 startPos, Vec2 endPos, Node& container, const Action& callBack) {
    const int count = static_cast<int>(Draw(m_gemSpawn));
    for (int i = 0; i < count; ++i) {
        FlyPooled(TakeIcon(GEM_POOL, container, startPos), startPos, endPos, i == 0 ? callBack : nullptr,
                  m_spreadMoveDuration, m_gemFlyDuration);
    }
}

void EconomyDisplay::CollectionMaterials(Vec2 startPos, Vec2 endPos, Node& container, const Action& callBack,
                                         ResourceType resource, double value) {
    // Hidden, as the sample is: only its copies fly.
    Node& dressed = Cloner::Instantiate(m_iconSample.prototype(), node());
    Image& image = *dressed.Get<Image>();
    image.SetSprite(ConfigLoader::instance().resourceConfig->GetIconResource(resource));
    image.SetNativeSize();
    // Truncated; below one nothing flies. The test also keeps a value that is no number from a cast that could give
    // any count at all.
    const int count = value >= 1 ? static_cast<int>(value) : 0;
    for (int i = 0; i < count; ++i) {
        Node& icon = Cloner::Instantiate(dressed, container);
        icon.Show();
        icon.SetPosition(startPos);
        // A lone icon gets no offset, so its first leg runs from startPos to startPos and it
        // merely waits there before flying.
        const Vec2 offset = count == 1 ? Vec2{} : Random::cosmetic().InsideUnitCircle() * m_positionRadius;
        Fly(icon, startPos + offset, endPos, m_spreadMoveDuration, m_flyDuration)
            .OnComplete(this, [this, icon = Ref<Node>(icon), callBack = i == 0 ? callBack : nullptr] {
                if (!m_audioTicket.empty()) SoundManager::PlaySound(m_audioTicket);
                icon->Destroy();
                if (callBack) callBack();
            });
    }
    dressed.Destroy();
}

PooledObject& EconomyDisplay::TakeIcon(const char* pool, Node& container, Vec2 startPos) {
    PooledObject& icon = *ObjectPoolManager::instance()->GetObject(pool);
    icon.node().SetParent(container);
    icon.node().SetPosition(startPos);
    return icon;
}

void EconomyDisplay::FlyPooled(PooledObject& icon, Vec2 startPos, Vec2 endPos, const Action& callBack, float spreadTime,
                               float flyTime) {
    const Vec2 offset = Random::cosmetic().InsideUnitCircle() * m_positionRadius;
    // The lambda holds its own copy of callBack, because the flight ends after the event call that
    // lent the reference has returned.
    Fly(icon.node(), startPos + offset, endPos, spreadTime, flyTime)
        .OnComplete(this, [this, icon = Ref<PooledObject>(icon), callBack] {
            SoundManager::PlaySound(m_audio);
            icon->ReturnToPool();
            if (callBack) callBack();
        });
}

Tween EconomyDisplay::Fly(Node& icon, Vec2 spreadTo, Vec2 endPos, float spreadTime, float flyTime) {
    return Tween::Sequence(&icon)
        .Append(Tween::Move(icon, spreadTo, spreadTime).Ease(Ease::Linear))
        .Append(Tween::Move(icon, endPos, flyTime).Ease(Ease::OutSine));
}
