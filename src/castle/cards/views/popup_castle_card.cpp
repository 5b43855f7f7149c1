#include "castle/cards/views/popup_castle_card.h"

#include <fmt/format.h>
#include <cmath>

#include "castle/cards/castle_controller.h"
#include "castle/cards/castle_model.h"
#include "castle/cards/views/card_selecter.h"
#include "castle/research/research_model.h"
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/module_bridge.h"
#include "core/save/value_text.h"
#include "engine/random/random.h"
#include "engine/skeleton/skeleton.h"
#include "engine/time/clock.h"
#include "engine/ui/widgets.h"
#include "events/diary/event_diary_controller.h"
#include "events/grow_up/event_grow_up_controller.h"
#include "heroes/roster/character_model.h"
#include "quests/battle_pass/battle_pass_config.h"
#include "quests/main/quest_config.h"
#include "rewards/vip_sweep/vip_sweep_model.h"
#include "services/ads_manager.h"
#include "services/sound_manager.h"

REGISTER_COMPONENT(PopupCastleCard);

namespace {

constexpr int ROWS = 4;
constexpr int COLUMNS = 4;
constexpr float DEAL_SECONDS = 0.1f;
constexpr float BOMB_EFFECT_SECONDS = 0.5f;
constexpr float DRILL_EFFECT_SECONDS = 1;
constexpr float BOX_HIDE_SECONDS = 2;
constexpr float ICON_SCATTER = 125;
constexpr float ICON_SCATTER_SECONDS = 0.25f;
constexpr float ICON_TO_BOX_SECONDS = 0.75f;
constexpr float ICON_ABOVE_BOX = 25;
constexpr float QUICK_FLIP_START = 0.5f;
constexpr float QUICK_FLIP_PASS_GAP = 1;
constexpr Color QUICK_FLIP_VEIL{0, 0, 0, 0.647f};
constexpr float POP_SECONDS = 0.15f;

}  // namespace

void PopupCastleCard::Bind(Binder& bind) {
    ModalPopup::Bind(bind);
    BIND(m_buttons, m_cardContainer, m_cardSample, m_lockInput, m_lockInputQuickFlipping, m_buttonQuickFlipping);
    BIND(m_panelQuickFlipping, m_currentAmountFlipText, m_timeRecoveryText, m_effecBomb, m_effecDrill, m_buttonClose);
    BIND(m_skeletonBox, m_gemPos, m_expShardPos, m_mineCubePos, m_cardPickaxePos, m_bombPos, m_dirllPos);
    BIND(m_containerZone, m_iconSample, m_watchAdButton);
    BIND(m_audioCollectItem, m_audioCardFlip, m_audoiCardFlipStorm, m_audioCardFlipBomb);
    BIND_ACTIONS(ButtonOnClick, CloseOnClick, WatchAdOnClick, QuickFlippingOnClick);
}

void PopupCastleCard::OnCreate() {
    m_dictionaryResources = {
        {ResourceType::Gem, m_gemPos},
        {ResourceType::EXPShard, m_expShardPos},
        {ResourceType::MineCube, m_mineCubePos},
        {ResourceType::CardPickaxeTicket, m_cardPickaxePos},
        {ResourceType::CardBombTicket, m_bombPos},
        {ResourceType::CardDrillTicket, m_dirllPos},
    };
    m_hasCardTutorial = false;
    m_currentFlipModeIndex = -1;
    Listen(CastleController::handleFlipCardEvent, &PopupCastleCard::OnHandleFlipCard);
    Listen(CastleController::updateCardTicketEvent, &PopupCastleCard::OnUpdateCardTicket);
    Listen(CastleController::updateItemWithBoxEvent, &PopupCastleCard::OnUpdateItemWithBox);
    Listen(CastleController::handleCardDestroyEvent, &PopupCastleCard::OnHandleCardDestroy);
    Listen(CastleController::updateEffectResourceEvent, &PopupCastleCard::OnUpdateEffectCard);
    Listen(CastleController::quickFlippingCardEvent, &PopupCastleCard::OnQuickFlippingCard);
    Listen(CastleController::updateCardWatchAdTodayEvent, &PopupCastleCard::UpdateUI);
    Listen(m_skeletonBox->completeEvent, &PopupCastleCard::OnAnimComplete);
    CastleModel::UpdateChargeForBoard();
}

void PopupCastleCard::OnStart() {
    ButtonOnClick(static_cast<int>(FlipCardMode::Pickaxe));
    StartRoutine(DealCards());
    UpdateUI();
    m_buttonQuickFlipping->node().SetActive(CharacterModel::HasUpgradedCharacter() &&
                                            ResearchModel::GetNodeLevel(ResearchModel::config->GetRootNode()->name) !=
                                                -1);
}

Routine PopupCastleCard::DealCards() {
    m_lockInput->Show();
    for (int row = 0; row < m_cardContainer->childCount(); ++row) {
        for (int column = 0; column < COLUMNS; ++column) {
            CardSelecter& card = m_cardSample.Instantiate<CardSelecter>(m_cardContainer->child(row));
            card.SetBoard(*this);
            // A copy of the card's layout is made already shown: set to nothing within this same call, it is never
            // drawn at full size, and the show changes nothing but for a template kept hidden.
            card.node().SetScale(0);
            card.node().Show();
            Tween::Scale(card.node(), 1, DEAL_SECONDS);
            UpdateReferenceCard(card);
            co_await Seconds(DEAL_SECONDS);
        }
    }
    m_lockInput->Hide();
}

// The first card dealt, and only it, is what the tutorial points at; the close button is where its research and
// mastery steps lead back out of the board.
void PopupCastleCard::UpdateReferenceCard(CardSelecter& card) {
    if (m_hasCardTutorial) return;
    m_hasCardTutorial = true;
    ModuleBridge::UpdateReferenceTutorial(static_cast<int>(TutorialUIType::PlayCard), {Ref<Node>(&card.node())});
    ModuleBridge::UpdateReferenceTutorial(static_cast<int>(TutorialUIType::ResearchBackMiniCard),
                                          {m_buttonClose->node()});
    ModuleBridge::UpdateReferenceTutorial(static_cast<int>(TutorialUIType::MasteryBackMiniCard),
                                          {m_buttonClose->node()});
}

void PopupCastleCard::ButtonOnClick(int indexFlipMode) {
    if (indexFlipMode == m_currentFlipModeIndex) return;
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    m_currentFlipModeIndex = indexFlipMode;
    for (int i = 0; i < static_cast<int>(m_buttons.size()); ++i) {
        m_buttons[i]->node().child(0).SetActive(i == indexFlipMode);
    }
    CastleModel::currentFlipCardMode = static_cast<FlipCardMode>(indexFlipMode);
}

void PopupCastleCard::UpdateUI() {
    const int pickaxes = CastleModel::GetCardTicket(FlipCardMode::Pickaxe);
    Node& recharge = *m_timeRecoveryText->node().parent();
    if (pickaxes >= CastleModel::cardPickaxeLimit) {
        m_scheduleRecovery.Stop();
        recharge.Hide();
        CastleModel::ticketRecoveryStartTimeString.Set("");
    } else if (!m_scheduleRecovery.running()) {
        recharge.Show();
        m_scheduleRecovery = StartRoutine(ScheduleRecovery());
    }

    for (int i = 0; i < static_cast<int>(m_buttons.size()); ++i) {
        const auto mode = static_cast<FlipCardMode>(i);
        const int tickets = CastleModel::GetCardTicket(mode);
        Button& button = *m_buttons[i];
        button.node().Find("text")->Get<Label>()->SetText(std::to_string(tickets));
        // The engine greys an image of itself, so the board keeps no grey material (`m_grayScale`).
        button.image()->SetGrey(tickets <= 0);
        if (mode == FlipCardMode::Pickaxe) {
            m_watchAdButton->node().SetActive(tickets <= 0 && CastleModel::cardWatchAdToday() <
                                                                  CardConstant::MAX_BONUS_CARD_WITH_AD_PER_DAY);
        }
    }
    m_currentAmountFlipText->SetText(fmt::format("{}/{}", pickaxes, CastleModel::cardPickaxeLimit));
}

Routine PopupCastleCard::ScheduleRecovery() {
    co_await NextFrame();
    m_timeRecoveryText->node().parent()->Show();
    // The latest moment taken: a recharge that starts with the clock set back starts no earlier than the last one
    // ended, and so counts nothing twice once the clock is right.
    const double now = Clock::Latest().epochSeconds();
    // A start that does not read as a number, as in a damaged save, would crash the reading: it counts from now, as an
    // empty one does, and the recharge runs again.
    double start = ParseValueText<double>(CastleModel::ticketRecoveryStartTimeString()).value_or(now);
    CastleModel::ticketRecoveryStartTimeString.Set(ToValueText(start));
    // A charge speed below a second would divide by zero in the counts below.
    const int speed = std::max(1, CastleModel::cardChargeSpeed);
    // Within what two dates can lie apart, so that a damaged start cannot overflow the counts below; a start ahead
    // of now has seen no time pass, where a time below nothing would count the next pickaxe down from more than its
    // whole time.
    const double elapsed = std::max(0.0, TimeSpan::FromSeconds(now - start).totalSeconds());
    int counter = speed - static_cast<int>(static_cast<long long>(std::floor(elapsed)) % speed);

    if (elapsed > speed) {
        int gained = static_cast<int>(std::floor(elapsed / speed));
        const int pickaxes = CastleModel::GetCardTicket(FlipCardMode::Pickaxe);
        if (pickaxes + gained >= CastleModel::cardPickaxeLimit) {
            gained = CastleModel::cardPickaxeLimit - pickaxes;
            m_scheduleRecovery = {};
            CastleModel::ticketRecoveryStartTimeString.Set("");
            CastleController::UpdateCardTicket(FlipCardMode::Pickaxe, gained);
            co_return;
        }
        start += gained * speed;
        CastleModel::ticketRecoveryStartTimeString.Set(ToValueText(start));
        CastleController::UpdateCardTicket(FlipCardMode::Pickaxe, gained);
    }

    while (counter > 0) {
        counter -= 1;
        m_timeRecoveryText->SetText(fmt::format("{:02}:{:02}", counter / 60 % 60, counter % 60));
        // In real seconds, as the saved start counts them: game time stands still under a video and drops what a long
        // frame took, and the pickaxe would come later than its time.
        co_await RealSeconds(1);
    }
    m_scheduleRecovery = {};
    CastleModel::ticketRecoveryStartTimeString.Set("");
    CastleController::UpdateCardTicket(FlipCardMode::Pickaxe, 1);
}

std::vector<CardSelecter*> PopupCastleCard::RowCards(int row) const {
    std::vector<CardSelecter*> cards;
    Node& line = m_cardContainer->child(row);
    for (int i = 0; i < line.childCount(); ++i) {
        Node& child = line.child(i);
        // A removed card leaves its row only when the frame ends: counted meanwhile, it would be turned and paid a
        // second time, and would hold the place of the card after it.
        if (child.doomed()) continue;
        cards.push_back(child.Get<CardSelecter>());
    }
    return cards;
}

std::vector<int> PopupCastleCard::RowLengths() const {
    std::vector<int> lengths;
    for (int row = 0; row < m_cardContainer->childCount(); ++row) {
        lengths.push_back(static_cast<int>(RowCards(row).size()));
    }
    return lengths;
}

bool PopupCastleCard::Hits(FlipCardMode mode, int row, int column, int r, int c) {
    switch (mode) {
        case FlipCardMode::Pickaxe: return r == row && c == column;
        case FlipCardMode::Bomb:
            return (r == row && std::abs(c - column) <= 1) || (c == column && std::abs(r - row) == 1);
        case FlipCardMode::Drill: return r == row || c == column;
    }
    return false;
}

std::vector<std::pair<int, int>> PopupCastleCard::Pattern(FlipCardMode mode, int row, int column,
                                                          const std::vector<int>& rowLengths) {
    std::vector<std::pair<int, int>> cells;
    for (int r = 0; r < static_cast<int>(rowLengths.size()); ++r) {
        for (int c = 0; c < COLUMNS && c < rowLengths[r]; ++c) {
            if (Hits(mode, row, column, r, c)) cells.emplace_back(r, c);
        }
    }
    return cells;
}

void PopupCastleCard::ShowAim(int row, int column) {
    for (auto [r, c] : Pattern(CastleModel::currentFlipCardMode, row, column, RowLengths())) {
        RowCards(r)[c]->ShowAim(true);
    }
}

void PopupCastleCard::HideAim() {
    for (int row = 0; row < m_cardContainer->childCount(); ++row) {
        for (CardSelecter* card : RowCards(row)) card->ShowAim(false);
    }
}

void PopupCastleCard::OnHandleFlipCard(int row, int column, Vec2 position) {
    const FlipCardMode mode = CastleModel::currentFlipCardMode;
    switch (mode) {
        case FlipCardMode::Bomb: {
            EventDiaryController::UpdateProcessQuest(EventDiaryQuestPropertyType::UseBomb, 1);
            SoundManager::PlaySound(m_audioCardFlipBomb);
            Node& effect = m_effecBomb.Instantiate(*m_containerZone, position);
            effect.DestroyAfter(BOMB_EFFECT_SECONDS);
            break;
        }
        case FlipCardMode::Pickaxe:
            EventDiaryController::UpdateProcessQuest(EventDiaryQuestPropertyType::UsePickaxe, 1);
            SoundManager::PlaySound(m_audioCardFlip);
            break;
        case FlipCardMode::Drill: {
            EventDiaryController::UpdateProcessQuest(EventDiaryQuestPropertyType::UseDrill, 1);
            SoundManager::PlaySound(m_audoiCardFlipStorm);
            Node& effect = m_effecDrill.Instantiate(*m_containerZone, position);
            effect.DestroyAfter(DRILL_EFFECT_SECONDS);
            break;
        }
    }
    // Each card of the pattern turns as the walk reaches it: the rows in order, each from its first column to its
    // last card.
    int count = 0;
    for (int r = 0; r < m_cardContainer->childCount(); ++r) {
        const std::vector<CardSelecter*> cards = RowCards(r);
        for (int c = 0; c < COLUMNS && c < std::ssize(cards); ++c) {
            if (!Hits(mode, row, column, r, c)) continue;
            cards[c]->FlipCard();
            ++count;
        }
    }
    if (count > 0) ReportFlips(count);
}

void PopupCastleCard::ReportFlips(int count) {
    ModuleBridge::UpdateQuestCollection(QuestPropertyType::FlipCard, count);
    ModuleBridge::ApplyCollectionQuestBattlePass(QuestBattlePassType::FlipCard, count);
    EventDiaryController::UpdateProcessQuest(EventDiaryQuestPropertyType::FlipCard, count);
    EventGrowUpController::UpdateProgressQuest(EventGrowUpQuestPropertyType::FlipCard, count);
}

void PopupCastleCard::OnUpdateCardTicket(FlipCardMode) {
    UpdateUI();
}

void PopupCastleCard::OnHandleCardDestroy() {
    StartRoutine([](Ref<PopupCastleCard> self) -> Routine {
        co_await NextFrame();
        for (int row = 0; row < self->m_cardContainer->childCount(); ++row) {
            auto length = static_cast<int>(self->RowCards(row).size());
            for (; length < COLUMNS; ++length) {
                CardSelecter& card = self->m_cardSample.Instantiate<CardSelecter>(self->m_cardContainer->child(row));
                card.SetBoard(*self);
            }
        }
    }(this));
}

void PopupCastleCard::OnUpdateEffectCard(Vec2 position, const std::vector<std::pair<ResourceType, int>>& resources) {
    for (const auto& [resource, amount] : resources) {
        const auto target = m_dictionaryResources.find(resource);
        if (target == m_dictionaryResources.end()) continue;
        GameController::UpdateResourceUI(resource, position, target->second->position(), amount, nullptr,
                                         CurrencyEffectPosition::Zone2);
    }
}

void PopupCastleCard::OnUpdateItemWithBox(Vec2 position, const std::string& icon) {
    m_waitForHideBox.Stop();
    m_waitForHideBox = After(BOX_HIDE_SECONDS, [this] { m_skeletonBox->node().Hide(); });
    Node& box = m_skeletonBox->node();
    if (!box.active()) {
        box.Show();
        m_skeletonBox->SetAnimation(0, "open", false);
    }

    Node& flying = m_iconSample.Instantiate(*m_containerZone, position);
    flying.Get<Image>()->SetSprite(icon);
    flying.Get<Image>()->SetNativeSize();
    const Vec2 scatter = position + Random::InsideUnitCircle() * ICON_SCATTER;
    const Vec2 aboveBox = box.position() + Vec2{0, ICON_ABOVE_BOX};
    Tween::Sequence(&flying)
        .Append(Tween::Move(flying, scatter, ICON_SCATTER_SECONDS).Ease(Ease::Linear))
        .Append(Tween::Move(flying, aboveBox, ICON_TO_BOX_SECONDS).Ease(Ease::OutSine))
        .OnComplete(this, [this, ref = Ref<Node>(&flying)] {
            SoundManager::PlaySound(m_audioCollectItem);
            ref->Destroy();
        });
}

void PopupCastleCard::OnAnimComplete(const std::string& animation) {
    if (animation == "idle") {
        m_skeletonBox->SetAnimation(0, "open", false);
    } else if (animation == "open") {
        m_skeletonBox->SetAnimation(0, "open_loop", true);
    }
}

void PopupCastleCard::WatchAdOnClick() {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    // There is no editor run here to pay the pickaxes without a video.
    AdsManager::ShowVideoReward(CardConstant::AD_PLACEMENT, [] {
        CastleModel::cardWatchAdToday.Add(1);
        CastleController::UpdateCardTicket(FlipCardMode::Pickaxe, CardConstant::PICKAXES_PER_AD);
    });
}

void PopupCastleCard::QuickFlippingOnClick() {
    if (!VipSweepModel::hasBoughtVipSweep()) {
        GameController::SuggestIAP("product-vip-sweep");
        return;
    }
    // A tap while the panel still shrinks opens it afresh: shown again as it stands, it would keep its closing
    // state, without its dim and with a flip button that does nothing.
    m_panelQuickFlipping->Hide();
    // The window grows, not the whole panel: the panel's dim is its own input blocker, and grown from nothing it would
    // let taps through to the cards around it while it opened.
    Node& window = *m_panelQuickFlipping->Find("window");
    // A shrink still running would hide the panel just shown once it ended.
    Tween::Kill(window);
    window.SetScale(0);
    m_panelQuickFlipping->Show();
    Tween::Scale(window, 1, POP_SECONDS).Ease(Ease::OutBack);
}

void PopupCastleCard::OnQuickFlippingCard(int amount) {
    StartRoutine(RunQuickFlipping(amount));
}

Routine PopupCastleCard::RunQuickFlipping(int amount) {
    Node& veil = m_lockInputQuickFlipping->node();
    m_lockInputQuickFlipping->SetAlpha(0);
    veil.Show();
    co_await Seconds(QUICK_FLIP_START);
    const int passes = (amount + ROWS * COLUMNS - 1) / (ROWS * COLUMNS);
    int flipped = 0;
    for (int pass = 0; pass < passes; ++pass) {
        SoundManager::PlaySound(m_audioCardFlip);
        for (int row = 0; row < m_cardContainer->childCount(); ++row) {
            int inRow = 0;
            for (CardSelecter* card : RowCards(row)) {
                card->FlipCard();
                ++inRow;
                if (++flipped == amount) break;
            }
            if (flipped == amount) {
                ReportFlips(amount);
                CastleController::UpdateCardTicket(FlipCardMode::Pickaxe, -inRow);
                co_await Seconds(QUICK_FLIP_START);
                m_lockInputQuickFlipping->SetColor(QUICK_FLIP_VEIL);
                veil.Hide();
                co_return;
            }
            // A full row takes four; one still short of cards, its refill a frame away, takes the cards it turned, as
            // four would spend pickaxes on cards that never turned.
            CastleController::UpdateCardTicket(FlipCardMode::Pickaxe, -inRow);
        }
        co_await Seconds(QUICK_FLIP_PASS_GAP);
    }
    // Rows short of cards end the passes before the count, and a run of nothing has no pass at all: the veil is taken
    // down here too, or it would keep the board and its close button blocked for good.
    m_lockInputQuickFlipping->SetColor(QUICK_FLIP_VEIL);
    veil.Hide();
}

void PopupCastleCard::CloseOnClick() {
    if (m_lockInputQuickFlipping->node().active()) return;
    StopAllRoutines();
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    Close(true);
}
