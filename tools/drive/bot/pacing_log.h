#pragma once

#include <map>
#include <string>
#include <string_view>

// Times a new player's progress, prints a line for each milestone, and holds the run against the pacing targets.
class PacingLog {
public:
    // `everyStage` adds a line of figures for each new stage.
    explicit PacingLog(bool everyStage);

    double seconds() const;

    // Reads the models; to be called after whatever may have moved them.
    void Look();
    void CountLostBoss() { ++m_bossesLost; }
    void CountDeath() { ++m_deaths; }
    // A feature that the player made use of, and one where the taps lost their way.
    void Use(std::string_view feature);
    void Stuck(std::string_view feature, std::string_view reason);

    // Prints each target that fell due in this run and was missed.
    bool MeetsTargets() const;
    void PrintSummary() const;

private:
    void Reach(const std::string& milestone, bool reached);
    void PrintLine(std::string_view label) const;
    void PrintFigures() const;

    bool m_everyStage;
    double m_start;
    std::map<std::string, double> m_milestones;
    struct Usage {
        double first = 0;
        int times = 0;
    };
    std::map<std::string, Usage, std::less<>> m_used;
    std::map<std::string, int, std::less<>> m_stuck;
    int m_quests = 0;
    int m_stage = 0;
    int m_hours = 0;
    int m_bossesLost = 0;
    int m_deaths = 0;
    double m_lastProgress = 0;
    double m_lastNewStage = 0;
    double m_longestStall = 0;
    double m_longestEarlyStall = 0;
};
