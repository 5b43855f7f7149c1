/*
 * Gives the platform services that work on this machine alone, writing what they are asked to do
 * to the platform's journal. A caller that waits for an answer has its callback handed to the
 * platform's answers under a ServiceCall, and the success or failure that comes back is turned
 * into what the callback expects. The Journaled base holds the shared parts, the journal line and
 * the error reply, and each service adds its interface on top. Notifications also go through the
 * platform's preferences, so that they outlast a run. AddJournaledServices builds them all over
 * one Platform, which must outlive them.
 */
#include "platform/local/journaled_services.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "engine/base/log.h"
#include "platform/device.h"
#include "platform/measurement.h"
#include "platform/messaging.h"
#include "platform/platform.h"
#include "platform/service_journal.h"
#include "platform/store_service.h"

namespace {

// Each pair brings its own leading space, so callers put the result straight after a name: a=1 and
// b=2 give " a=1 b=2", and no pairs add nothing.
std::string Describe(const TextPairs& pairs) {
    std::string text;
    for (const auto& [name, value] : pairs) text += fmt::format(" {}={}", name, value);
    return text;
}

// An address may be remote text, and any other scheme would let it open a file or start a program.
bool IsWebAddress(std::string address) {
    // The unsigned type matters: as a signed char, a UTF-8 byte above 127 would be negative and
    // count as a control character.
    if (std::ranges::any_of(address, [](unsigned char c) { return c <= ' '; })) return false;
    std::ranges::transform(address, address.begin(), [](unsigned char c) { return std::tolower(c); });
    return address.starts_with("http://") || address.starts_with("https://");
}

// Derives from the service's own interface, so one template serves them all.
template <typename Service>
class Journaled : public Service {
public:
    explicit Journaled(Platform& platform) : m_platform(platform) {}

protected:
    // The format is checked against its arguments when compiled, and braces inside a value stay
    // plain text.
    template <typename... Args>
    void Note(fmt::format_string<Args...> format, Args&&... args) {
        m_platform.journal->Write(fmt::format(format, std::forward<Args>(args)...));
    }

    // Turns the yes or no of the answer into the form ErrorCallback takes: no error on success,
    // "ServiceUnavailable" on failure. The callback is called unchecked, so it must not be empty.
    void Reply(ServiceCall call, ErrorCallback done) {
        m_platform.answers.Reply(call, [done = std::move(done)](bool succeeded) {
            done(succeeded ? std::nullopt : std::optional<std::string>("ServiceUnavailable"));
        });
    }

    Platform& m_platform;
};

class LocalDevice : public Journaled<Device> {
public:
    using Journaled::Journaled;

    void OpenUrl(std::string_view address, std::function<void()> failed) override {
        // From here on the callback can be called without a check.
        if (!failed) failed = [] {};
        const std::string text(address);
        if (!IsWebAddress(text)) {
            Log::Warning("Device - Only http and https addresses are opened");
            // A refused address fails before the journal line, and the warning does not quote it.
            return failed();
        }
        Note("device open {}", text);
        // With no browser set the request counts as failed, though the journal already has it.
        browser ? browser(text, std::move(failed)) : failed();
    }

    void CopyToClipboard(std::string_view text) override {
        // Only the length is written, so the copied text stays out of the journal.
        Note("device copy {} characters", text.size());
        // SDL's clipboard needs the video subsystem; without it the journal line is all that
        // happens. The copy gives SDL the closing zero that a string_view may lack.
        if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetClipboardText(std::string(text).c_str());
    }

    void RequestPermissions(const std::vector<std::string>& permissions, int requestCode) override {
        Note("device permission {} {}", fmt::join(permissions, ","), requestCode);
    }
};

class LocalAnalytics : public Journaled<AnalyticsService> {
public:
    using Journaled::Journaled;

    void LogEvent(std::string_view name, const AnalyticsParameters& parameters) override {
        TextPairs pairs;
        for (const AnalyticsParameter& parameter : parameters) {
            // The value is a variant; whichever type it holds is written as text, so that Describe
            // can take the pairs.
            pairs.emplace_back(parameter.name, std::visit([](auto& v) { return fmt::to_string(v); }, parameter.value));
        }
        Note("analytics {}{}", name, Describe(pairs));
    }
};

class LocalAttribution : public Journaled<AttributionService> {
public:
    using Journaled::Journaled;

    void Start(const Settings& settings, Listener listener) override {
        Note("attribution start {}", settings.appID);
        if (!listener.onConversionDataSuccess) return;
        // Posted without a ServiceCall, so there is no failure to handle. The listener is copied,
        // since the caller's may be gone by then.
        m_platform.answers.Post([listener] { listener.onConversionDataSuccess(R"({"status":"organic"})"); });
    }

    void Log(std::string_view method, std::string_view text) override { Note("attribution log {} {}", method, text); }

    void SendEvent(std::string_view name, const TextPairs& values) override {
        Note("attribution {}{}", name, Describe(values));
    }

    void LogAdRevenue(std::string_view mediation, std::string_view currency, double revenue,
                      const TextPairs& extras) override {
        // The extras bring their own space: 0.5 USD with a=1 ends in "0.5 USD a=1".
        Note("attribution revenue {} {} {}{}", mediation, revenue, currency, Describe(extras));
    }
};

class LocalSocialEvents : public Journaled<SocialEventsService> {
public:
    using Journaled::Journaled;

    bool isInitialized() const override { return m_initialized; }

    void Initialize(std::function<void()> done) override {
        m_platform.answers.Reply(ServiceCall::SocialInitialize, [this, done = std::move(done)](bool succeeded) {
            // Set before the callback, which may already ask isInitialized. A failure clears the
            // flag and is not reported to the caller.
            m_initialized = succeeded;
            if (succeeded) done();
        });
    }

    void ActivateApp() override { Note("social activate"); }

    void LogAppEvent(std::string_view name, double valueToSum, const TextPairs& parameters) override {
        Note("social {} {}{}", name, valueToSum, Describe(parameters));
    }

private:
    bool m_initialized = false;
};

class LocalPush : public Journaled<PushService> {
public:
    using Journaled::Journaled;

    void Register(Listener listener) override {
        Note("push register");
        m_platform.answers.Reply(ServiceCall::PushToken, [listener](bool succeeded) {
            // A failed registration is silent: the listener simply gets no token.
            if (succeeded) listener.tokenReceived("this-device");
        });
    }
};

// No data is shared with anyone, so there is no form to show.
class LocalConsent : public Journaled<ConsentService> {
public:
    using Journaled::Journaled;

    void UpdateInformation(ErrorCallback done) override {
        Note("consent update");
        Reply(ServiceCall::ConsentUpdate, [this, done = std::move(done)](const std::optional<std::string>& error) {
            // Once granted, this stays: a success followed by a failed update leaves it true,
            // while the error still reaches the caller.
            m_canRequestAds = m_canRequestAds || !error;
            done(error);
        });
    }

    bool CanRequestAds() const override { return m_canRequestAds; }
    // Answers as if a form had been dismissed at once, or with an error when the call fails.
    void ShowFormIfRequired(ErrorCallback dismissed) override { Reply(ServiceCall::ConsentForm, std::move(dismissed)); }

private:
    bool m_canRequestAds = false;
};

class LocalStore : public Journaled<StoreService> {
public:
    using Journaled::Journaled;

    void RequestReview(ErrorCallback done) override { Reply(ServiceCall::ReviewRequest, std::move(done)); }

    void LaunchReview(ErrorCallback done) override {
        Note("store review");
        Reply(ServiceCall::ReviewLaunch, std::move(done));
    }

    void GetUpdateInfo(std::function<void(const std::optional<std::string>&, UpdateInfo)> done) override {
        Note("store update-check");
        // The update info is a default one whether or not the check succeeded; only the error
        // differs.
        Reply(ServiceCall::UpdateCheck, [done = std::move(done)](const auto& error) { done(error, {}); });
    }

    void StartImmediateUpdate(UpdateInfo, bool, ErrorCallback done) override {
        Note("store update-start");
        Reply(ServiceCall::UpdateInstall, std::move(done));
    }

    void CompleteUpdate(ErrorCallback done) override {
        // Answered under the same ServiceCall as StartImmediateUpdate, so the two are not told
        // apart there.
        Note("store update-complete");
        Reply(ServiceCall::UpdateInstall, std::move(done));
    }
};

// Remembers across runs what was scheduled, as a device's scheduler does.
class LocalNotifications : public Journaled<NotificationScheduler> {
public:
    using Journaled::Journaled;

    void RegisterChannel(const Channel& channel) override {
        Note("notification channel {} \"{}\" {} \"{}\"", channel.id, channel.name, channel.importance,
             channel.description);
    }

    Status GetStatus(int id) const override {
        // The key's presence decides, whatever fire time it holds.
        return m_platform.preferences->HasKey(Key(id)) ? Status::Scheduled : Status::Unknown;
    }

    void Send(const Notification& notification, std::string_view channel, int id) override {
        Note("notification send {} {} at={} every={} \"{}\" \"{}\"", id, channel, notification.fireTime,
             notification.repeatSeconds, notification.title, notification.text);
        // One entry per id: sending again with the same id replaces the time. Saving at once lets
        // the next run find it.
        m_platform.preferences->SetString(Key(id), std::to_string(notification.fireTime));
        m_platform.preferences->Save();
    }

private:
    // Send and GetStatus must agree on this name, and a change would lose sight of what earlier
    // runs stored; id 7 gives "scheduled-notification-7".
    static std::string Key(int id) { return fmt::format("scheduled-notification-{}", id); }
};

}  // namespace

// Replaces whatever these members held. The constructors here only keep the reference, so the
// order does not matter, and the journal and answers are needed only once a service is called.
void AddJournaledServices(Platform& platform) {
    platform.device = std::make_unique<LocalDevice>(platform);
    platform.analytics = std::make_unique<LocalAnalytics>(platform);
    platform.attribution = std::make_unique<LocalAttribution>(platform);
    platform.social = std::make_unique<LocalSocialEvents>(platform);
    platform.push = std::make_unique<LocalPush>(platform);
    platform.consent = std::make_unique<LocalConsent>(platform);
    platform.store = std::make_unique<LocalStore>(platform);
    platform.notifications = std::make_unique<LocalNotifications>(platform);
}
