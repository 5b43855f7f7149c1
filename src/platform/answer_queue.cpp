#include "platform/answer_queue.h"

#include <algorithm>
#include <utility>

void AnswerQueue::Post(std::function<void()> action, double delay) {
    m_pending.push_back({m_time + delay, std::move(action)});
}

void AnswerQueue::Reply(ServiceCall call, Answer answer) {
    const Fault fault = m_faults[call];
    Post([answer = std::move(answer), fault] { answer(!fault.failing); }, fault.delay);
}

void AnswerQueue::Deliver(double elapsed) {
    m_time += elapsed;
    if (!hasDueAnswers()) return;

    // What these answers ask for in turn waits for the next frame.
    std::vector<Pending> due;
    for (Pending& pending : std::exchange(m_pending, {})) {
        (pending.dueTime <= m_time ? due : m_pending).push_back(std::move(pending));
    }
    for (const Pending& pending : due) pending.action();
}

bool AnswerQueue::hasDueAnswers() const {
    return std::ranges::any_of(m_pending, [&](const Pending& p) { return p.dueTime <= m_time; });
}
