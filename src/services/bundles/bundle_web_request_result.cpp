/*
 * Turns a finished but unsuccessful web request into a record with its own copy of the error,
 * which the bundle provider consults before another attempt and prints in its log and failure
 * messages.
 */
#include "services/bundles/bundle_web_request_result.h"

#include <algorithm>
#include <string_view>

#include <fmt/format.h>

namespace {

// Compared with the whole error text, so an entry must match it letter for letter.
constexpr std::string_view HOPELESS_ERRORS[] = {
    "Request aborted",
    "Unable to write data",
    "Malformed URL",
    "Out of memory",
    "Encountered invalid redirect (missing Location header?)",
    "Cannot modify request at this time",
    "Unsupported Protocol",
    "Destination host has an erroneous SSL certificate",
    "Unable to load SSL Cipher for verification",
    "SSL CA certificate error",
    "Unrecognized content-encoding",
    "Request already transmitted",
    "Invalid HTTP Method",
    "Header name contains invalid characters",
    "Header value contains invalid characters",
    "Cannot override system-specified headers",
};

}  // namespace

BundleWebRequestResult::BundleWebRequestResult(const WebRequest& request)
    : Error(request.error),
      ResponseCode(request.responseCode),
      Result(request.outcome),
      Method(request.method),
      Url(request.url) {
    // Only the record's copy gains the handler's text; the request's own error stays as it was.
    if (Result == WebOutcome::DataProcessingError) Error += " : " + request.handlerError;
}

bool BundleWebRequestResult::ShouldRetryDownloadError() const {
    // An unlisted error counts as worth another try: the provider's "Request timeout" gives true,
    // "Request aborted" gives false.
    return std::ranges::find(HOPELESS_ERRORS, Error) == std::end(HOPELESS_ERRORS);
}

std::string BundleWebRequestResult::ToString() const {
    std::string text = fmt::format("{} : {}\n", NameOf(Result), Error);
    // A code of 0 or below leaves out the method along with the code.
    if (ResponseCode > 0) text += fmt::format("ResponseCode : {}, Method : {}\n", ResponseCode, Method);
    return text + fmt::format("url : {}\n", Url);
}

std::optional<BundleWebRequestResult> BundleWebRequestUtilities::RequestHasErrors(const WebRequest& request) {
    if (!request.isDone() || request.outcome == WebOutcome::Success) return std::nullopt;
    // The three failures are the only outcomes left, so there is no unknown one to abort on.
    return BundleWebRequestResult(request);
}
