#pragma once

#include <functional>
#include <memory>

#include "platform/web_client.h"

// A request's place in the queue.
struct WebRequestQueueOperation {
    std::shared_ptr<WebRequest> m_WebRequest;
    bool started = false;
    std::function<void()> onFinished;
};

// Keeps the number of downloads under way within bounds; the rest wait their turn, oldest first.
class WebRequestQueue {
public:
    static inline int s_MaxRequest = 500;

    static std::shared_ptr<WebRequestQueueOperation> QueueRequest(std::shared_ptr<WebRequest> request);
};
