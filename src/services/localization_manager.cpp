#include "services/localization_manager.h"

#include <utility>

#include "core/game_controller.h"
#include "engine/base/log.h"
#include "engine/localization/localization.h"

REGISTER_COMPONENT(MFLocalizationManager);

void MFLocalizationManager::OnCreate() {
    Listen(changeLanguageEvent, &MFLocalizationManager::OnChangeLanguage);
    ApplySavedLocale();
    // The choice travels with the cloud save, which the boot pulls after this: else a save restored on a new device
    // would play its whole first run in the start-up language, not the player's. A later pull, after a link in the
    // settings, holds from the next start, as a switch does. A failed pull left the saved choice as it stood, and
    // selecting it again changes nothing, so the outcome is not read.
    Listen(GameController::cloudSaveProcessEvent, [this](bool /*success*/) {
        ApplySavedLocale();
        StopListening(GameController::cloudSaveProcessEvent);
    });
}

// The strings pick no language of their own at start-up: the saved choice is the one in force, or a switch would be
// lost at the start that follows it.
void MFLocalizationManager::ApplySavedLocale() {
    Localization::SetLocale(currentLocale());
}

void MFLocalizationManager::OnChangeLanguage(int locale) {
    // Those who listen when the change is asked for hear of its end.
    ChangeLocale(locale, true, changeLanguageCompleteEvent.Snapshot());
}

void MFLocalizationManager::ChangeLocale(int locale, bool saveData, std::function<void()> onComplete) {
    if (m_changing) return;
    // An index with no language would be saved as the player's choice and reported as switched, while the texts
    // stayed in the language before.
    if (locale < 0 || std::cmp_greater_equal(locale, Localization::locales().size())) {
        return Log::Warning("MFLocalizationManager - There is no locale {}", locale);
    }
    StartRoutine(Switch(locale, saveData, std::move(onComplete)));
}

Routine MFLocalizationManager::Switch(int locale, bool saveData, std::function<void()> onComplete) {
    m_changing = true;
    // The strings are read before any scene runs, so the wait for them is the one frame that every wait takes.
    co_await NextFrame();
    Localization::SetLocale(locale);
    if (saveData) currentLocale.Set(locale);
    m_changing = false;
    if (onComplete) onComplete();
}

void MFLocalizationManager::ForceUpdateLocale() {
    const int saved = currentLocale();
    ChangeLocale(saved == 0 ? 1 : 0, false, [this, saved] { ChangeLocale(saved, true); });
}
