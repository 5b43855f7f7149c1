#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/base/restart.h"

// One handler's place in one event. It may outlive the event, and ending it twice is harmless. A handler is a closure,
// with nothing to compare it by, so a subscription is ended through this handle, not as the latest one of the same
// handler.
class Subscription {
public:
    struct List {
        virtual ~List() = default;
        virtual void Remove(uint64_t id) = 0;
    };

    Subscription() = default;
    Subscription(std::weak_ptr<List> list, uint64_t id) : m_list(std::move(list)), m_id(id) {}

    void End() {
        if (auto list = m_list.lock()) list->Remove(m_id);
        m_list.reset();
    }
    bool BelongsTo(const List* list) const { return list && m_list.lock().get() == list; }
    bool ended() const { return m_list.expired(); }

private:
    std::weak_ptr<List> m_list;
    uint64_t m_id = 0;
};

// Handlers run at once, in the order in which they subscribed, from the list as it stood when the delivery
// began. The payload is copied first, so a handler may change what it was taken from.
// Components subscribe through Component::Listen, which ends the subscription with them.
template <typename... Args>
class Event {
public:
    using Handler = std::function<void(const std::decay_t<Args>&...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // The handler takes the whole payload or nothing.
    template <typename Function>
    Subscription Subscribe(Function handler) {
        if constexpr (std::is_invocable_v<Function&, const std::decay_t<Args>&...>) {
            return Add(std::move(handler));
        } else {
            return Add([handler = std::move(handler)](const std::decay_t<Args>&...) mutable { handler(); });
        }
    }

    void Raise(std::decay_t<Args>... payload) const {
        // With no list there is nothing to read; one from before a restart holds handlers of objects that are gone.
        if (empty()) return;
        const std::shared_ptr<const Entries> snapshot = m_list->entries;
        for (const Entry& entry : *snapshot) entry.handler(payload...);
    }

    // A callback that delivers to those who subscribe now, whoever comes or goes before it is called.
    Handler Snapshot() const {
        if (empty()) return {};
        return [entries = std::shared_ptr<const Entries>(m_list->entries)](const std::decay_t<Args>&... payload) {
            for (const Entry& entry : *entries) entry.handler(payload...);
        };
    }

    void Clear() { m_list.reset(); }
    bool empty() const { return !m_list || m_list->generation != Restart::generation() || m_list->entries->empty(); }
    const Subscription::List* list() const { return m_list.get(); }

private:
    struct Entry {
        uint64_t id;
        Handler handler;
    };
    using Entries = std::vector<Entry>;

    struct List : Subscription::List {
        std::shared_ptr<Entries> entries = std::make_shared<Entries>();
        uint64_t nextId = 0;
        uint32_t generation = Restart::generation();

        Entries& Writable() {
            if (entries.use_count() > 1) entries = std::make_shared<Entries>(*entries);
            return *entries;
        }
        void Remove(uint64_t id) override {
            std::erase_if(Writable(), [id](const Entry& entry) { return entry.id == id; });
        }
    };

    Subscription Add(Handler handler) {
        if (!m_list || m_list->generation != Restart::generation()) m_list = std::make_shared<List>();
        m_list->Writable().push_back({++m_list->nextId, std::move(handler)});
        return {m_list, m_list->nextId};
    }

    std::shared_ptr<List> m_list;
};
