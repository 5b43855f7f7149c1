#include "core/save/cloud_sync_save_service.h"

#include "core/saved.h"
#include "engine/base/log.h"
#include "engine/time/clock.h"
#include "platform/platform.h"

namespace {

constexpr std::string_view FORCE_PULL_CLOUD_DATA = "force-pull-cloud-data";
constexpr double SIGN_IN_TIME_OUT = 60;

using Error = std::optional<CloudError>;

ICloudSaveService::Callback OrNothing(ICloudSaveService::Callback callback) {
    return callback ? std::move(callback) : [](bool) {};
}

}  // namespace

CloudSyncSaveService::CloudSyncSaveService(Platform& platform, std::vector<CloudSaveData> defaults)
    : ACloudSaveService(*platform.preferences, std::move(defaults)), m_platform(platform) {}

void CloudSyncSaveService::Initialize() {
    if (!isLinked()) {
        ready = true;
        return;
    }
    InitializeAsync();
}

void CloudSyncSaveService::InitializeAsync() {
    const auto finish = [this](bool signedIn) {
        ready = true;
        if (!signedIn) {
            m_isItializing = false;
            return;
        }
        m_ready = true;
        SyncDataAsync(SyncCause::Routine, [this](bool) { m_isItializing = false; });
    };
    const auto onInitialized = [this, finish](const Error& error) {
        if (error) return finish(false);
        Log::Info("{} - Initialize complete", className());
        Log::Info("{} - Sign-in...", className());
        SignInLinkedAccount(finish);
    };

    m_isItializing = true;
    Log::Info("{} - Initialize...", className());
    m_platform.account->InitializeServices({}, WhileAlive(onInitialized));
}

// No `SignInFacebookAsync` or `SignInAppleAsync` step: the one always fails at the end of the frame, which the
// Facebook branch posts here, and the Apple branch is the account service's own sign-in.
void CloudSyncSaveService::SignInLinkedAccount(Callback done) {
    if (googleLinked) {
        SignInGoogleAsync([this, done](bool success) {
            if (success) {
                Log::Info("{} - Sign-in google success", className());
            } else {
                Log::Info("{} - Sign-in google failed", className());
            }
            done(success);
        });
    } else if (facebookLinked) {
        m_platform.answers.PostAtFrameEnd(WhileAlive([this, done] {
            Log::Info("{} - Sign-in facebook failed", className());
            done(false);
        }));
    } else {
        m_platform.account->SignInWithApple({}, WhileAlive([done](const Error& error) { done(!error); }));
    }
}

void CloudSyncSaveService::SignInGoogleAsync(Callback done) {
    // The answer and the time-out race; the loser changes nothing: a second settling would call the caller back twice
    // and sign in to the cloud a second time, or sign in after the caller was told that it failed.
    const auto settle = [this, done, settled = std::make_shared<bool>()](bool authenticated) {
        if (std::exchange(*settled, true)) return;
        if (!authenticated) return done(false);
        SignInToCloud(done);
    };

    // The games account here needs no configuring, initialising or activating before it authenticates, and has no debug
    // log to turn on.
    Log::Info("{} - Google login...", className());
    m_platform.account->Authenticate(WhileAlive([this, settle](bool success) {
        if (success) {
            Log::Info("{} - Login Google Play games successful", className());
        } else {
            Log::Info("{} - Login Google Play games failed", className());
        }
        settle(success);
    }));
    // A minute of the game's own frame time: the time the game spends covered does not count.
    m_platform.answers.PostAfterGameTime(WhileAlive([settle] { settle(false); }), SIGN_IN_TIME_OUT);
}

void CloudSyncSaveService::SignInToCloud(Callback done) {
    // The line tells the kind of error, whichever of the two calls gave it.
    const auto fail = [this, done](const CloudError& error) {
        if (error.kind == CloudError::Kind::Initialization) {
            Log::Error("{} - {}", className(), error.message);
        } else {
            Log::Error("{} - Sign-in google error - {}", className(), error.message);
        }
        done(false);
    };
    const auto onSignedIn = [this, done, fail](const Error& error) {
        if (error) return fail(*error);
        m_ready = true;
        cloudId = m_platform.account->playerId();
        Log::Info("{} - Google sign-in success", className());
        done(true);
    };
    const auto onInitialized = [this, fail, onSignedIn](const Error& error) {
        if (error) return fail(*error);
        Log::Info("{} - The cloud services are initialised", className());
        Log::Info("{} - Google sign-in...", className());
        m_platform.account->SignInWithGamesAccount(m_platform.account->identityToken(), WhileAlive(onSignedIn));
    };

    Log::Info("{} - Initialising the cloud services...", className());
    m_platform.account->InitializeServices("production", WhileAlive(onInitialized));
}

// No `LinkToGoogleAsync`, `LinkToFacebookAsync` or `LinkToAppleAsync`: each link already runs on the answers of its
// sign-in and sync, and the two that can never succeed share RefuseLink.
void CloudSyncSaveService::LinkToGoogle(Callback onComplete) {
    if (googleLinked) return RefuseLink(true, "{} - Already linked to google", std::move(onComplete));
    SignInGoogleAsync([this, done = OrNothing(std::move(onComplete))](bool signedIn) {
        if (!signedIn) return done(false);
        googleLinked = true;
        SyncDataAsync(SyncCause::Link, [this, done](bool synced) {
            // Were a failed link kept, its first sync would come unasked and replace all that was played meanwhile.
            // Written at once: a save made while the sync was on its way has put the new link on the device.
            googleLinked = synced;
            SaveToCache();
            done(synced);
        });
    });
}

void CloudSyncSaveService::LinkToFacebook(Callback onComplete) {
    RefuseLink(facebookLinked, "{} - Already linked to facebook", std::move(onComplete));
}

void CloudSyncSaveService::LinkToApple(Callback onComplete) {
    RefuseLink(appleLinked, "{} - Already linked to apple", std::move(onComplete));
}

void CloudSyncSaveService::RefuseLink(bool alreadyLinked, fmt::format_string<std::string_view> alreadyLinkedLine,
                                      Callback onComplete) {
    const Callback done = OrNothing(std::move(onComplete));
    if (alreadyLinked) {
        Log::Info(alreadyLinkedLine, className());
        return done(false);
    }
    m_platform.answers.PostAtFrameEnd(WhileAlive([done] { done(false); }));
}

void CloudSyncSaveService::SyncData(Callback onComplete) {
    const Callback done = [this, report = OrNothing(std::move(onComplete))](bool success) {
        m_inUse = true;
        report(success);
    };

    if (!m_ready) {
        if (m_isItializing) {
            Log::Info("{} - Service is not ready!", className());
        } else {
            Initialize();
        }
        return done(false);
    }
    if (!isLinked()) {
        Log::Info("{} - Account not linked yet!", className());
        return done(false);
    }
    Log::Info("{} - Sync data...", className());
    SyncDataAsync(SyncCause::Routine, done);
}

void CloudSyncSaveService::SyncDataAsync(SyncCause cause, Callback done) {
    const auto onLoaded = [this, cause, done](const Error& loadError, const TextMap& items) {
        if (loadError) return done(false);
        const bool forcePull = ReadCloudMarks(items);
        const auto decide = [this, cause, done, items, forcePull](const Error& error) {
            if (error) return done(false);
            if (!forcePull && (localTimeSave >= cloudTimeSave || !IsBelievable(cloudTimeSave))) return Push(done);
            // Told after the pull's caches are dropped and its restart weighed: a caller told first would read the
            // old state from the caches, and the boot's report would count as play and ask for a restart at once.
            Pull(items, cause);
            done(true);
        };
        m_platform.cloud->Save({{std::string(FORCE_PULL_CLOUD_DATA), "false"}}, WhileAlive(decide));
    };
    m_platform.cloud->LoadAll(WhileAlive(onLoaded));
}

// Takes the cloud's save time, and tells whether its items must be pulled whatever the times say. A damaged time reads
// as 0 and a damaged flag as false: a sync that stopped at them would never write them anew, and this player would
// never sync again.
bool CloudSyncSaveService::ReadCloudMarks(const TextMap& items) {
    bool forcePull = false;
    if (const auto time = items.find(KEY_LOCAL_TIME_SAVE); time != items.end()) {
        forcePull = lastTimeSync == 0;
        cloudTimeSave = ParseValueText<int64_t>(time->second).value_or(0);
    } else {
        Log::Info("{} - Get time cloud failed", className());
    }

    if (const auto flag = items.find(FORCE_PULL_CLOUD_DATA); flag != items.end()) {
        const bool forced = ParseValueText<bool>(flag->second).value_or(false);
        Log::Info("[sync] -- force pull data  ---- {}", ToValueText(forced));
        return forcePull || forced;
    }
    Log::Info("[sync] -- do not have dev force pull data");
    return forcePull;
}

// A copy from a device whose clock is further ahead than a stored moment may be has a time that nothing played here
// can reach: the device's own save, stamped with its own clock, would give way to it at every sync for good.
bool CloudSyncSaveService::IsBelievable(int64_t saveTime) {
    const int64_t now = Clock::Latest().fileTime();
    return saveTime <= now || saveTime - now <= Clock::FURTHEST_AHEAD.ticks;
}

void CloudSyncSaveService::Push(Callback done) {
    Log::Info("{} - Push data to cloud....", className());
    TextMap items{{std::string(KEY_LOCAL_TIME_SAVE), ToValueText(localTimeSave)}};
    items.insert(cacheData.begin(), cacheData.end());
    // The time that went out with the map: a write while it is on its way is not in the cloud yet, and taking the time
    // of now would have the store say that it is up to date while that write is on the device only.
    const auto onSaved = [this, done, pushedTime = localTimeSave](const Error& error) {
        if (error) return done(false);
        cloudTimeSave = lastTimeSync = pushedTime;
        SaveToCache();
        Log::Info("{} - Sync data complete", className());
        done(true);
    };
    m_platform.cloud->Save(std::move(items), WhileAlive(onSaved));
}

void CloudSyncSaveService::Pull(const TextMap& items, SyncCause cause) {
    Log::Info("{} - Found a new version data on cloud and will be sync to client", className());
    ClearData();
    // Straight into the store, unstamped and unflushed: a stop midway would leave part of the cloud's copy on the
    // device under a newer time, for the next sync to push over the whole copy. The store takes the cloud's time below.
    for (const auto& [key, text] : items) {
        if (key == KEY_LOCAL_TIME_SAVE || key == FORCE_PULL_CLOUD_DATA) continue;
        // A cloud key that would corrupt the key list or overwrite the mirror's own times and flags is left out, as a
        // failed add.
        if (IsUsableKey(key)) {
            SetDataValue(key, text);
        } else {
            Log::Warning("CloudSaveService - Add key {} to cache failed", key);
        }
    }
    localTimeSave = lastTimeSync = cloudTimeSave;
    SaveToCache();
    // A collection read before the pull would otherwise write the old state back over the pulled one at its next
    // change.
    SavedStore::DropCaches();

    // A running game would write what it still holds of the old state over the new one.
    if (!m_inUse && cause != SyncCause::Link) return;
    if (!std::exchange(restartRequired, true) && cause != SyncCause::Link) restartRequiredEvent.Raise();
}
