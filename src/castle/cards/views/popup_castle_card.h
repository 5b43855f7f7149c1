#pragma once

#include <map>
#include <string>
#include <vector>

#include "castle/cards/card_config.h"
#include "engine/scene/binder.h"
#include "engine/tween/tween.h"
#include "ui/popups/modal_popup.h"

class Button;
class CardSelecter;
class Image;
class Label;
class Skeleton;

// The card board of the castle: four rows of four face-down cards, flipped with a pickaxe, a bomb or a drill.
class PopupCastleCard : public ModalPopup {
public:
    PopupCastleCard() : ModalPopup(SecondZonePopupType::CastleCard) {}

    void Bind(Binder& bind) override;
    void OnCreate() override;
    void OnStart() override;

    void ButtonOnClick(int indexFlipMode);
    void CloseOnClick();
    void WatchAdOnClick();
    void QuickFlippingOnClick();

    // Lights every card that a tap on this one would turn, or none.
    void ShowAim(int row, int column);
    void HideAim();

    // The cards that a tap turns in each mode: the card; a plus of up to five; its whole row and column.
    static std::vector<std::pair<int, int>> Pattern(FlipCardMode mode, int row, int column,
                                                    const std::vector<int>& rowLengths);
    // Whether a tap at (row, column) in this mode turns the card at (r, c).
    static bool Hits(FlipCardMode mode, int row, int column, int r, int c);

private:
    void OnAndroidBack() override { CloseOnClick(); }

    Routine DealCards();
    void UpdateReferenceCard(CardSelecter& card);
    Routine ScheduleRecovery();
    Routine RunQuickFlipping(int amount);
    std::vector<CardSelecter*> RowCards(int row) const;
    std::vector<int> RowLengths() const;
    void ReportFlips(int count);

    void OnHandleFlipCard(int row, int column, Vec2 position);
    void OnUpdateCardTicket(FlipCardMode mode);
    void OnUpdateItemWithBox(Vec2 position, const std::string& icon);
    void OnHandleCardDestroy();
    void OnUpdateEffectCard(Vec2 position, const std::vector<std::pair<ResourceType, int>>& resources);
    void OnQuickFlippingCard(int amount);
    void UpdateUI();
    void OnAnimComplete(const std::string& animation);

    std::vector<Ref<Button>> m_buttons;
    Ref<Node> m_cardContainer;
    Template m_cardSample;
    Ref<Node> m_lockInput;
    Ref<Image> m_lockInputQuickFlipping;
    Ref<Button> m_buttonQuickFlipping;
    Ref<Node> m_panelQuickFlipping;
    Ref<Label> m_currentAmountFlipText;
    Ref<Label> m_timeRecoveryText;
    Template m_effecBomb, m_effecDrill;
    Ref<Button> m_buttonClose;
    Ref<Skeleton> m_skeletonBox;
    Ref<Node> m_gemPos, m_expShardPos, m_mineCubePos, m_cardPickaxePos, m_bombPos, m_dirllPos;
    Ref<Node> m_containerZone;
    Template m_iconSample;
    Ref<Button> m_watchAdButton;
    std::string m_audioCollectItem, m_audioCardFlip, m_audoiCardFlipStorm, m_audioCardFlipBomb;

    bool m_hasCardTutorial = false;
    int m_currentFlipModeIndex = -1;
    RoutineHandle m_scheduleRecovery;
    RoutineHandle m_waitForHideBox;
    std::map<ResourceType, Ref<Node>> m_dictionaryResources;
};
