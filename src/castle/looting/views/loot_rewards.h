#pragma once

#include <deque>
#include <string>
#include <vector>

#include "castle/looting/loot_config.h"
#include "castle/looting/loot_controller.h"
#include "engine/scene/binder.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

class Image;
class Label;
class Slider;

// The looting level and the experience towards the next one.
class LevelLootingView : public Component {
public:
    void Bind(Binder& bind) override;
    void OnStart() override;

private:
    void Draw();

    Ref<Label> m_levelText;
    Ref<Label> m_progressText;
    Ref<Image> m_bar;
};

// One row of the level list.
class LevelLootingItemUI : public Component {
public:
    void Bind(Binder& bind) override;
    void Init(const LevelLootingData& data);

private:
    Ref<Label> m_levelText;
    Ref<Image> m_frame, m_icon, m_levelFrame;
    Ref<Label> m_amountText;
    Ref<Image> m_newTag;
    Ref<Node> m_tick;
    std::vector<Color> m_colors;
    std::vector<SpriteName> m_levelFrameSprites;
};

// Every looting level and what it brings.
class PopupLevelUpLooting : public Component {
public:
    void Bind(Binder& bind) override;
    void OnEnable() override;
    void OnDisable() override;

    void CloseOnClick();
    void OnAndroidBack() { CloseOnClick(); }

private:
    Ref<Node> m_window;
    Ref<Node> m_container;
    Template m_itemSample;
};

// The pop-in, the accepted close and the shrink that every looting reward display shares.
class LootRewardPop : public Component {
public:
    void Bind(Binder& bind) override;

protected:
    void PopIn();
    // False while popping in or shrinking; otherwise starts the shrink and calls `done` at its end.
    bool Shrink(std::function<void()> done);

    Ref<Node> m_content;
    std::vector<Ref<Node>> m_effects;
    SoundName m_audio;
    bool m_canClose = false;
    bool m_closing = false;
    Tween m_pop;
};

// What a claim brought, pack bonus included.
class LootRewardClaimDisplay : public LootRewardPop {
public:
    void Bind(Binder& bind) override;
    void OnDisable() override;

    void Init(const LootController::Rewards& rewards, int xp);
    void CloseOnClick();

private:
    LootController::Rewards m_rewards;
    Ref<Node> m_copperRow, m_silverRow, m_goldRow;
    Ref<Node> m_bonusFrame;
    Ref<Image> m_packImage;
    std::vector<SpriteName> m_packSprites;
    Ref<Label> m_bonusText;
    Ref<Node> m_bonusCopperRow, m_bonusSilverRow, m_bonusGoldRow;
    Ref<Label> m_xpText;
};

// Each looting level reached, one after the other.
class LootRewardLevelUpDisplay : public LootRewardPop {
public:
    void Bind(Binder& bind) override;
    void OnDisable() override;

    void Init(int level);
    void CloseOnClick();
    void OnAndroidBack() { CloseOnClick(); }
    bool showing() const { return !m_queue.empty(); }

private:
    void Show(int level);

    std::deque<int> m_queue;
    Ref<Image> m_icon;
    Ref<Label> m_amountText;
    Ref<Node> m_newTag;
    Ref<Label> m_levelText;
};

// The reward of a finished looting quest.
class LootRewardDisplay : public LootRewardPop {
public:
    void Bind(Binder& bind) override;

    void Init(const LootQuestRewardData& reward, int amount);
    void CloseOnClick();

private:
    LootQuestRewardType m_rewardType{};
    int m_amount = 0;
    Ref<Image> m_icon;
    Ref<Label> m_amountText;
};

// The current looting quest.
class LootQuestView : public Component {
public:
    void Bind(Binder& bind) override;
    void OnCreate() override;
    void OnStart() override;

    void QuestOnClick();

private:
    void Evaluate();
    void DrawCompleted(bool completed);

    Ref<Label> m_descriptionText;
    Ref<Label> m_amountText;
    Ref<Image> m_icon;
    Ref<Image> m_questFrame, m_rewardFrame;
    Ref<Node> m_light;
    Ref<Node> m_body;
    std::vector<Color> m_colors;
    Ref<LootRewardDisplay> m_rewardDisplay;
    const LootQuestData* m_quest = nullptr;
    const LootQuestRewardData* m_reward = nullptr;
    bool m_completed = false;
    Tween m_pop;
};
