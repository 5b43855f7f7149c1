#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/save/value_text.h"
#include "engine/time/date_time.h"

// The key-value store behind all player state: numbers, flags and text, mirrored on the device and synced with the
// cloud. Every callback is called exactly once, with whether the operation succeeded.
class ICloudSaveService {
public:
    using Callback = std::function<void(bool success)>;

    virtual ~ICloudSaveService() = default;

    virtual bool isReady() const = 0;
    virtual const std::string& playerId() const = 0;
    virtual bool isUpToDate() const = 0;
    virtual bool isGoogleLinked() const = 0;
    virtual bool isFacebookLinked() const = 0;
    virtual bool isAppleLinked() const = 0;

    // A template cannot be virtual: the typed read, write and default live here, and reach the store that the
    // abstract base owns through the hooks below.
    // Never fails: a missing key without a default, or a text that is no T, reads as T's zero.
    template <SaveValue T>
    T GetValue(std::string_view key) {
        const std::string* text = FindText(key);
        if (!text) return T{};
        std::optional<T> value = ParseValueText<T>(*text);
        if (!value) {
            ReportBadText(*text, TypeName<T>());
            return T{};
        }
        if (!HasDefault(key)) SetDefaultText(key, ToValueText(*value));
        return std::move(*value);
    }

    // A value of a kind the store does not hold has no text form and does not compile, so nothing is refused at run
    // time; the same goes for a read of such a kind.
    template <typename T>
    void SetValue(std::string_view key, const T& value) {
        SetText(key, ToValueText(value));
    }

    // A new key's default also joins the shipped ones, so that it outlives a pull.
    template <typename T>
    void SetDefaultValue(std::string_view key, const T& value) {
        AddDefaultText(key, ToValueText(value));
    }

    virtual void LinkToGoogle(Callback onComplete) = 0;
    virtual void LinkToFacebook(Callback onComplete) = 0;
    virtual void LinkToApple(Callback onComplete) = 0;
    virtual void SyncData(Callback onComplete = {}) = 0;

    // A pull replaced the store under the running game, which takes no more writes until it is restarted.
    virtual bool isRestartRequired() const = 0;
    // The latest moment that a time stamp of the run before this one took, as its last save left it on the device;
    // the earliest there is when none did. A run that was killed stamped no last play, and this stands in for it.
    virtual DateTime lastRunMoment() const = 0;
    // Puts every change on the disk now, whatever the save gate says: for when no further frame may come.
    virtual void Flush() = 0;
    // Puts every change on the disk at the end of this frame, whatever the save gate says: for a reward earned, so
    // that all of it goes in the frame's one transaction with what it cost and what it booked, never half of it.
    virtual void SaveAtEndOfFrame() = 0;

protected:
    virtual const std::string* FindText(std::string_view key) = 0;
    virtual void SetText(std::string_view key, std::string text) = 0;
    virtual bool HasDefault(std::string_view key) const = 0;
    virtual void SetDefaultText(std::string_view key, std::string text) = 0;
    virtual void AddDefaultText(std::string_view key, std::string text) = 0;
    virtual void ReportBadText(std::string_view text, std::string_view type) const = 0;

private:
    template <SaveValue T>
    static constexpr std::string_view TypeName() {
        if constexpr (std::same_as<T, bool>) return "flag";
        if constexpr (std::integral<T>) return "integer";
        return "number";
    }
};

// The service the game runs: loaded from the current platform's device store, with the shipped defaults.
std::unique_ptr<ICloudSaveService> OpenSaveService();
