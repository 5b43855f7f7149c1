/*
 * Downloads through libcurl's multi interface, moved on by each call of Poll. Send lists a
 * request, TakeBytes appends the arriving bytes to it, and Poll copies progress and outcome into
 * it. A transfer is over once its result is set, by curl, by Abort or by a refusal in Send; all
 * three endings leave through Poll, which then calls the request's completed callback.
 */
#include "platform/local/curl_web_client.h"

#include <list>
#include <new>
#include <optional>

#include <curl/curl.h>
#include <fmt/format.h>

#include "platform/web_client.h"

namespace {

constexpr long MAX_REDIRECTS = 16;

// The bundle provider tells by these texts which errors are worth another attempt.
std::string ErrorText(CURLcode code) {
    switch (code) {
        case CURLE_ABORTED_BY_CALLBACK: return "Request aborted";
        case CURLE_WRITE_ERROR: return "Unable to write data";
        case CURLE_URL_MALFORMAT: return "Malformed URL";
        case CURLE_OUT_OF_MEMORY: return "Out of memory";
        case CURLE_UNSUPPORTED_PROTOCOL: return "Unsupported Protocol";
        case CURLE_PEER_FAILED_VERIFICATION: return "Destination host has an erroneous SSL certificate";
        case CURLE_SSL_CIPHER: return "Unable to load SSL Cipher for verification";
        case CURLE_SSL_CACERT_BADFILE: return "SSL CA certificate error";
        case CURLE_BAD_CONTENT_ENCODING: return "Unrecognized content-encoding";
        default: return curl_easy_strerror(code);
    }
}

// Returning fewer bytes than curl handed over makes it end the transfer with CURLE_WRITE_ERROR,
// which Report turns into DataProcessingError. The exception is caught here because it must not
// pass through curl's C code.
size_t TakeBytes(char* data, size_t, size_t count, void* user) {
    auto& request = *static_cast<WebRequest*>(user);
    try {
        request.bytes.insert(request.bytes.end(), data, data + count);
    } catch (const std::bad_alloc&) {
        request.handlerError = "The download does not fit in memory";
        return 0;
    }
    request.downloadedBytes = request.bytes.size();
    return count;
}

class CurlWebClient : public WebClient {
public:
    // An easy handle has to leave the multi handle before its own cleanup. Requests still under
    // way end without their completed callback.
    ~CurlWebClient() override {
        for (const Transfer& transfer : m_transfers) curl_multi_remove_handle(m_multi.get(), transfer.handle.get());
    }

    void Send(std::shared_ptr<WebRequest> request) override {
        // Poll can do without this check: with no request sent yet, its list is empty and it
        // returns before using m_multi.
        if (!m_multi) {
            [[maybe_unused]] static const CURLcode started = curl_global_init(CURL_GLOBAL_DEFAULT);
            m_multi.reset(curl_multi_init());
        }
        Transfer& transfer = m_transfers.emplace_back();
        transfer.request = std::move(request);
        CURL* handle = transfer.handle.get();
        curl_easy_setopt(handle, CURLOPT_URL, transfer.request->url.c_str());
        curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "file,http,https");
        // Only the request's own address may use file; a redirect from a web server cannot lead to
        // a local one.
        curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(handle, CURLOPT_NOPROXY, "localhost,127.0.0.1");
        curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(handle, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
        curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, TakeBytes);
        curl_easy_setopt(handle, CURLOPT_WRITEDATA, transfer.request.get());
        // Left to itself, curl would take a bare path for a host's name.
        if (transfer.request->url.find("://") == std::string::npos) {
            transfer.result = CURLE_URL_MALFORMAT;
        } else if (curl_multi_add_handle(m_multi.get(), handle) != CURLM_OK) {
            // A refusal is only noted, here as above, so that completed runs from the next Poll
            // and not inside Send.
            transfer.result = CURLE_FAILED_INIT;
        }
    }

    // Only marks the transfer: it stays listed until the next Poll reports it and calls completed.
    // A request that has already left the list is ignored.
    void Abort(const WebRequest& request) override {
        for (Transfer& transfer : m_transfers) {
            if (transfer.request.get() == &request) transfer.result = CURLE_ABORTED_BY_CALLBACK;
        }
    }

    void Poll() override {
        if (m_transfers.empty()) return;
        int count = 0;
        curl_multi_perform(m_multi.get(), &count);
        while (const CURLMsg* message = curl_multi_info_read(m_multi.get(), &count)) {
            for (Transfer& transfer : m_transfers) {
                if (transfer.handle.get() == message->easy_handle) transfer.result = message->data.result;
            }
        }

        // The callbacks may send new requests, so they run once the list is in order.
        std::vector<std::shared_ptr<WebRequest>> finished;
        // Report runs for unfinished transfers too, which is how their progress moves between
        // Polls.
        m_transfers.remove_if([&](Transfer& transfer) {
            Report(transfer);
            if (!transfer.result) return false;
            curl_multi_remove_handle(m_multi.get(), transfer.handle.get());
            finished.push_back(transfer.request);
            return true;
        });
        // Taking the callback out of the request makes it run once, and frees whatever it holds,
        // which may be the request itself.
        for (const auto& request : finished) {
            if (const auto completed = std::exchange(request->completed, nullptr)) completed();
        }
    }

private:
    struct Transfer {
        std::shared_ptr<WebRequest> request;
        std::unique_ptr<CURL, void (*)(CURL*)> handle{curl_easy_init(), curl_easy_cleanup};
        std::optional<CURLcode> result;
    };

    static void Report(const Transfer& transfer) {
        WebRequest& request = *transfer.request;
        curl_off_t length = 0;
        long responseCode = 0;
        curl_easy_getinfo(transfer.handle.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        curl_easy_getinfo(transfer.handle.get(), CURLINFO_RESPONSE_CODE, &responseCode);
        request.responseCode = responseCode;
        // Curl gives -1 for an unknown length, and progress then keeps its last value. With 250 of
        // 1000 bytes it becomes 0.25.
        if (length > 0) request.progress = static_cast<float>(request.downloadedBytes) / static_cast<float>(length);
        if (!transfer.result) return;

        request.progress = 1;
        if (*transfer.result != CURLE_OK) {
            const bool inHandler = *transfer.result == CURLE_WRITE_ERROR;
            request.outcome = inHandler ? WebOutcome::DataProcessingError : WebOutcome::ConnectionError;
            request.error = ErrorText(*transfer.result);
        } else if (responseCode >= 300) {
            // A file address has response code 0 and so counts as a success. Redirects that name a
            // target were followed already, so a code from 300 to 399 is one that led nowhere; 404
            // gives "HTTP 404".
            request.outcome = WebOutcome::ProtocolError;
            request.error = responseCode < 400 ? "Encountered invalid redirect (missing Location header?)"
                                               : fmt::format("HTTP {}", responseCode);
        } else {
            request.outcome = WebOutcome::Success;
        }
    }

    // Declared before the transfers, so it is destroyed after them.
    std::unique_ptr<CURLM, CURLMcode (*)(CURLM*)> m_multi{nullptr, curl_multi_cleanup};
    std::list<Transfer> m_transfers;
};

}  // namespace

std::unique_ptr<WebClient> MakeCurlWebClient() {
    return std::make_unique<CurlWebClient>();
}
