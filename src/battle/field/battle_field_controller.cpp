/*
 * Moves the camera, the ground sections and the scenery bands each frame, and opens the game with
 * either a cutscene or the campaign. Run-wave events set a flag that OnUpdate reads: while it is
 * set, the camera eases to its running offset and the ground scrolls left; once it is cleared, the
 * camera eases back and only its own movement slides the bands. Two indices treat the sections as
 * a ring, in which the current one goes behind the last after leaving the view.
 */
#include "battle/field/battle_field_controller.h"

#include <algorithm>
#include <cmath>

#include "battle/difficulty/difficulty_model.h"
#include "battle/field/cutscene_player.h"
#include "core/game_controller.h"
#include "core/game_utils.h"
#include "core/main_model.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/time.h"
#include "quests/main/quest_bridge.h"
#include "services/remote_config.h"
#include "ui/ui_config.h"

REGISTER_COMPONENT(BattleFieldController);

void BattleFieldController::Layer::Bind(Binder& bind) {
    BIND(picture, speed);
}

void BattleFieldController::Bind(Binder& bind) {
    BIND(m_camera, m_battleFieldDistance, m_speedMove, m_playerDistance, m_lerpTime, m_boxCollider2D, m_effectRunwave,
         m_battleFields, m_layers);
}

void BattleFieldController::OnCreate() {
    m_currentBattleFieldIndex = 0;
    // The ring starts in list order, so the layout has to list the sections from left to right.
    m_lastBattleFieldIndex = static_cast<int>(m_battleFields.size()) - 1;
    RefreshMovementSpeed();
    for (const Ref<Node>& section : m_battleFields) {
        m_battleFieldBGs.emplace_back(section->Find("Background")->Get<SpriteRenderer>());
    }

    Listen(GameController::changeBattleFieldEvent, &BattleFieldController::ChangeBattleField);
    Listen(GameController::updateBattleSpeedEvent, &BattleFieldController::OnUpdateBattleSpeed);
    Listen(GameController::startBattleFieldEvent, &BattleFieldController::OnStartBattleField);
    Listen(GameController::onUpdateRunWaveEvent, &BattleFieldController::OnUpdateRunWave);
    Listen(GameController::changeBackgroundEvent, &BattleFieldController::OnChangeBackground);

    // Comes after the renderers are collected and the listeners registered, so that this first
    // background reaches the sections too.
    const int background = DifficultyModel::GetCurrentBackgroundIndex(MainModel::currentStage());
    GameController::ChangeBackground(UIConfig::Get().GetBackgroundSprite(background, PlayMode::Normal));
}

void BattleFieldController::OnStart() {
    StartRoutine(Open());
}

// The speed button sets the battle going as it starts, in this same frame: a cutscene started before it would have its
// pause lifted at once, and the hero would run and fight beneath the intro.
Routine BattleFieldController::Open() {
    // On this branch the campaign is not started here: the cutscene's PlayGame signal does it.
    if (QuestBridge::GetTotalQuestCompleted() == 0 && RemoteConfig::showCutsceneStart) {
        co_await EndOfFrame();
        CutsceneController::StartCutscene(0);
    } else {
        co_await Frames(2);
        GameController::StartMode(PlayMode::Normal, -1);
    }
}

void BattleFieldController::OnUpdate() {
    if (m_paused) return;
    const float speed = MainModel::battleSpeed;
    const float boost = 1 + m_movementSpeedBonus;

    const Vec2 from = m_camera->position();
    const Vec2 target{m_move ? MainModel::aspect * -m_playerDistance : 0, 0};
    // Held to 1 so that a long frame lands on the target instead of overshooting it. At speed 1
    // with no bonus, a 0.02 s frame covers 4 * 0.02 = 8% of the remaining way.
    const float t = std::clamp(speed * m_lerpTime * Time::delta() * boost, 0.0f, 1.0f);
    m_camera->SetPosition(from + (target - from) * t);

    const float distance = m_move ? speed * m_speedMove * Time::delta() * boost : 0;
    if (m_move) Scroll(distance);
    // The bands follow the camera, so they slide by the ground's movement as seen from it: a
    // scroll of 20 while the camera moves from 0 to -3 gives 17.
    SlideLayers(distance + m_camera->position().x - from.x);
}

void BattleFieldController::Scroll(float distance) {
    for (int i = 0; i < std::ssize(m_battleFields); ++i) {
        m_battleFields[i]->Translate({-distance, 0});
        if (i != m_currentBattleFieldIndex || GameUtils::IsObjectVisible(*m_battleFieldBGs[i])) continue;
        // The old last index is passed on before the next line overwrites it; otherwise the
        // section would be placed behind itself.
        StartRoutine(Recycle(i, m_lastBattleFieldIndex));
        m_lastBattleFieldIndex = i;
        m_currentBattleFieldIndex = (i + 1) % static_cast<int>(m_battleFields.size());
    }
}

// The position of the section behind is read after the wait, because the ground keeps scrolling
// during those two frames and an earlier reading would leave a gap or an overlap.
Routine BattleFieldController::Recycle(int section, int behind) {
    co_await Frames(2);
    m_battleFields[section]->SetPosition(m_battleFields[behind]->position() + Vec2{m_battleFieldDistance, 0});
}

void BattleFieldController::SlideLayers(float distance) {
    for (const Layer& layer : m_layers) {
        Node& band = layer.picture->node();
        band.SetPosition({m_camera->position().x, band.position().y});
        // Wrapped at the screen's width so that the offset does not grow through a long run and
        // lose float precision.
        layer.picture->scroll.x = std::fmod(layer.picture->scroll.x + distance * layer.speed, SCREEN_WIDTH);
    }
}

std::vector<Vec2> BattleFieldController::GetRandomPosition(int seed, int total) const {
    return GameUtils::GetRandomPointInsideBoxCollider(*m_boxCollider2D, seed, total);
}

bool BattleFieldController::HasInsideCollider(Vec2 point) const {
    return m_boxCollider2D->OverlapPoint(point);
}

void BattleFieldController::ChangeBattleField() {
    RefreshMovementSpeed();
    GameController::UpdateRunWave(true);
    GameController::ReadyBattleField();
}

void BattleFieldController::OnStartBattleField() {
    GameController::UpdateRunWave(false);
    GameController::ChangeBattleFieldComplete();
}

void BattleFieldController::OnUpdateRunWave(bool run) {
    m_move = run;
    m_effectRunwave->SetActive(run);
}

void BattleFieldController::OnChangeBackground(const BackgroundSprites& background) {
    for (size_t i = 0; i < m_battleFieldBGs.size(); ++i) {
        // Sprites repeat when there are fewer than sections: with 2 sprites, sections 0, 1 and 2
        // show 0, 1 and 0.
        m_battleFieldBGs[i]->SetSprite(background.sprites[i % background.sprites.size()]);
    }
    for (size_t i = 0; i < m_layers.size(); ++i) {
        // Bands beyond the new background's layers get an empty name, so that the previous scenery
        // does not stay on them.
        m_layers[i].picture->SetSprite(i < background.layers.size() ? background.layers[i] : SpriteName());
    }
}

// Turns percent into a fraction: a stat of 25 gives 0.25, and OnUpdate multiplies by 1.25. It is
// read at creation and at each change of battlefield, so a stat gained in between counts from the
// next change.
void BattleFieldController::RefreshMovementSpeed() {
    m_movementSpeedBonus = static_cast<float>(MainModel::totalStats[PlayerStats::MovementSpeed] / 100);
}
