#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

// Times a new player's progress, prints a line for each milestone, and holds the run against the pacing targets.
class PacingLog {
public:
    // `everyStage` adds a line of figures for each new stage; with `videos` what a video pays is counted as usable.
    PacingLog(bool everyStage, bool videos);

    // Seconds of play, leaving out the time away.
    double seconds() const;
    // Around a restart after that long away, which starts the frame clock anew.
    void Leave(double awaySeconds);
    void Return();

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
    // Features used without an errand of their own, read from the models, and tutorials as they are met.
    void LookAtFeatures();
    void LookAtTutorials();
    // The features that opened up and were not used, leaving out what a bot cannot use.
    std::vector<std::string> Unused() const;
    // Each tutorial that fell due and was not met, not completed, or met out of order.
    std::vector<std::string> TutorialFaults() const;
    void PrintCoverage() const;

    bool m_everyStage;
    bool m_videos;
    double m_start;
    double m_before = 0;
    std::map<std::string, double> m_milestones;
    struct Usage {
        double first = 0;
        int times = 0;
    };
    std::map<std::string, Usage, std::less<>> m_used;
    std::map<std::string, int, std::less<>> m_stuck;
    // The keys of the tutorials and their follow-ups, in the order they were first saved.
    struct Met {
        std::string key;
        bool sub = false;
        double at = 0;
    };
    std::vector<Met> m_tutorials;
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
