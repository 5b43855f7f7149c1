#include "services/bundles/encrypted_bundle_provider.h"

#include <cctype>
#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/base/log.h"
#include "engine/base/restart.h"
#include "engine/scene/scene.h"
#include "engine/time/time.h"
#include "platform/platform.h"
#include "services/bundles/encrypted_bundle_utils.h"
#include "services/bundles/web_request_queue.h"

namespace {

// One long frame is no proof of a stall.
constexpr int STALLED_FRAMES_ALLOWED = 5;

// Every resource from its start to its end, whatever its time-out: so a request goes on when its caller lets go of
// it. One with no time-out leaves its update at once and is never aborted.
std::vector<std::shared_ptr<EncryptedBundleResource>> running;

void UpdateRunning(float realDeltaTime) {
    for (const auto& resource : running) resource->Update(realDeltaTime);
}

const FrameHook update{FramePhase::End, [] { UpdateRunning(Time::realDelta()); }};

// A restart stands for the application's end, where loaded bundles go: kept past it, a bundle of the game before would
// be handed to one that never loaded it.
const OnRestart reset{[] {
    EncryptedBundleResource::m_bundlesCache.clear();
    running.clear();
}};

// Letters other than the plain ones are escaped, as an address must carry them, so a path with a space still loads.
std::string FileAddress(const std::string& path) {
    std::string address = "file://";
    for (const unsigned char letter : std::filesystem::absolute(path).string()) {
        const bool plain = std::isalnum(letter) || std::string_view("/-._").find(letter) != std::string_view::npos;
        address += plain ? std::string(1, letter) : fmt::format("%{:02X}", letter);
    }
    return address;
}

}  // namespace

std::shared_ptr<EncryptedBundleResource> EncryptedBundleProvider::Provide(
    BundleLocation location, EncryptedBundleResource::Completion onComplete) {
    auto resource = std::make_shared<EncryptedBundleResource>(std::move(location), std::move(onComplete));
    resource->Start();
    return resource;
}

EncryptedBundleResource::EncryptedBundleResource(BundleLocation location, Completion onComplete)
    : m_location(std::move(location)), m_onComplete(std::move(onComplete)) {}

void EncryptedBundleResource::Start() {
    running.push_back(shared_from_this());
    BeginOperation();
}

// Local files go through a web request too, because their bytes must pass through memory to be deciphered.
std::string EncryptedBundleResource::GetLoadInfo() const {
    if (!m_location.options) return {};
    const std::string& path = m_location.internalId;
    // A path inside an Android package ("jar:file://...") holds "://" as well, so it is left as it is. An absolute
    // path begins with "/", so a file address begins "file:///".
    const bool isAddress = path.find("://") != std::string::npos;
    // An empty path names no file, and making it absolute would throw and end the game: it goes to the request as it
    // is and fails there.
    return !isAddress && !path.empty() && m_location.options->localFilesByWebRequest ? FileAddress(path) : path;
}

// The queue starts the request and reports its end, so there is no `BeginWebRequestOperation` step of its own.
// Without options the load would be of type None and everything else is of type Web, so no `LoadType` is kept.
void EncryptedBundleResource::BeginOperation() {
    m_DownloadedBytes = 0;
    std::string path = GetLoadInfo();
    if (!m_location.options) return Fail(fmt::format("Invalid path in the bundle provider: '{}'.", path), std::nullopt);

    auto request = std::make_shared<WebRequest>();
    request->url = std::move(path);
    m_WebRequestQueueOperation = WebRequestQueue::QueueRequest(std::move(request));

    m_LastDownloadedByteCount = 0;
    m_TimeoutTimer = 0;
    m_TimeoutOverFrames = 0;

    // Held weakly, as the resource holds the ticket: else the two would keep each other for ever. Only a restart lets a
    // resource go while its request runs, and then nobody is left to hear the end.
    m_WebRequestQueueOperation->onFinished = [weak = weak_from_this()] {
        if (const auto self = weak.lock()) self->WebRequestOperationCompleted();
    };
}

void EncryptedBundleResource::Update(float realDeltaTime) {
    // A started request is never seen done here: the poll that ends it also handles its end, which starts the next
    // attempt or takes the resource off the timed list.
    if (m_location.options->timeout <= 0 || !m_WebRequestQueueOperation->started) return;
    const WebRequest& request = *m_WebRequestQueueOperation->m_WebRequest;
    if (request.downloadedBytes == m_LastDownloadedByteCount) {
        m_TimeoutTimer += realDeltaTime;
        if (HasTimedOut()) Platform::Get().web->Abort(request);
        ++m_TimeoutOverFrames;
    } else {
        m_TimeoutTimer = 0;
        m_TimeoutOverFrames = 0;
        m_LastDownloadedByteCount = request.downloadedBytes;
    }
}

bool EncryptedBundleResource::HasTimedOut() const {
    return m_TimeoutTimer >= static_cast<float>(m_location.options->timeout) &&
           m_TimeoutOverFrames > STALLED_FRAMES_ALLOWED;
}

void EncryptedBundleResource::WebRequestOperationCompleted() {
    WebRequest& request = *m_WebRequestQueueOperation->m_WebRequest;
    if (auto result = BundleWebRequestUtilities::RequestHasErrors(request)) {
        if (HasTimedOut()) result->Error = "Request timeout";
        request.bytes = std::vector<uint8_t>();
        // The request is not let go after the retry or the failure: it is the attempt's operation too, whose progress
        // and byte count the download status goes on reading.
        return RetryOrFail(std::move(*result));
    }

    // The bundle is loaded here, so that one that does not load fails: taken for a success, it would hand its caller
    // nothing where a bundle was promised.
    LoadBundle(request);
    if (m_AssetBundle) {
        Complete();
    } else {
        BundleWebRequestResult result(request);
        result.Result = WebOutcome::DataProcessingError;
        result.Error = "The bundle is damaged";
        Fail("Unable to load asset bundle from : " + request.url, std::move(result));
    }
    // The download itself succeeded, so the versions it replaces go either way.
    const BundleRequestOptions& options = *m_location.options;
    if (!options.hash.empty() && options.clearOtherCachedVersions) {
        Platform::Get().bundleVersions.ClearOthers(options.bundleName, options.hash);
    }
    // The request stays, its bytes taken: it is the operation whose progress the download status goes on reading.
}

void EncryptedBundleResource::LoadBundle(WebRequest& request) {
    std::vector<uint8_t> bytes = std::move(request.bytes);
    if (bytes.empty()) return;
    if (const auto cached = m_bundlesCache.find(request.url); cached != m_bundlesCache.end()) {
        m_AssetBundle = cached->second;
        return;
    }
    // A cached bundle is never unloaded, so no entry goes stale and none is removed before the load.
    m_AssetBundle = AssetBundle::LoadFromMemory(EncryptedBundleUtils::DecryptXOR(bytes), m_location.options->checksum);
    if (m_AssetBundle) m_bundlesCache.emplace(request.url, m_AssetBundle);
}

void EncryptedBundleResource::RetryOrFail(BundleWebRequestResult result) {
    const BundleRequestOptions& options = *m_location.options;
    std::string message =
        fmt::format("Web request failed, retrying ({}/{})...\n{}", m_Retries, options.retryCount, result.ToString());
    bool retryFromCache = false;

    BundleVersions& versions = Platform::Get().bundleVersions;
    if (!options.hash.empty() && versions.IsCached(options.bundleName, options.hash)) {
        message =
            "The load from the cache failed. The cached bundle will be cleared from the cache and downloaded "
            "again. Retrying...\n" +
            result.ToString();
        versions.Clear(options.bundleName, options.hash);
        retryFromCache = options.retryCount == 0 && m_Retries == 0;
    }

    if (retryFromCache) {
        Log::Info("{}", message);
        BeginOperation();
        ++m_Retries;
    } else if (m_Retries < options.retryCount && result.ShouldRetryDownloadError()) {
        ++m_Retries;
        Log::Info("{}", message);
        BeginOperation();
    } else {
        Fail("Unable to load asset bundle from : " + m_WebRequestQueueOperation->m_WebRequest->url, result);
    }
}

void EncryptedBundleResource::Fail(std::string message, std::optional<BundleWebRequestResult> result) {
    m_failure = {std::move(message), m_location, std::move(result)};
    Complete();
}

void EncryptedBundleResource::Complete() {
    // Marked before the caller hears of the end: a caller that demanded the bundle at once from within its completion
    // would otherwise wait for ever for a mark still to come.
    m_Completed = true;
    std::erase(running, shared_from_this());
    if (const Completion onComplete = std::exchange(m_onComplete, nullptr)) onComplete(*this);
}

// A caller that demands the bundle at once is answered only when it is there or has failed for good, so the wait
// runs on through the retries rather than answering "not yet" after each attempt. Polling the requests lets a
// queued one start as those ahead of it end, so the queue needs no `WaitForRequestToBeActive`.
void EncryptedBundleResource::WaitForCompletionHandler() {
    constexpr std::chrono::milliseconds pause(k_WaitForWebRequestMainThreadSleep);
    while (!m_Completed) {
        Platform::Get().web->Poll();
        std::this_thread::sleep_for(pause);
        // No frame passes meanwhile, so a stalled download, this one or one ahead of it, is timed here: untimed, a
        // stall would hold the game in this wait for ever.
        UpdateRunning(std::chrono::duration<float>(pause).count());
    }
}

float EncryptedBundleResource::PercentComplete() const {
    return m_WebRequestQueueOperation ? m_WebRequestQueueOperation->m_WebRequest->progress : 0;
}

EncryptedBundleResource::DownloadStatus EncryptedBundleResource::GetDownloadStatus() const {
    // Only a resource started without options has no request: its status is all zero, and reading the request it
    // lacks, or the size from the options it lacks, would crash.
    if (!m_WebRequestQueueOperation) return {};
    const WebRequest& request = *m_WebRequestQueueOperation->m_WebRequest;
    DownloadStatus status{.totalBytes = m_location.options->bundleSize, .isDone = PercentComplete() >= 1};
    // A failed request leaves the count as it was last read.
    if (status.totalBytes > 0 && request.error.empty())
        m_DownloadedBytes = static_cast<int64_t>(request.downloadedBytes);
    status.downloadedBytes = m_DownloadedBytes;
    return status;
}
