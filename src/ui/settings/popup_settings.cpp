#include "ui/settings/popup_settings.h"

#include "core/config_loader.h"
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/save/save_service.h"
#include "engine/app/application.h"
#include "engine/scene/node.h"
#include "engine/tween/tween.h"
#include "engine/ui/widgets.h"
#include "platform/device.h"
#include "platform/platform.h"
#include "services/localization_manager.h"
#include "services/remote_config.h"
#include "services/sound_manager.h"
#include "ui/popups/pop.h"

REGISTER_COMPONENT(PopupSettings);

namespace {

constexpr const char* CONFIRM_QUIT_KEY = "CONST_CONFIRM_QUIT";
constexpr const char* NO_BROWSER_KEY = "SETTINGS_NO_BROWSER";
constexpr float DECOR_IN_SECONDS = 0.3f;
constexpr float DECOR_OUT_SECONDS = 0.2f;
constexpr float DECOR_OPENING_SCALE = 0.7f;

void PlayClick() {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
}

ICloudSaveService& CloudSave() {
    return ConfigLoader::instance().cloudSave();
}

// A panel of the popup pops in through its first child: from nothing to its full size in 0.15 s.
void PanelIn(Node& panel) {
    Node& body = panel.child(0);
    body.SetScale(0);
    panel.Show();
    Tween::Scale(body, 1, Pop::SECONDS).Ease(Ease::OutBack);
}

}  // namespace

void PopupSettings::Bind(Binder& bind) {
    ModalPopup::Bind(bind);
    BIND(m_musicToggle, m_soundToggle, m_vibrateToggle, m_ramadanDecor, m_buttonCoupon, m_buttonAccount);
    BIND(m_panelCoupons, m_panelLanguage, m_panelConfirmQuit, m_panelQuit);
    BIND(m_buttonGoogleSignIn, m_currentQuitText, m_nextQuitText, m_userIDText);
    BIND_ACTIONS(MusicOnclick, SoundOnclick, VibrationOnclick);
    BIND_ACTIONS(LanguageOnClick, ClosePanelLanguageOnClick, ChangeLanguageOnClick, ConfirmQuitOnClick);
    BIND_ACTIONS(GoogleSignInOnClick, FacebookSignInOnClick, CopyUserIdOnClick);
    BIND_ACTIONS(CouponsOnClick, CommunityOnclick, QuitGameOnClick, RestartGameOnClick, CloseOnclick);
}

// As the popup starts, once the modal layer has stacked it and begun its pop-in; all at once, in that first frame:
// after a frame's wait the switches would first show off, whatever is set.
void PopupSettings::OnStart() {
    m_buttonCoupon->SetActive(RemoteConfig::activateGiftCode);
    ShowAccount();
    ShowRamadan(true);

    m_musicToggle->SetOnSilently(SoundManager::IsMusicOn());
    m_soundToggle->SetOnSilently(SoundManager::IsSoundOn());
    m_vibrateToggle->SetOnSilently(SoundManager::IsVibrateOn());

    Listen(MFLocalizationManager::changeLanguageCompleteEvent, &PopupSettings::OnChangeLanguageComplete);
    Listen(GameController::cloudSaveProcessEvent, &PopupSettings::OnCloudSaveComplete);
}

void PopupSettings::ShowAccount() {
    const bool linked = CloudSave().isGoogleLinked();
    m_buttonAccount->SetActive(RemoteConfig::activateLogInAccount);
    m_buttonGoogleSignIn->SetActive(!linked);
    m_googleUserID = linked ? CloudSave().playerId() : "";
    m_userIDText->SetText(m_googleUserID);
}

void PopupSettings::ShowRamadan(bool show) {
    if (!RemoteConfig::ramadanDecor) return;
    Node& decor = *m_ramadanDecor;
    if (show) {
        decor.Show();
        decor.SetScale(DECOR_OPENING_SCALE);
        Tween::Scale(decor, 1, DECOR_IN_SECONDS).Ease(Ease::OutBack);
    } else {
        Tween::Scale(decor, 0, DECOR_OUT_SECONDS).Ease(Ease::InBack).OnComplete(&decor, [&decor] { decor.Hide(); });
    }
}

// Each switch shows its own "when-on" or "when-off" face by its state, so the switches below set no faces.
void PopupSettings::MusicOnclick() {
    PlayClick();
    SoundManager::MuteMusic(!m_musicToggle->isOn());
}

void PopupSettings::SoundOnclick() {
    PlayClick();
    SoundManager::MuteSound(!m_soundToggle->isOn());
}

void PopupSettings::VibrationOnclick() {
    PlayClick();
    SoundManager::MuteVibrate(!m_vibrateToggle->isOn());
}

void PopupSettings::LanguageOnClick() {
    PlayClick();
    // A close still shrinking would hide the panel just popped once it ended.
    Tween::Kill(m_panelLanguage->child(0));
    PanelIn(*m_panelLanguage);
}

void PopupSettings::ClosePanelLanguageOnClick() {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK_DISABLE);
    Pop::Out(*m_panelLanguage);
}

// The question is asked in both languages, so that a slip of the finger can be understood and undone.
void PopupSettings::ChangeLanguageOnClick(int localeID) {
    PlayClick();
    m_targetLocale = localeID;
    m_currentQuitText->SetText(Localization::Get(CONFIRM_QUIT_KEY));
    m_nextQuitText->SetText(Localization::GetIn(localeID, CONFIRM_QUIT_KEY));
    // The shared opening, whose two steps beyond the pop-in both matter here: a "no" still shrinking would hide the
    // question just popped once it ended, and that "no" leaves its taps off, so the question would open deaf to taps.
    Pop::In(*m_panelConfirmQuit);
}

void PopupSettings::ConfirmQuitOnClick(bool isOk) {
    PlayClick();
    if (isOk) return MFLocalizationManager::ChangeLanguage(m_targetLocale);
    Node& panel = *m_panelConfirmQuit;
    Node& body = panel.child(0);
    body.SetScale(1);
    // It takes no taps while it shrinks: a second "no" would throw it back to its full size.
    Pop::SetTakesInput(body, false);
    Tween::Scale(body, 0, Pop::SECONDS).Ease(Ease::InBack).OnComplete(&panel, [&panel] { panel.Hide(); });
}

// The new language holds from the next start. A quit would leave a desktop player to find the game and start it
// again, so it starts again by itself, as it was started, once the save is written.
void PopupSettings::OnChangeLanguageComplete() {
    Application::Restart();
}

void PopupSettings::GoogleSignInOnClick() {
    BeginLink();
    CloudSave().LinkToGoogle(GameController::cloudSaveProcessEvent.Snapshot());
}

void PopupSettings::FacebookSignInOnClick() {
    BeginLink();
    CloudSave().LinkToFacebook(GameController::cloudSaveProcessEvent.Snapshot());
}

void PopupSettings::BeginLink() {
    PlayClick();
    m_linking = true;
    GameController::ActivateLoadingMask(true);
}

void PopupSettings::OnCloudSaveComplete(bool success) {
    m_linking = false;
    GameController::ActivateLoadingMask(false);
    if (success) PanelIn(*m_panelQuit);
}

void PopupSettings::CopyUserIdOnClick() {
    Platform::Get().device->CopyToClipboard(m_userIDText->text());
}

void PopupSettings::CouponsOnClick() {
    PlayClick();
    // The shared opening, for the same two reasons as the question's: a cancel can leave the panel shrinking and deaf.
    Pop::In(*m_panelCoupons);
}

// Where no browser opens the link, the tap would do nothing without a word and leave the community out of reach:
// the link is copied instead, and the player is told so and where to paste it.
void PopupSettings::CommunityOnclick() {
    PlayClick();
    const std::string link = RemoteConfig::linkCommunity;
    if (link.empty()) return;
    Platform::Get().device->OpenUrl(
        link, Guard([link] {
            Platform::Get().device->CopyToClipboard(link);
            GameController::ShowNotification(Localization::Get(NO_BROWSER_KEY, {{"link", link}}));
        }));
}

void PopupSettings::QuitGameOnClick() {
    Application::Quit();
}

// The linked account's save is read at the next start, which follows at once for the same reason as a language
// change's: on a desktop a quit would leave the player to start the game again.
void PopupSettings::RestartGameOnClick() {
    Application::Restart();
}

void PopupSettings::CloseOnclick() {
    PlayClick();
    ShowRamadan(false);
    Close();
}

// Closed while a link runs, the popup would leave the loading mask over the screen for good, since only it lifts the
// mask; closed after a link that brought the cloud's save, the game would play on and save nothing until it restarts.
void PopupSettings::OnAndroidBack() {
    if (!m_linking && !m_panelQuit->active()) CloseOnclick();
}
