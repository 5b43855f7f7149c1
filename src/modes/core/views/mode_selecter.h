#pragma once

#include <vector>

#include "core/types.h"
#include "engine/scene/component.h"

class Button;
class Image;
class Label;
class PlayModeConfig;

// One card of the mode list. It is also where a run of its mode ends: it spends the entry of a won run and opens the
// mode's result popup, reopens the entry popup after a lost one, and makes up the result of a sweep.
class ModeSelecter : public Component {
public:
    void Bind(Binder& bind) override;
    // Subscribes the card's handlers; each answers only once Init has given the card its mode.
    void OnCreate() override;
    void OnDestroy() override;

    // Destroys the card when the mode has no configuration.
    void Init(PlayMode mode);
    Node& buttonEnter() const;

private:
    void EnterOnClick();
    void EnterAdOnClick();

    void OnWinBattle(PlayMode mode);
    void OnFailBattle(PlayMode mode);

    void CheckUnlock();
    void InitUI();
    void UpdateUI();
    void UpdateReferenceButton();

    void OnUpdateModeTicket(PlayMode mode);
    void OnUpdateResource(ResourceType resource, double amount);
    void OnUpdateModeNotice(PlayMode mode, bool show);
    void OnQuickSweepDungeon(PlayMode mode, int difficulty);

    // A card without its configuration, before Init or once it goes, answers for no mode: it would spend an entry and
    // open a popup read from none.
    bool Mine(PlayMode mode) const { return m_playModeConfig && mode == m_mode; }

    Ref<Label> m_modeNameText;
    Ref<Label> m_ticketText;
    Ref<Label> m_adTicketText;
    Ref<Button> m_buttonEnter;
    Ref<Button> m_buttonEnterAd;
    Ref<Image> m_bg, m_rewardFrame, m_rewardIcon, m_ticketIcon, m_nameBg;
    // The video button: no video entry left, video entries left, and the same in the remote alternative colour.
    std::vector<SpriteName> m_buttonSprites;
    Ref<Node> m_lock;
    Ref<Node> m_notice;
    Ref<Node> m_noti;
    PlayMode m_mode = PlayMode::Normal;
    PlayModeConfig* m_playModeConfig = nullptr;
    Ref<Label> m_unlockText;
    bool m_unlocked = false;
    // From the start of a run of this mode, or a sweep, to its outcome.
    bool m_running = false;
};
