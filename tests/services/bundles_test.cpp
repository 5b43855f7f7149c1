/*
 * Checks how encrypted asset bundles are fetched, deciphered, kept and retried, with a small HTTP
 * server on the loopback address in place of the network. A test scripts the server's replies,
 * passes its url to Fetch, which waits for the provider to finish, and then looks at the bundle or
 * the failure. Replies are handed out in the order of connections, so the order of fetches is part
 * of such a test. The bundle cache, the cached versions and the queue's limit live outside the
 * fixture.
 */
#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "platform/platform.h"
#include "services/bundles/encrypted_bundle_provider.h"
#include "services/bundles/encrypted_bundle_utils.h"
#include "services/bundles/web_request_queue.h"
#include "support/log_capture.h"
#include "support/stage_test.h"
#include "support/temp_folder.h"

namespace {

// Gives one scripted reply to each connection, and the last one for ever after.
class LoopbackServer {
public:
    static constexpr const char* STALL = "stall";
    static constexpr const char* HANG_UP = "";

    // Content-Length is counted from the body, so Reply(200) is a whole download of no bytes.
    // Serve closes a peer after one reply, so a retry has to connect anew and draws the next one.
    static std::string Reply(int status, const std::string& body = {}) {
        return fmt::format("HTTP/1.1 {} X\r\nContent-Length: {}\r\nConnection: close\r\n\r\n{}", status, body.size(),
                           body);
    }

    // The address names no port, so the system picks a free one, which getsockname has to read
    // back before the url is built. The thread starts last, when the socket already listens.
    explicit LoopbackServer(std::vector<std::string> replies) : m_replies(std::move(replies)) {
        sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof address;
        EXPECT_EQ(bind(m_socket, reinterpret_cast<sockaddr*>(&address), size), 0);
        getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &size);
        listen(m_socket, 16);
        url = fmt::format("http://127.0.0.1:{}/fen.bundle", ntohs(address.sin_port));
        m_thread = std::thread([this] { Serve(); });
    }

    // Shutting the socket down wakes the accept that Serve blocks in. The join comes before the
    // close, so the thread can't accept on a descriptor number already given to something else.
    ~LoopbackServer() {
        shutdown(m_socket, SHUT_RDWR);
        m_thread.join();
        close(m_socket);
    }

    std::string url;
    std::atomic<size_t> requests = 0;

private:
    void Serve() {
        std::vector<int> stalled;
        for (int peer; (peer = accept(m_socket, nullptr, nullptr)) >= 0;) {
            char request[2048];
            // The request is read but not looked at: closing a socket with unread input can reset
            // the connection and lose the reply.
            recv(peer, request, sizeof request, 0);
            // With two replies, connections 0, 1 and 2 draw replies 0, 1 and 1. The script needs
            // at least one reply, or size() - 1 wraps around.
            const std::string& reply = m_replies[std::min(requests++, m_replies.size() - 1)];
            if (reply == STALL) {
                stalled.push_back(peer);
                continue;
            }
            send(peer, reply.data(), reply.size(), MSG_NOSIGNAL);
            close(peer);
        }
        for (const int peer : stalled) close(peer);
    }

    std::vector<std::string> m_replies;
    int m_socket = socket(AF_INET, SOCK_STREAM, 0);
    std::thread m_thread;
};

class BundlesTest : public StageTest {
protected:
    static std::vector<uint8_t> Packed() { return AssetBundle::Pack({{"greeting", "croak"}}); }
    // XOR undoes itself, so the routine that deciphers also enciphers.
    static std::string Enciphered() {
        std::vector<uint8_t> bytes = Packed();
        EncryptedBundleUtils::DecryptXOR(bytes);
        return {bytes.begin(), bytes.end()};
    }

    static std::shared_ptr<EncryptedBundleResource> Fetch(const std::string& address,
                                                          BundleRequestOptions options = {}) {
        auto resource = EncryptedBundleProvider::Provide({address, options});
        resource->WaitForCompletionHandler();
        return resource;
    }

    const std::string good = LoopbackServer::Reply(200, Enciphered());
    LogCapture log;
};

TEST_F(BundlesTest, TheKeyIsTheHexDigestOfTheApplicationIdentifier) {
    // A zero byte comes out as the key byte it meets. The two bytes beyond 32 show the key
    // starting over: the text ends in 69 as it begins.
    std::vector<uint8_t> zeros(34);
    EncryptedBundleUtils::DecryptXOR(zeros);
    EXPECT_EQ(std::string(zeros.begin(), zeros.end()), "69E9E1322FE3BC470036D6E254F87FB869");
}

TEST_F(BundlesTest, ALocalFileIsDecipheredAndItsBundleKeptByAddress) {
    const TempFolder folder;
    folder.Write("fen #1.bundle", Enciphered());
    const auto first = Fetch(folder / "fen #1.bundle", {.checksum = AssetBundle::ChecksumOf(Packed())});
    ASSERT_TRUE(first->GetAssetBundle());
    EXPECT_EQ(first->GetAssetBundle()->assets.at("greeting"), "croak");
    EXPECT_EQ(Fetch(folder / "fen #1.bundle")->GetAssetBundle(), first->GetAssetBundle());
    EXPECT_EQ(EncryptedBundleResource::m_bundlesCache.size(), 1u);
}

TEST_F(BundlesTest, ADamagedBundleFailsAndIsNotKept) {
    std::string flipped = Enciphered();
    flipped[flipped.size() - 6] ^= 1;
    // The four fetches draw a damaged reply, an empty one and the good one twice. The third fails
    // by its checksum alone, and the fourth succeeds at the address where three had failed.
    LoopbackServer server({LoopbackServer::Reply(200, flipped), LoopbackServer::Reply(200), good});
    // The download came whole, so the older version that it replaces is given up all the same.
    Platform::Get().bundleVersions.Add("fen", "v0");
    EXPECT_TRUE(Fetch(server.url, {.hash = "v1", .bundleName = "fen", .clearOtherCachedVersions = true})->failure());
    EXPECT_FALSE(Platform::Get().bundleVersions.IsCached("fen", "v0"));
    EXPECT_TRUE(Fetch(server.url)->failure());
    EXPECT_TRUE(Fetch(server.url, {.checksum = 1})->failure());
    EXPECT_FALSE(Fetch(server.url)->failure());
}

TEST_F(BundlesTest, AnEmptyDownloadGetsNoBundleEvenWhereItsAddressHasOne) {
    LoopbackServer server({good, LoopbackServer::Reply(200)});
    ASSERT_TRUE(Fetch(server.url)->GetAssetBundle());
    EXPECT_TRUE(Fetch(server.url)->failure());
}

TEST_F(BundlesTest, ErrorsAreRetriedWithinTheLimitUnlessTheyAreHopeless) {
    LoopbackServer server({LoopbackServer::HANG_UP, LoopbackServer::HANG_UP, LoopbackServer::Reply(503),
                           LoopbackServer::Reply(503), good});
    // Two retries make three attempts, which draw both hang-ups and the first 503, the status then
    // reported. The second 503 is left for the fetch with a cached version, whose extra attempt
    // reaches the good reply.
    const auto failed = Fetch(server.url, {.retryCount = 2});
    EXPECT_EQ(failed->failure()->message, "Unable to load asset bundle from : " + server.url);
    EXPECT_EQ(failed->failure()->WebRequestResult->ResponseCode, 503);
    EXPECT_THAT(log.lines, testing::ElementsAre(testing::HasSubstr("(0/2)"), testing::HasSubstr("(1/2)")));

    // A cached version earns one more attempt even where none is allowed.
    Platform::Get().bundleVersions.Add("fen", "v1");
    EXPECT_TRUE(Fetch(server.url, {.hash = "v1", .bundleName = "fen"})->GetAssetBundle());

    log.lines.clear();
    EXPECT_EQ(Fetch("http://[", {.retryCount = 5})->failure()->WebRequestResult->Error, "Malformed URL");
    EXPECT_EQ(Fetch("ftp://fen/x", {.retryCount = 5})->failure()->WebRequestResult->Error, "Unsupported Protocol");
    EXPECT_TRUE(Fetch("")->failure());
    EXPECT_EQ(EncryptedBundleProvider::Provide({server.url, std::nullopt})->failure()->message,
              "Invalid path in the bundle provider: ''.");
    EXPECT_THAT(log.lines, testing::IsEmpty());
}

TEST_F(BundlesTest, AStalledDownloadTimesOutByFramesAndHoldsUpTheQueueUntilThen) {
    // With room for one request, the second has to wait behind the stalled one. The limit is
    // static, so it is put back below.
    const int limit = std::exchange(WebRequestQueue::s_MaxRequest, 1);
    LoopbackServer server({LoopbackServer::STALL, good});
    const auto stalled = EncryptedBundleProvider::Provide({server.url, BundleRequestOptions{.timeout = 5}});
    const auto waiting = EncryptedBundleProvider::Provide({server.url, BundleRequestOptions{}});
    while (server.requests == 0) Scene::Step(0);

    // The steps of zero length above bring the request to the server without using up its 5
    // seconds. 4.9 seconds stay within the limit; 0.2 more pass it and free the place in the
    // queue.
    Headless::Run(4.9);
    EXPECT_FALSE(stalled->isCompleted());
    EXPECT_EQ(server.requests, 1u);
    EXPECT_EQ(WebRequestQueue::s_QueuedOperations.size(), 1u);
    Headless::Run(0.2);
    waiting->WaitForCompletionHandler();
    WebRequestQueue::s_MaxRequest = limit;
    EXPECT_EQ(stalled->failure().value().WebRequestResult->Error, "Request timeout");
    EXPECT_TRUE(waiting->GetAssetBundle());
}

}  // namespace
