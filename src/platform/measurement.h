/*
 * Abstract interfaces through which the game reports events, ad revenue and app activity to
 * outside measurement services. Platform owns one of each through a pointer to its base, hence the
 * virtual destructors. Analytics parameters keep numbers as numbers, while the other two
 * interfaces take lists of text pairs, which keep their order and any repeated key.
 */
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

struct AnalyticsParameter {
    std::string name;
    // Holds either text or a number, so a reader has to ask which. An int does not convert by
    // itself, because int to double narrows; pass a double.
    std::variant<std::string, double> value;
};

using AnalyticsParameters = std::vector<AnalyticsParameter>;
using TextPairs = std::vector<std::pair<std::string, std::string>>;

// Receives named events with typed parameters.
class AnalyticsService {
public:
    static constexpr const char* EVENT_AD_IMPRESSION = "ad_impression";
    static constexpr const char* PARAMETER_AD_PLATFORM = "ad_platform";
    static constexpr const char* PARAMETER_AD_SOURCE = "ad_source";
    static constexpr const char* PARAMETER_AD_UNIT_NAME = "ad_unit_name";
    static constexpr const char* PARAMETER_AD_FORMAT = "ad_format";
    static constexpr const char* PARAMETER_CURRENCY = "currency";
    static constexpr const char* PARAMETER_VALUE = "value";

    virtual ~AnalyticsService() = default;

    // The name is only a view: an implementation that keeps it after the call has to copy it.
    virtual void LogEvent(std::string_view name, const AnalyticsParameters& parameters) = 0;
};

// Tells where players came from: receives events with text pairs, and ad revenue.
class AttributionService {
public:
    using TextCallback = std::function<void(const std::string&)>;

    // Calling an empty std::function throws, so each member is tested before it is called.
    struct Listener {
        TextCallback onConversionDataSuccess;
        TextCallback onConversionDataFail;
        TextCallback onAppOpenAttribution;
        TextCallback onAppOpenAttributionFailure;
    };
    struct Settings {
        std::string hostPrefix;
        bool debug = false;
        std::string devKey;
        std::string appID;
    };

    virtual ~AttributionService() = default;

    // The listener's members may be empty.
    virtual void Start(const Settings& settings, Listener listener) = 0;
    virtual void Log(std::string_view method, std::string_view text) = 0;
    virtual void SendEvent(std::string_view name, const TextPairs& values) = 0;
    virtual void LogAdRevenue(std::string_view mediation, std::string_view currency, double revenue,
                              const TextPairs& extras) = 0;
};

// The social network's app events.
class SocialEventsService {
public:
    virtual ~SocialEventsService() = default;

    virtual bool isInitialized() const = 0;
    virtual void Initialize(std::function<void()> done) = 0;
    virtual void ActivateApp() = 0;
    // The number to add up travels apart, as a double; numbers among the parameters have to be
    // turned into text first.
    virtual void LogAppEvent(std::string_view name, double valueToSum, const TextPairs& parameters) = 0;
};
