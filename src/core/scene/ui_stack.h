#pragma once

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

// A stack of fixed capacity that reports misuse by throwing.
template <class T>
class UIStack {
public:
    static constexpr int MaxSize = 100;

    UIStack() : m_items(MaxSize), m_currentIndex(-1) {}

    void Push(T element) {
        if (m_currentIndex + 1 == MaxSize) throw std::logic_error("Stack is full");
        m_items[++m_currentIndex] = std::move(element);
    }

    T Pop() {
        T top = std::exchange(m_items[TopIndex()], T{});
        --m_currentIndex;
        return top;
    }

    const T& Peek() const { return m_items[TopIndex()]; }

    bool IsEmpty() const { return m_currentIndex < 0; }

    // Closes the gaps the removed entries leave, keeping the others in their order. For the popup stack, whose closed
    // and destroyed popups leave wherever they lie, lest the back key reach a panel no longer shown.
    template <class Predicate>
    void RemoveIf(Predicate predicate) {
        const auto held = m_items.begin() + (m_currentIndex + 1);
        const auto kept = std::remove_if(m_items.begin(), held, predicate);
        std::fill(kept, held, T{});
        m_currentIndex = static_cast<int>(kept - m_items.begin()) - 1;
    }

private:
    int TopIndex() const {
        if (IsEmpty()) throw std::logic_error("No elements in stack");
        return m_currentIndex;
    }

    std::vector<T> m_items;
    int m_currentIndex;
};
