#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "services/bundles/asset_bundle.h"
#include "services/bundles/bundle_web_request_result.h"

struct WebRequestQueueOperation;

// What a catalogue says about fetching one bundle.
struct BundleRequestOptions {
    // Seconds without progress before an attempt is given up; 0 or less waits for ever.
    int timeout = 0;
    int retryCount = 0;
    uint32_t checksum = 0;
    std::string hash;
    std::string bundleName;
    bool clearOtherCachedVersions = false;
    bool localFilesByWebRequest = true;
    int64_t bundleSize = 0;
};

struct BundleLocation {
    // A web address or a path.
    std::string internalId;
    std::optional<BundleRequestOptions> options;
};

// Nothing fails inside a provide step here, so there is no inner failure to carry.
struct RemoteProviderException {
    std::string message;
    BundleLocation location;
    std::optional<BundleWebRequestResult> WebRequestResult;
};

// One request for an enciphered bundle: fetched whole, retried within the catalogue's limits, deciphered in memory.
// A loader calls this provider directly, as no content catalogue here names provider types, so it needs no
// `EncryptedAsset.Runtime` namespace for one to be found in.
class EncryptedBundleResource : public std::enable_shared_from_this<EncryptedBundleResource> {
public:
    using Completion = std::function<void(EncryptedBundleResource&)>;

    struct DownloadStatus {
        int64_t totalBytes = 0;
        int64_t downloadedBytes = 0;
        bool isDone = false;
    };

    static constexpr int k_WaitForWebRequestMainThreadSleep = 1;
    // Request address to loaded bundle.
    static inline std::map<std::string, std::shared_ptr<const AssetBundle>> m_bundlesCache;

    EncryptedBundleResource(BundleLocation location, Completion onComplete);

    void Start();
    void Update(float realDeltaTime);
    // Blocks until the request has succeeded or failed for good.
    void WaitForCompletionHandler();

    bool isCompleted() const { return m_Completed; }
    // Once completed, exactly one of these two is there.
    const std::shared_ptr<const AssetBundle>& GetAssetBundle() const { return m_AssetBundle; }
    const std::optional<RemoteProviderException>& failure() const { return m_failure; }

    float PercentComplete() const;
    DownloadStatus GetDownloadStatus() const;

private:
    std::string GetLoadInfo() const;
    void BeginOperation();
    bool HasTimedOut() const;
    void WebRequestOperationCompleted();
    void LoadBundle(WebRequest& request);
    void RetryOrFail(BundleWebRequestResult result);
    void Fail(std::string message, std::optional<BundleWebRequestResult> result);
    void Complete();

    // The ticket's request keeps the address, the bytes and the outcome, and the options the size, so none is copied
    // here (`m_bundleUrl`, `m_downloadHandler`, `m_BytesToDownload`, `m_RequestOperation`); the ticket reports its end
    // once, so no flag marks an end already handled (`m_WebRequestCompletedCallbackCalled`). The location with its
    // options (`m_Options`) and the completion stand for the provide handle (`m_ProvideHandle`), and each attempt works
    // out anew the path that it asks for (`m_TransformedInternalId`).
    BundleLocation m_location;
    Completion m_onComplete;
    std::shared_ptr<const AssetBundle> m_AssetBundle;
    std::shared_ptr<WebRequestQueueOperation> m_WebRequestQueueOperation;
    std::optional<RemoteProviderException> m_failure;
    int m_Retries = 0;
    // Read afresh by each download status.
    mutable int64_t m_DownloadedBytes = 0;
    bool m_Completed = false;
    uint64_t m_LastDownloadedByteCount = 0;
    float m_TimeoutTimer = 0;
    int m_TimeoutOverFrames = 0;
};

class EncryptedBundleProvider {
public:
    // The request goes on whether or not the caller keeps the result.
    static std::shared_ptr<EncryptedBundleResource> Provide(BundleLocation location,
                                                            EncryptedBundleResource::Completion onComplete = {});
};
