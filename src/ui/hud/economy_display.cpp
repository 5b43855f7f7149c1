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
    ObjectPoolManager::instance()->UpdatePooledObject({{COIN_POOL, *m_coinSample}, {GEM_POOL, *m_gemSample}});
    s_gemLanding = m_gemSample;
    Listen(GameController::updateResourceUiEvent, &EconomyDisplay::OnUpdateEconomy);
    ListenToBalances();
}

void EconomyDisplay::OnUpdateEconomy(ResourceType economy, Vec2 startPos, std::optional<Vec2> endPos, double value,
                                     const Action& callBack, CurrencyEffectPosition effectPosition) {
    const bool zone2 = (static_cast<int>(effectPosition) & static_cast<int>(CurrencyEffectPosition::Zone2)) != 0;
    const TicketData* row = FindBy(m_ticketDatas, &TicketData::type, economy);
    if (!zone2 && !endPos && !row) return;

    Flight flight{zone2 ? *m_containerZone2 : *m_containerZone1, startPos,
                  endPos.value_or(row ? row->finishPosition->position() : Vec2{}), callBack};
    if (economy == ResourceType::Coin) {
        if (IsOrigin(flight.end)) flight.end = m_coinSample->position();
        CollectionCoin(flight.start, flight.end, flight.container, flight.callBack);
    } else if (economy == ResourceType::Gem) {
        if (IsOrigin(flight.end)) flight.end = m_gemSample->position();
        CollectionGem(flight.start, flight.end, flight.container, flight.callBack);
    } else {
        CollectionMaterials(flight, economy, MaterialIconValue(economy, value));
    }
}

void EconomyDisplay::CollectionCoin(Vec2 start, Vec2 end, Node& container, const Action& callBack) {
    const Flight flight{container, start, end, callBack};
    const int count = static_cast<int>(Draw(m_coinSpawn));
    for (int i = 0; i < count; ++i) {
        PooledObject& icon = TakeIcon(COIN_POOL, flight);
        const float stepTime = Draw(m_coinFlyTime);
        FlyPooled(icon, flight, i == 0, stepTime, stepTime);
    }
}

void EconomyDisplay::CollectionGem(Vec2 start, Vec2 end, Node& container, const Action& callBack) {
    const Flight flight{container, start, end, callBack};
    const int count = static_cast<int>(Draw(m_gemSpawn));
    for (int i = 0; i < count; ++i) {
        FlyPooled(TakeIcon(GEM_POOL, flight), flight, i == 0, m_spreadMoveDuration, m_gemFlyDuration);
    }
}

void EconomyDisplay::CollectionMaterials(const Flight& flight, ResourceType resource, double value) {
    // Hidden, as the sample is: only its copies fly.
    Node& dressed = Cloner::Instantiate(m_iconSample.prototype(), node());
    Image& image = *dressed.Get<Image>();
    image.SetSprite(ConfigLoader::instance().resourceConfig->GetIconResource(resource));
    image.SetNativeSize();
    // Truncated; below one nothing flies. The test also keeps a value that is no number from a cast that could give
    // any count at all.
    const int count = value >= 1 ? static_cast<int>(value) : 0;
    for (int i = 0; i < count; ++i) {
        Node& icon = Cloner::Instantiate(dressed, flight.container);
        icon.Show();
        icon.SetPosition(flight.start);
        const Vec2 offset = count == 1 ? Vec2{} : Random::cosmetic().InsideUnitCircle() * m_positionRadius;
        Fly(icon, flight, offset, m_spreadMoveDuration, m_flyDuration)
            .OnComplete(this, [this, icon = Ref<Node>(icon), callBack = i == 0 ? flight.callBack : nullptr] {
                if (!m_audioTicket.empty()) SoundManager::PlaySound(m_audioTicket);
                icon->Destroy();
                if (callBack) callBack();
            });
    }
    dressed.Destroy();
}

PooledObject& EconomyDisplay::TakeIcon(const char* pool, const Flight& flight) {
    PooledObject& icon = *ObjectPoolManager::instance()->GetObject(pool);
    icon.node().SetParent(flight.container);
    icon.node().SetPosition(flight.start);
    return icon;
}

void EconomyDisplay::FlyPooled(PooledObject& icon, const Flight& flight, bool first, float spreadTime, float flyTime) {
    const Vec2 offset = Random::cosmetic().InsideUnitCircle() * m_positionRadius;
    Fly(icon.node(), flight, offset, spreadTime, flyTime)
        .OnComplete(this, [this, icon = Ref<PooledObject>(icon), callBack = first ? flight.callBack : nullptr] {
            SoundManager::PlaySound(m_audio);
            icon->ReturnToPool();
            if (callBack) callBack();
        });
}

Tween EconomyDisplay::Fly(Node& icon, const Flight& flight, Vec2 offset, float spreadTime, float flyTime) const {
    return Tween::Sequence(&icon)
        .Append(Tween::Move(icon, flight.start + offset, spreadTime).Ease(Ease::Linear))
        .Append(Tween::Move(icon, flight.end, flyTime).Ease(Ease::OutSine));
}
