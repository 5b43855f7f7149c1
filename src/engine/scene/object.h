#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

// What nodes and components share: an end that handles can see. The memory of a destroyed object stays valid
// until the frame is over, so code that is already running inside it can finish.
class Object : public std::enable_shared_from_this<Object> {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { *m_alive = false; }

    bool destroyed() const { return !*m_alive; }

    // While a tree is being cloned: this object's copy, or the object itself when it lies outside that tree.
    Object* Twin();

protected:
    void MarkDestroyed() { *m_alive = false; }

private:
    template <typename T>
    friend class Ref;
    friend class Cloner;

    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    Object* m_twin = nullptr;
};

[[noreturn]] void ThrowNoObject(const char* where);

// A handle to a node or component that reads as null once that is destroyed. Going through a null handle throws.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : m_object(object), m_alive(object ? static_cast<const Object*>(object)->m_alive : nullptr) {}
    Ref(T& object) : Ref(&object) {}
    template <typename Other>
        requires(!std::is_same_v<Other, T> && std::is_convertible_v<Other*, T*>)
    Ref(const Ref<Other>& other) : Ref(other.get()) {}

    T* get() const { return m_alive && *m_alive ? m_object : nullptr; }
    operator T*() const { return get(); }
    T& operator*() const { return *operator->(); }
    T* operator->() const {
        if (!get()) ThrowNoObject(__PRETTY_FUNCTION__);
        return m_object;
    }

    // True when it was given an object and that one is gone.
    bool expired() const { return m_alive && !*m_alive; }

private:
    T* m_object = nullptr;
    std::shared_ptr<const bool> m_alive;
};

// Keeps a component callable, with its node, even after it has been destroyed.
template <typename T>
std::shared_ptr<T> Hold(T& object) {
    return std::shared_ptr<T>(object.shared_from_this(), &object);
}
