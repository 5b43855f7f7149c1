#pragma once

#include <functional>

#include "core/saved.h"
#include "core/scene/mono_singleton.h"

// Switches the language, remembers the choice in the save and announces it. A locale is known by its place in
// Localization::locales(). The game's strings are the one table that Localization holds, so no table is named here.
class MFLocalizationManager : public MonoSingleton<MFLocalizationManager> {
public:
    static inline Saved<int> currentLocale{"localization-current-locale"};

private:
    bool m_changing = false;

public:
    static inline Event<int> changeLanguageEvent;
    static inline Event<> changeLanguageCompleteEvent;

    static void ChangeLanguage(int locale) { changeLanguageEvent.Raise(locale); }

    void Bind(Binder& bind) override { BIND_ACTIONS(ChangeLocalViaUI, ForceUpdateLocale); }
    void OnCreate() override;

    // Ignored, callback and all, while another switch runs or when there is no such locale.
    void ChangeLocale(int locale, bool saveData, std::function<void()> onComplete = {});
    void ChangeLocalViaUI(int locale) { ChangeLocale(locale, true); }
    // Selects the saved locale by way of another, so that every text is refreshed.
    void ForceUpdateLocale();

private:
    static void ApplySavedLocale();
    void OnChangeLanguage(int locale);
    Routine Switch(int locale, bool saveData, std::function<void()> onComplete);
};
