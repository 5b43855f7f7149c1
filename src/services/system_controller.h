#pragma once

#include "engine/base/event.h"

// Readiness flags of the outside services, all false at every launch.
class SystemVariable {
public:
    static inline bool analyticsReady = false;
    static inline bool updateReady = false;
    static inline bool assetReady = false;
};

// The start-up signals. No service starts by itself: the loading screen raises the first five one frame apart, the
// loader the update check, and the offline guard the analytics one again after a reconnect.
class SystemController {
public:
    static inline Event<> initBundleEvent;
    static inline Event<> initAnalyticsEvent;
    static inline Event<> initAttributionEvent;
    static inline Event<> initAdsEvent;
    static inline Event<> initFacebookEvent;
    static inline Event<> initInappUpdateEvent;
    static inline Event<> doUpdateEvt;
    static inline Event<> configLoadedEvt;

    static void InitBundle() { initBundleEvent.Raise(); }
    static void InitAnalytics() { initAnalyticsEvent.Raise(); }
    static void InitAttribution() { initAttributionEvent.Raise(); }
    static void InitAds() { initAdsEvent.Raise(); }
    static void InitFacebook() { initFacebookEvent.Raise(); }
    static void InitInappUpdate() { initInappUpdateEvent.Raise(); }
    static void DoUpdate() { doUpdateEvt.Raise(); }
    static void LoadConfigSuccess() { configLoadedEvt.Raise(); }
    static void CancelUpdate() { SystemVariable::updateReady = false; }
};
