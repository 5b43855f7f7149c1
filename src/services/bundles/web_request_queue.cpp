#include "services/bundles/web_request_queue.h"

#include <utility>

#include "engine/base/restart.h"
#include "platform/platform.h"

namespace {

using Ticket = std::shared_ptr<WebRequestQueueOperation>;

const OnRestart reset{[] {
    WebRequestQueue::s_QueuedOperations.clear();
    WebRequestQueue::s_ActiveRequests.clear();
}};

void StartWaitingRequests() {
    auto& queued = WebRequestQueue::s_QueuedOperations;
    auto& active = WebRequestQueue::s_ActiveRequests;
    while (!queued.empty() && std::cmp_less(active.size(), WebRequestQueue::s_MaxRequest)) {
        const Ticket ticket = std::move(queued.front());
        queued.pop_front();
        Platform::Get().web->Send(ticket->m_WebRequest);
        active.push_back(ticket);
        // A request ends only in a later poll, so none is done yet when its end is hooked. Held weakly, as the ticket
        // holds the request: else the two would keep each other for ever. Only a restart lets a ticket go while its
        // request runs, and then nobody is left to hear the end.
        ticket->m_WebRequest->completed = [weak = std::weak_ptr(ticket)] {
            const Ticket finished = weak.lock();
            // A ticket let go by a restart has nobody left to tell: going through it would crash.
            if (!finished) return;
            std::erase(WebRequestQueue::s_ActiveRequests, finished);
            StartWaitingRequests();
            if (finished->onFinished) finished->onFinished();
        };
        ticket->started = true;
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
