#pragma once

#include <optional>
#include <vector>

#include "core/event_payloads.h"
#include "ui/hud/currency_display.h"

class Image;
class PooledObject;

// Where the icons of one resource land.
struct TicketData {
    ResourceType type = ResourceType::Coin;
    Ref<Node> finishPosition;

    void Bind(Binder& bind) { BIND(type, finishPosition); }
};

// The counters of the top bar, and the icons that fly to them. A gain that comes with a callback is credited when
// its first icon lands. The two counters, their fields and the handlers that count them are those of the
// CurrencyDisplay it is, the pair that the currencies piece holds alone.
class EconomyDisplay : public CurrencyDisplay {
public:
    void Bind(Binder& bind) override;
    void OnCreate() override;

    // Where gem icons land when nothing else is said, for a screen that sends other icons there with them: a resource
    // without a row of its own (a pack's shards) would otherwise fly to the middle of the screen.
    static Ref<Node> GemLanding() { return s_gemLanding; }

private:
    void OnUpdateEconomy(ResourceType economy, Vec2 startPos, std::optional<Vec2> endPos, double value,
                         const Action& callBack, CurrencyEffectPosition effectPosition);
    void CollectionCoin(Vec2 startPos, Vec2 endPos, Node& container, const Action& callBack);
    void CollectionGem(Vec2 startPos, Vec2 endPos, Node& container, const Action& callBack);
    void CollectionMaterials(Vec2 startPos, Vec2 endPos, Node& container, const Action& callBack, ResourceType resource,
                             double value);
    PooledObject& TakeIcon(const char* pool, Node& container, Vec2 startPos);
    // Icon 0 is handed the callback; the others none.
    void FlyPooled(PooledObject& icon, Vec2 startPos, Vec2 endPos, const Action& callBack, float spreadTime,
                   float flyTime);
    static Tween Fly(Node& icon, Vec2 spreadTo, Vec2 endPos, float spreadTime, float flyTime);

    Ref<Node> m_containerZone1;
    Ref<Node> m_containerZone2;
    float m_spreadMoveDuration = 0.3f;
    float m_positionRadius = 100;
    // The samples are hidden, and lie where their icons land when nothing else is said. Ranges are (min, max).
    Ref<Image> m_coinSample;
    Vec2 m_coinSpawn{1, 1};
    Vec2 m_coinFlyTime{0.5f, 1};
    Ref<Image> m_gemSample;
    Vec2 m_gemSpawn{1, 1};
    float m_gemFlyDuration = 0.75f;
    Template m_iconSample;
    float m_flyDuration = 0.75f;
    std::vector<TicketData> m_ticketDatas;
    SoundName m_audio;
    SoundName m_audioTicket;

    static inline Ref<Node> s_gemLanding;
};
