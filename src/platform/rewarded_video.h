#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// What the mediation service knows about one showing of an ad.
struct AdInfo {
    std::string adNetwork;
    std::string adUnit;
    std::string instanceName;
    std::string adFormat;
    std::string placement;
    std::string country;
    std::string precision;
    std::optional<double> revenue;
};

// The mediation service that finds and shows rewarded videos.
class RewardedVideoService {
public:
    struct Listener {
        std::function<void()> initialized;
        std::function<void(const std::string& error)> initializationFailed;
        std::function<void(const AdInfo&)> impression;
        std::function<void()> rewarded;
        std::function<void(const AdInfo&)> closed;
        std::function<void()> showFailed;
    };

    virtual ~RewardedVideoService() = default;

    // How the measurement services know this mediation service.
    virtual std::string_view name() const = 0;
    virtual void SetListener(Listener listener) = 0;
    virtual void TrackNetworkState(bool track) = 0;
    virtual void Initialize(std::string_view appKey) = 0;
    virtual void PauseGameWhileShowing(bool pause) = 0;
    virtual bool IsVideoAvailable() const = 0;
    virtual void Show(std::string placement) = 0;
    virtual void OnApplicationPause(bool paused) = 0;
};
