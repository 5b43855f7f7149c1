#pragma once

#include <string>

#include "ui/popups/modal_popup.h"

class Label;
class Toggle;

// The player's switches, language and account, and the ways to the coupons, the community and out of the game.
class PopupSettings : public ModalPopup {
public:
    PopupSettings() : ModalPopup(SecondZonePopupType::Setting) {}

    void Bind(Binder& bind) override;
    void OnStart() override;

private:
    void ShowAccount();
    void ShowRamadan(bool show);

    void MusicOnclick();
    void SoundOnclick();
    void VibrationOnclick();

    void LanguageOnClick();
    void ClosePanelLanguageOnClick();
    void ChangeLanguageOnClick(int localeID);
    void ConfirmQuitOnClick(bool isOk);
    void OnChangeLanguageComplete();

    void GoogleSignInOnClick();
    void FacebookSignInOnClick();
    void BeginLink();
    void OnCloudSaveComplete(bool success);
    void CopyUserIdOnClick();

    void CouponsOnClick();
    void CommunityOnclick();
    void QuitGameOnClick();
    void RestartGameOnClick();
    void CloseOnclick();
    void OnAndroidBack() override;

    // The hidden taps that open the debug panel lie along the top, in a row that keeps its own count, timer and panel:
    // the modal layer has the same sequence, and the one row serves both.
    Ref<Toggle> m_musicToggle;
    Ref<Toggle> m_soundToggle;
    Ref<Toggle> m_vibrateToggle;
    Ref<Node> m_ramadanDecor;
    Ref<Node> m_buttonCoupon;
    Ref<Node> m_buttonAccount;
    Ref<Node> m_panelCoupons;
    Ref<Node> m_panelLanguage;
    Ref<Node> m_panelConfirmQuit;
    Ref<Node> m_panelQuit;
    Ref<Node> m_buttonGoogleSignIn;
    Ref<Label> m_currentQuitText;
    Ref<Label> m_nextQuitText;
    Ref<Label> m_userIDText;

    int m_targetLocale = 0;
    // The linked account's player id; empty while none is linked.
    std::string m_googleUserID;
    bool m_linking = false;
};
