#include "ui/hud/economy_display.h"

#include "battle/pool/object_pool_manager.h"
#include "core/config_loader.h"
#include "core/game_controller.h"
#include "core/resource_config.h"
#include "engine/base/lookup.h"
#include "engine/random/random.h"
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

int MaterialIconCount(ResourceType resource, double value) {
    const bool modeTicket = resource >= ResourceType::BossRushTicket && resource <= ResourceType::DwarvenKingTicket;
    return value >= 1 ? static_cast<int>(std::min(value, modeTicket ? MOST_TICKET_ICONS : MOST_MATERIAL_ICONS)) : 0;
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
        CollectionCoin(flight);
    } else if (economy == ResourceType::Gem) {
        if (IsOrigin(flight.end)) flight.end = m_gemSample->position();
        CollectionGem(flight);
    } else {
        CollectionMaterials(flight, economy, MaterialIconCount(economy, value));
    }
}

void EconomyDisplay::CollectionCoin(const Flight& flight) {
    const int count = static_cast<int>(Draw(m_coinSpawn));
    for (int i = 0; i < count; ++i) {
        const float stepTime = Draw(m_coinFlyTime);
        FlyPooled(COIN_POOL, flight, i == 0, stepTime, stepTime);
    }
}

void EconomyDisplay::CollectionGem(const Flight& flight) {
    const int count = static_cast<int>(Draw(m_gemSpawn));
    for (int i = 0; i < count; ++i) FlyPooled(GEM_POOL, flight, i == 0, m_spreadMoveDuration, m_gemFlyDuration);
}

// Each icon is made from the sample and dressed at once, which comes to the same icons as a dressed copy of the
// sample would.
void EconomyDisplay::CollectionMaterials(const Flight& flight, ResourceType resource, int count) {
    const SpriteName sprite = ConfigLoader::instance().resourceConfig->GetIconResource(resource);
    for (int i = 0; i < count; ++i) {
        Image& icon = m_iconSample.Instantiate<Image>(flight.container);
        icon.SetSprite(sprite);
        icon.SetNativeSize();
        const Vec2 offset = count == 1 ? Vec2{} : Random::cosmetic().InsideUnitCircle() * m_positionRadius;
        Fly(icon.node(), flight, offset, m_spreadMoveDuration, m_flyDuration)
            .OnComplete(this, [this, icon = Ref<Image>(icon), callBack = i == 0 ? flight.callBack : nullptr] {
                SoundManager::PlaySound(m_audioTicket);
                icon->node().Destroy();
                if (callBack) callBack();
            });
    }
}

void EconomyDisplay::FlyPooled(const char* pool, const Flight& flight, bool first, float spreadTime, float flyTime) {
    const Ref<PooledObject> icon = ObjectPoolManager::instance()->GetObject(pool);
    icon->node().SetParent(flight.container);
    Fly(icon->node(), flight, Random::cosmetic().InsideUnitCircle() * m_positionRadius, spreadTime, flyTime)
        .OnComplete(this, [this, icon, callBack = first ? flight.callBack : nullptr] {
            SoundManager::PlaySound(m_audio);
            icon->ReturnToPool();
            if (callBack) callBack();
        });
}

Tween EconomyDisplay::Fly(Node& icon, const Flight& flight, Vec2 offset, float spreadTime, float flyTime) const {
    icon.SetPosition(flight.start);
    return Tween::Sequence(&icon)
        .Append(Tween::Move(icon, flight.start + offset, spreadTime).Ease(Ease::Linear))
        .Append(Tween::Move(icon, flight.end, flyTime).Ease(Ease::OutSine));
}
