#include "castle/looting/views/loot_rewards.h"

#include <fmt/format.h>

#include "castle/looting/loot_model.h"
#include "core/config_loader.h"
#include "core/game_constant.h"
#include "core/game_utils.h"
#include "core/resource_config.h"
#include "core/scene/ui_stack_manager.h"
#include "engine/ui/slider.h"
#include "engine/ui/widgets.h"
#include "services/sound_manager.h"

REGISTER_COMPONENT(LevelLootingView);
REGISTER_COMPONENT(LevelLootingItemUI);
REGISTER_COMPONENT(PopupLevelUpLooting);
REGISTER_COMPONENT(LootRewardClaimDisplay);
REGISTER_COMPONENT(LootRewardLevelUpDisplay);
REGISTER_COMPONENT(LootRewardDisplay);
REGISTER_COMPONENT(LootQuestView);

namespace {

constexpr float LIST_POP_SECONDS = 0.15f;
constexpr float REWARD_POP_SECONDS = 0.3f;
constexpr double FIRST_PACK_SHARE = 0.5;

SpriteName IconOf(ResourceType type) {
    return ConfigLoader::instance().resourceConfig->GetIconResource(type);
}

SpriteName LevelIcon(const LevelLootingData& data) {
    if (data.rewardType == LevelLootingRewardType::NewArea) return data.iconArea;
    const LevelLootingRewardData* reward = LootModel::GetLevelLootingRewardData(data.rewardType);
    // A level of type None has no reward record: it shows no icon rather than read a record that is not there.
    return reward ? reward->icon : SpriteName{};
}

void FillRow(Node& row, ResourceType type, int amount) {
    row.Show();
    row.Find("icon")->Get<Image>()->SetSprite(IconOf(type));
    row.Find("amount")->Get<Label>()->SetText(fmt::format("x{}", amount));
}

}  // namespace

// The level bar.

void LevelLootingView::Bind(Binder& bind) {
    BIND(m_levelText, m_progressText, m_bar);
}

void LevelLootingView::OnStart() {
    Draw();
    Listen(LootController::updateXPLevelLootingEvent, [this] { Draw(); });
}

void LevelLootingView::Draw() {
    m_levelText->SetText(std::to_string(LootModel::levelLootingCurrent() + 1));
    if (LootModel::IsMaxLevelLooting()) {
        m_progressText->SetText("Done!");
        m_bar->SetFill(1);
        return;
    }
    const auto& levels = LootModel::levelUpLootingConfig().levelDatas;
    const int requirement = levels[LootModel::levelLootingCurrent() + 1].requirementXP;
    const int progress = LootModel::progressLevelLooting();
    m_progressText->SetText(fmt::format("{}/{}", progress, requirement));
    // A level that asks no experience shows full rather than a division by zero.
    m_bar->SetFill(requirement > 0 ? static_cast<float>(progress) / requirement : 1.f);
}

// The level list.

void LevelLootingItemUI::Bind(Binder& bind) {
    BIND(m_levelText, m_frame, m_icon, m_levelFrame, m_amountText, m_newTag, m_tick, m_colors, m_levelFrameSprites);
}

void LevelLootingItemUI::Init(const LevelLootingData& data) {
    const bool newArea = data.rewardType == LevelLootingRewardType::NewArea;
    m_levelText->SetText(std::to_string(data.level));
    m_icon->SetSprite(LevelIcon(data));
    m_amountText->SetText(newArea ? std::string() : fmt::format("x{}", data.rewardAmount));
    m_newTag->node().SetActive(newArea);
    const int shown = LootModel::levelLootingCurrent() + 1;
    if (data.level < shown) {
        for (const Ref<Image>& image : {m_frame, m_icon, m_levelFrame, m_newTag}) image->SetColor(m_colors[0]);
    } else if (data.level == shown) {
        m_frame->SetColor(m_colors[1]);
        m_icon->SetColor(m_colors[0]);
        m_levelFrame->SetSprite(m_levelFrameSprites[1]);
        StartRoutine([](Ref<LevelLootingItemUI> self) -> Routine {
            co_await NextFrame();
            LootController::ScrollToQuest(self->node());
        }(this));
    }
    if (data.level > shown) m_tick->Hide();
}

void PopupLevelUpLooting::Bind(Binder& bind) {
    BIND(m_window, m_container, m_itemSample);
    BIND_ACTIONS(CloseOnClick, OnAndroidBack);
}

void PopupLevelUpLooting::OnEnable() {
    UIStackManager::AddPopup(node());
    m_container->DestroyChildren();
    for (const LevelLootingData& data : LootModel::levelUpLootingConfig().levelDatas) {
        LevelLootingItemUI& row = m_itemSample.Instantiate<LevelLootingItemUI>(*m_container);
        row.Init(data);
    }
}

void PopupLevelUpLooting::OnDisable() {
    UIStackManager::RemovePopup(node());
}

void PopupLevelUpLooting::CloseOnClick() {
    SoundManager::PlaySound(GameConstant::AUDIO_UI_CLOSE);
    Tween::Scale(*m_window, 0, LIST_POP_SECONDS).Ease(Ease::InBack).OnComplete(this, [this] { node().Hide(); });
}

// The common pop of the reward displays.

void LootRewardPop::Bind(Binder& bind) {
    BIND(m_content, m_effects, m_audio);
}

void LootRewardPop::PopIn() {
    if (!m_audio.empty()) SoundManager::PlaySound(m_audio);
    for (const Ref<Node>& effect : m_effects) effect->Show();
    m_canClose = false;
    m_closing = false;
    // A shrink still running would end on the display just popped in, hiding it or paying what it shows.
    m_pop.Kill();
    m_content->SetScale(0);
    m_pop = Tween::Scale(*m_content, 1, REWARD_POP_SECONDS).Ease(Ease::OutBack).OnComplete(this, [this] {
        m_canClose = true;
    });
}

bool LootRewardPop::Shrink(std::function<void()> done) {
    if (!m_canClose || m_closing) return false;
    m_closing = true;
    m_pop = Tween::Scale(*m_content, 0, REWARD_POP_SECONDS).Ease(Ease::InBack).OnComplete(this, [this, done] {
        m_closing = false;
        m_canClose = false;
        done();
    });
    return true;
}

// The claim.

void LootRewardClaimDisplay::Bind(Binder& bind) {
    LootRewardPop::Bind(bind);
    BIND(m_copperRow, m_silverRow, m_goldRow, m_bonusFrame, m_packImage, m_packSprites, m_bonusText);
    BIND(m_bonusCopperRow, m_bonusSilverRow, m_bonusGoldRow, m_xpText);
    BIND_ACTIONS(CloseOnClick);
}

void LootRewardClaimDisplay::Init(const LootController::Rewards& rewards, int xp) {
    m_rewards = rewards;
    // A claim shown over one still on screen begins from no rows, so that none of the last one's stays beside it.
    for (const Ref<Node>& row :
         {m_copperRow, m_silverRow, m_goldRow, m_bonusCopperRow, m_bonusSilverRow, m_bonusGoldRow}) {
        row->Hide();
    }
    const auto rowsOf = [this](ResourceType type) -> std::pair<Ref<Node>, Ref<Node>> {
        switch (type) {
            case ResourceType::CopperOffering: return {m_copperRow, m_bonusCopperRow};
            case ResourceType::SilverOffering: return {m_silverRow, m_bonusSilverRow};
            case ResourceType::GoldOffering: return {m_goldRow, m_bonusGoldRow};
            default: return {};
        }
    };
    for (const auto& [type, amount] : rewards) {
        if (const Ref<Node> row = rowsOf(type).first) FillRow(*row, type, amount);
    }
    const bool second = LootModel::secondBonusPurchased();
    const bool pack = second || LootModel::firstBonusPurchased();
    if (pack) {
        m_bonusFrame->Show();
        m_packImage->SetSprite(m_packSprites[second ? 1 : 0]);
        m_bonusText->SetText(
            ReplaceAll(GameUtils::GetLocalizedStringByKey("PERCENT_PLUS_REWARDS"), "/0/", second ? "+100%" : "+50%"));
        for (const auto& [type, amount] : rewards) {
            const Ref<Node> bonus = rowsOf(type).second;
            if (bonus) FillRow(*bonus, type, second ? amount : static_cast<int>(amount * FIRST_PACK_SHARE));
        }
    }
    m_xpText->SetText(std::to_string(xp));
    PopIn();
}

void LootRewardClaimDisplay::CloseOnClick() {
    const Vec2 origin = m_content->position();
    const LootController::Rewards rewards = m_rewards;
    // The claim was paid when it was made, so that a game ended with it still on screen keeps it; closing flies what
    // it brought.
    if (Shrink([this] { node().Hide(); })) LootController::ShowClaimEffects(rewards, origin);
}

void LootRewardClaimDisplay::OnDisable() {
    m_bonusFrame->Hide();
    for (const Ref<Node>& row :
         {m_copperRow, m_silverRow, m_goldRow, m_bonusCopperRow, m_bonusSilverRow, m_bonusGoldRow}) {
        row->Hide();
    }
}

// The level-ups.

void LootRewardLevelUpDisplay::Bind(Binder& bind) {
    LootRewardPop::Bind(bind);
    BIND(m_icon, m_amountText, m_newTag, m_levelText);
    BIND_ACTIONS(CloseOnClick, OnAndroidBack);
}

void LootRewardLevelUpDisplay::Init(int level) {
    const bool idle = m_queue.empty();
    m_queue.push_back(level);
    if (idle) Show(level);
}

void LootRewardLevelUpDisplay::Show(int level) {
    UIStackManager::AddPopup(node());
    // Shown only for a level just reached, which the table holds.
    const LevelLootingData& data = *LootModel::GetLevelLootingData(level);
    const bool newArea = data.rewardType == LevelLootingRewardType::NewArea;
    m_icon->SetSprite(LevelIcon(data));
    if (newArea) {
        m_amountText->SetKey("CONST_LOOT_NEW_AREA");
    } else {
        m_amountText->SetText(fmt::format("x{}", data.rewardAmount));
    }
    m_newTag->SetActive(newArea);
    m_levelText->SetText(std::to_string(level));
    PopIn();
}

void LootRewardLevelUpDisplay::CloseOnClick() {
    // A press the display does not take, during its pop-in or its shrink, would still click for a close that never
    // comes.
    if (!m_canClose || m_closing) return;
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    Shrink([this] {
        UIStackManager::RemovePopup(node());
        // The level on show is the queue's front until its display closes here.
        const int level = m_queue.front();
        m_queue.pop_front();
        LootController::ClaimLevelReward(level - 1, m_content->position());
        if (m_queue.empty()) {
            node().Hide();
        } else {
            Show(m_queue.front());
        }
    });
}

void LootRewardLevelUpDisplay::OnDisable() {
    // Ended with the looting popup mid-show, the display would otherwise stay on the back-key stack, hidden, and take
    // the next back press.
    UIStackManager::RemovePopup(node());
}

// The quest reward.

void LootRewardDisplay::Bind(Binder& bind) {
    LootRewardPop::Bind(bind);
    BIND(m_icon, m_amountText);
    BIND_ACTIONS(CloseOnClick);
}

void LootRewardDisplay::Init(const LootQuestRewardData& reward, int amount) {
    m_rewardType = reward.rewardType;
    m_amount = amount;
    m_icon->SetSprite(reward.icon);
    m_amountText->SetText(fmt::format("x{}", amount));
    PopIn();
}

void LootRewardDisplay::CloseOnClick() {
    Shrink([this] {
        node().Hide();
        LootController::PayQuestReward(m_rewardType, m_amount, m_content->position());
    });
}

// The quest.

void LootQuestView::Bind(Binder& bind) {
    BIND(m_descriptionText, m_amountText, m_icon, m_questFrame, m_rewardFrame, m_light, m_body, m_colors);
    BIND(m_rewardDisplay);
    BIND_ACTIONS(QuestOnClick);
}

void LootQuestView::OnCreate() {
    Listen(LootController::updateUIQuestCompletedEvent, [this] { DrawCompleted(true); });
    Listen(LootController::renewUIQuestEvent, [this] {
        if (LootModel::DoneQuest()) return node().Hide();
        // Two renews close together would otherwise each draw and scale the view, the earlier one ending last.
        m_pop.Kill();
        m_pop = Tween::Sequence(this)
                    .Append(Tween::Scale(*m_body, 0, 0.f))
                    .AppendCallback([this] { Evaluate(); })
                    .Append(Tween::Scale(*m_body, 1, REWARD_POP_SECONDS).Ease(Ease::OutBack));
    });
}

void LootQuestView::OnStart() {
    if (LootModel::DoneQuest()) return node().Hide();
    Evaluate();
}

void LootQuestView::Evaluate() {
    m_quest = LootModel::GetQuestData();
    // A renew draws in its pop's callback, a step after its own check: a quest gone by then would be read past the
    // end of the list, so the view hides instead.
    if (!m_quest) return node().Hide();
    const LootQuestData* quest = m_quest;
    m_reward = LootModel::GetQuestRewardData();
    // A passing test raises the completed event itself, which draws the view completed; only when both fail is the
    // view drawn open.
    if (LootModel::CheckQuestUpLevelLooting()) return;
    if (LootModel::CheckQuestUpLevelArea(quest->requirementArea, LootModel::GetAreaLevel(quest->requirementArea)))
        return;
    DrawCompleted(false);
}

void LootQuestView::DrawCompleted(bool completed) {
    // The view words the quest it took when it started or renewed; an event heard before then leaves it to that
    // drawing, where reading a quest not yet taken would crash.
    if (!m_quest) return;
    const LootQuestData* quest = m_quest;
    const LootQuestRewardData* reward = m_reward;
    if (quest->questType == LootQuestType::LvUpArea) {
        const LootAreaConfig* area = LootModel::config->GetLootAreaConfig(quest->requirementArea);
        // An area the table no longer holds has no name to give (reading it would crash), and leaves the variable
        // empty.
        m_descriptionText->SetKey(
            "QUEST_REACH_AREA_LOOT_DES",
            {TextVariable("area", LocalizedText{area ? std::string(area->localeNameKey) : std::string()}),
             TextVariable("value", quest->requirementLevel)});
    } else {
        m_descriptionText->SetKey("QUEST_REACH_LOOTING_LEVEL_DES", {TextVariable("value", quest->requirementLevel)});
    }
    m_amountText->SetText(GameUtils::DoubleToString(quest->rewardAmount));
    // A reward type the table gives no record (the records are optional) has no icon: reading it would crash.
    if (reward) m_icon->SetSprite(reward->icon);
    m_completed = completed;
    m_questFrame->SetColor(m_colors[completed ? 0 : 1]);
    m_rewardFrame->SetColor(m_colors[completed ? 0 : 1]);
    m_light->SetActive(completed);
}

void LootQuestView::QuestOnClick() {
    const LootQuestData* quest = LootModel::GetQuestData();
    if (m_completed) {
        // The display is drawn from the reward's record: without one for its type it does not open, where it would
        // crash reading the missing record.
        if (const LootQuestRewardData* reward = LootModel::GetQuestRewardData()) {
            m_rewardDisplay->node().Show();
            m_rewardDisplay->Init(*reward, quest->rewardAmount);
        }
    } else if (quest->questType == LootQuestType::LvUpArea) {
        LootController::GotoArea(quest->requirementArea);
    }
}
