#pragma once

#include <functional>
#include <map>
#include <vector>

// The calls of outside services that answer later, and that a test can slow down or break.
enum class ServiceCall {
    CloudInitialize,
    GamesAuthenticate,
    AccountSignIn,
    CloudLoad,
    CloudSave,
    RemoteDependencies,
    RemoteFetch,
    RemoteActivate,
    AdsInitialize,
    AdsShow,
    SocialInitialize,
    PushToken,
    ConsentUpdate,
    ConsentForm,
    ReviewRequest,
    ReviewLaunch,
    UpdateCheck,
    UpdateInstall,
    StorePurchase,
};

// Brings answers back to the main thread on a later frame, as a real service would.
class AnswerQueue {
public:
    using Answer = std::function<void(bool succeeded)>;

    // Runs the action on the next frame, or once that many seconds of frames have passed.
    void Post(std::function<void()> action, double delay = 0);
    // Runs the action once that many seconds of game time have passed, which stands still while the game is covered
    // and counts a long frame only up to the game clock's limit.
    void PostAfterGameTime(std::function<void()> action, double delay);
    // Runs the action at the end of this frame, once its updates are done.
    void PostAtFrameEnd(std::function<void()> action);
    void Reply(ServiceCall call, Answer answer);
    // The real and the game time that the frame took.
    void Deliver(double elapsed, double gameElapsed);
    void DeliverAtFrameEnd();
    // Whether the next frame has anything to deliver.
    bool hasDueAnswers() const;
    void Clear() {
        m_pending.clear();
        m_atFrameEnd.clear();
    }

    void SetFailing(ServiceCall call, bool failing = true) { m_faults[call].failing = failing; }
    void SetDelay(ServiceCall call, double seconds) { m_faults[call].delay = seconds; }

private:
    struct Pending {
        double dueTime;
        std::function<void()> action;
        bool inGameTime = false;
    };
    struct Fault {
        bool failing = false;
        double delay = 0;
    };

    bool IsDue(const Pending& pending) const { return pending.dueTime <= (pending.inGameTime ? m_gameTime : m_time); }

    double m_time = 0;
    double m_gameTime = 0;
    std::vector<Pending> m_pending;
    std::vector<std::function<void()>> m_atFrameEnd;
    std::map<ServiceCall, Fault> m_faults;
};
