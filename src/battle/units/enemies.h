#pragma once

#include "battle/units/enemy_base.h"

// The walking foe of the waves.
class Enemy : public EnemyBase {
public:
    void Move(Vec2 target) override;

protected:
    bool countsAsBoss() const override { return false; }
};

// Hits at the event of its attack, not at its end.
class Boss : public EnemyBase {
public:
    void Bind(Binder& bind) override;
    void Move(Vec2 target) override;

private:
    void OnAnimEvent(const std::string& event) override;
    void OnAnimComplete(const std::string&) override {}
    double EffectiveDamage(double damage) const override;
    double HealthAfter(double dealt) const override;

    SoundName m_audioAttack;
};

// Glides in with the scrolling field and stays where it is when the fight begins. The house's and the standing
// target's glide, boss strike and stop on joining the fight are alike, so they are written once here for both.
class StandingEnemy : public Enemy {
public:
    void OnCreate() override;
    void OnDestroy() override;
    void Move(Vec2 target) override;

protected:
    bool countsAsBoss() const override { return true; }
    // What it plays while it glides in.
    virtual std::string glideAnimation() const { return m_animIdle; }
};

// A building of the village raid.
class EnemyHouse : public StandingEnemy {
public:
    void Attack() override {}
    bool IsVisible() const override;

protected:
    // It plays no attack, so nothing of its animations concerns it.
    bool hearsItsAnimations() const override { return false; }
    // A house stands "idle" whatever its template names as its idle pose.
    std::string glideAnimation() const override { return "idle"; }

private:
    void OnUpdateSpeed(float speed) override { m_moveTween.TimeScale(BonusMoveSpeed() * speed); }
};

// A target that only shakes when it is hit.
class EnemyIdle : public StandingEnemy {
public:
    void Bind(Binder& bind) override;

private:
    double EffectiveDamage(double damage) const override { return damage; }
    void ShowHit() override;

    // The hit's pictures show a fifth of the way into its blend in, and go a fifth of the way into its blend out.
    static constexpr float HIT_ATTACHMENT_THRESHOLD = 0.2f;

    std::string m_animHit = "hit";
    // Shows the hit effect only for every further m_damagePerUnit of its health.
    bool m_optionDeadDamage = false;
    float m_damagePerUnit = 0;
};

// A foe with a row of health bars, which its mode hands out one after another until it says that the fight is over.
// The king's and the giant's `m_isFinish`, walk, bar report and league rule are alike, so they are kept once here;
// each kind names only its own mode's calls.
class LeagueEnemy : public EnemyBase {
public:
    void OnEnable() override;
    void Init(EnemyModel model) override;
    void Move(Vec2 target) override;
    void TakeDamage(double damage, bool hasCrit) override;

protected:
    using Answer = std::function<void(bool finish, double damage, double health)>;

    virtual void ReportHealth(float fraction) const = 0;
    virtual void AskForNextBar(double excess, const Answer& answer) const = 0;

private:
    bool m_isFinish = false;
};

class EnemyKing : public LeagueEnemy {
private:
    void ReportHealth(float fraction) const override;
    void AskForNextBar(double excess, const Answer& answer) const override;
};

class EnemyAngryGiant : public LeagueEnemy {
private:
    void ReportHealth(float fraction) const override;
    void AskForNextBar(double excess, const Answer& answer) const override;
};
