#include "equipment/views/sub_panel.h"

#include "ui/popups/pop.h"

REGISTER_COMPONENT(SubPanel);

namespace {

constexpr float OPEN_SECONDS = 0.3f;

}  // namespace

void SubPanel::Open() {
    m_closing.Complete();
    Pop::In(node(), *m_window, OPEN_SECONDS);
}

void SubPanel::Close(std::function<void()> then) {
    if (!isOpen()) return;
    m_closing = Pop::Out(node(), *m_window, m_closeSeconds).OnComplete(this, [this, then = std::move(then)] {
        Hide();
        if (then) then();
    });
}
