#include "platform/answer_queue.h"

#include <algorithm>
#include <utility>

void AnswerQueue::Post(std::function<void()> action, double delay) {
    m_pending.push_back({m_time + delay, std::move(action)});
}

void AnswerQueue::PostAfterGameTime(std::function<void()> action, double delay) {
    m_pending.push_back({m_gameTime + delay, std::move(action), true});
}

void AnswerQueue::PostAtFrameEnd(std::function<void()> action) {
    m_atFrameEnd.push_back(std::move(action));
}

void AnswerQueue::Reply(ServiceCall call, Answer answer) {
    const Fault fault = m_faults[call];
    Post([answer = std::move(answer), fault] { answer(!fault.failing); }, fault.delay);
}

void AnswerQueue::Deliver(double elapsed, double gameElapsed) {
    m_time += elapsed;
    m_gameTime += gameElapsed;
    if (!hasDueAnswers()) return;

    // What these answers ask for in turn waits for the next frame.
    std::vector<Pending> due;
    for (Pending& pending : std::exchange(m_pending, {})) {
        (IsDue(pending) ? due : m_pending).push_back(std::move(pending));
    }
    for (const Pending& pending : due) pending.action();
}

// What these actions post at the frame's end in turn waits for the next one.
void AnswerQueue::DeliverAtFrameEnd() {
    for (const auto& action : std::exchange(m_atFrameEnd, {})) action();
}

bool AnswerQueue::hasDueAnswers() const {
    return !m_atFrameEnd.empty() ||
           std::ranges::any_of(m_pending, [this](const Pending& pending) { return IsDue(pending); });
}
