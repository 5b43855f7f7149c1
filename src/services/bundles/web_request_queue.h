#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "platform/web_client.h"

// A request's place in the queue. The request is its own running operation (no `Result`), `started` marks the ticket
// done (`m_Completed`), and its one listener hears the request's end, as nothing waits on the start (no `OnComplete`).
struct WebRequestQueueOperation {
    std::shared_ptr<WebRequest> m_WebRequest;
    bool started = false;
    std::function<void()> onFinished;
};

// Keeps the number of downloads under way within bounds; the rest wait their turn, oldest first.
class WebRequestQueue {
public:
    static inline int s_MaxRequest = 500;
    static inline std::deque<std::shared_ptr<WebRequestQueueOperation>> s_QueuedOperations;
    static inline std::vector<std::shared_ptr<WebRequestQueueOperation>> s_ActiveRequests;

    static std::shared_ptr<WebRequestQueueOperation> QueueRequest(std::shared_ptr<WebRequest> request);
};
