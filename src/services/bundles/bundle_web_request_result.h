#pragma once

#include <optional>
#include <string>

#include "platform/web_client.h"

// The record of a request that failed.
struct BundleWebRequestResult {
    explicit BundleWebRequestResult(const WebRequest& request);

    bool ShouldRetryDownloadError() const;
    std::string ToString() const;

    std::string Error;
    int64_t ResponseCode;
    WebOutcome Result;
    std::string Method;
    std::string Url;
};

class BundleWebRequestUtilities {
public:
    // None for a request that succeeded or is still under way.
    static std::optional<BundleWebRequestResult> RequestHasErrors(const WebRequest& request);
};
