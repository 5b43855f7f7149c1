#pragma once

#include <string>
#include <vector>

#include "core/types.h"
#include "engine/scene/component.h"

// The list of rewards that the king's and the secret room's result popups fill one cell after another. Its fields
// are the two popups' own, kept in this one piece that each popup holds so that both fill their lists alike.
struct RewardList {
    void Bind(Binder& bind) { BIND(m_rewardItemSample, m_itemContainer, m_timeBetweenItems, m_buttonClose); }

    // A cell with the frame, the icon at its own size and the amount as given.
    Node& SpawnItem(const SpriteName& frame, const SpriteName& icon, const std::string& value);
    // Scales a new cell in, with its row whole in sight: a list longer than its view would otherwise fill its last rows
    // below the view's lower edge, out of sight, or show them cut in half.
    void Reveal(Node& cell);
    // Brings the list's last row whole to the lower edge of its view, or lets the view show as much of the list as
    // it holds, moving by whole rows in one step: a view as tall as a number of rows then never shows a cell cut.
    void KeepLastRowInSight();
    void ShowClose();

    Template m_rewardItemSample;
    Ref<Node> m_itemContainer;
    float m_timeBetweenItems = 0.25f;
    Ref<Node> m_buttonClose;
};

// Books what a won or swept run of a one-amount mode owes, in the frame that spends its entry.
void BookModeWin(PlayMode mode, int difficulty);
// Pays what the one-amount result popups of an earlier run left owing, when the game ended before their claim.
void PayOwedModeRewards();

// Back to the campaign from a result popup that pays nothing more.
void CloseResultPopup(SecondZonePopupType type);
