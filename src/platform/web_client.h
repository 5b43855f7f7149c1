#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/named_enum.h"

NAMED_ENUM(WebOutcome, InProgress = 0, Success, ConnectionError, ProtocolError, DataProcessingError);

// One GET, filled in by the client as the download goes on.
struct WebRequest {
    std::string url;
    std::string method = "GET";
    WebOutcome outcome = WebOutcome::InProgress;
    std::string error;
    // Why the bytes could not be taken in, beside a data processing error.
    std::string handlerError;
    int64_t responseCode = 0;
    float progress = 0;
    uint64_t downloadedBytes = 0;
    std::vector<uint8_t> bytes;
    // Called once, from Poll.
    std::function<void()> completed;

    bool isDone() const { return outcome != WebOutcome::InProgress; }
};

// Downloads file and http addresses without blocking the frame.
class WebClient {
public:
    virtual ~WebClient() = default;

    virtual void Send(std::shared_ptr<WebRequest> request) = 0;
    // The request ends at the next Poll with the error "Request aborted".
    virtual void Abort(const WebRequest& request) = 0;
    virtual void Poll() = 0;
};
