#include "services/bundles/web_request_queue.h"

#include <deque>
#include <utility>

#include "engine/base/restart.h"
#include "platform/platform.h"

namespace {

using Ticket = std::shared_ptr<WebRequestQueueOperation>;

std::deque<Ticket> s_QueuedOperations;
std::vector<Ticket> s_ActiveRequests;

const OnRestart reset{[] {
    s_QueuedOperations.clear();
    s_ActiveRequests.clear();
}};

void StartWaitingRequests() {
    while (!s_QueuedOperations.empty() && std::cmp_less(s_ActiveRequests.size(), WebRequestQueue::s_MaxRequest)) {
        const Ticket ticket = s_ActiveRequests.emplace_back(std::move(s_QueuedOperations.front()));
        s_QueuedOperations.pop_front();
        ticket->started = true;
        ticket->m_WebRequest->completed = [weak = std::weak_ptr(ticket)] {
            const Ticket finished = weak.lock();
            if (!finished) return;
            std::erase(s_ActiveRequests, finished);
            StartWaitingRequests();
            if (finished->onFinished) finished->onFinished();
        };
        Platform::Get().web->Send(ticket->m_WebRequest);
    }
}

}  // namespace

Ticket WebRequestQueue::QueueRequest(std::shared_ptr<WebRequest> request) {
    Ticket ticket = std::make_shared<WebRequestQueueOperation>();
    ticket->m_WebRequest = std::move(request);
    s_QueuedOperations.push_back(ticket);
    StartWaitingRequests();
    return ticket;
}
