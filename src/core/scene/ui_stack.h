#pragma once

#include <stdexcept>
#include <utility>
#include <vector>

// A stack of fixed capacity that reports misuse by throwing.
template <class T>
class UIStack {
public:
    static constexpr size_t MaxSize = 100;

    void Push(T element) {
        if (m_items.size() == MaxSize) throw std::logic_error("Stack is full");
        m_items.push_back(std::move(element));
    }

    T Pop() {
        T top = Peek();
        m_items.pop_back();
        return top;
    }

    const T& Peek() const {
        if (IsEmpty()) throw std::logic_error("No elements in stack");
        return m_items.back();
    }

    bool IsEmpty() const { return m_items.empty(); }

    template <class Predicate>
    void RemoveIf(Predicate predicate) {
        std::erase_if(m_items, predicate);
    }

private:
    std::vector<T> m_items;
};
