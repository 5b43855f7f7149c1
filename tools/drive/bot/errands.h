#pragma once

#include <functional>
#include <string_view>

class Hands;
class PacingLog;

// The small daily round a player makes between fights: every button with a marked reward is opened, and what is free
// is taken.
class Errands {
public:
    // More claims than a visit ever needs.
    static constexpr int MOST_CLAIMS = 20;

    // With `videos`, also what a video pays for.
    Errands(Hands& hands, PacingLog& log, bool videos) : m_hands(hands), m_log(log), m_videos(videos) {}

    void Run();
    // Answers what opens by itself: the seven-day gifts, the login calendar and the welcome-back popup.
    void Greet();

private:
    // Runs one errand; one that loses its way is noted, and the bot goes back to the fight.
    void Try(std::string_view feature, const std::function<void()>& visit);

    void DailyQuests();
    void Wheel();
    void Blessings();
    void FlyingChest();
    void Mailbox();
    void Events();
    void Dungeons();
    void Research();
    void Relics();
    void BattlePass();
    // The events and the daily and absence rewards.
    void RunEvents();
    void SevenDays();
    void WelcomeBack();
    void CollectWelcomeBack();
    void AnswerCalendar();
    void DeclineOffer();
    void NewEvents();
    void LoginCalendar();
    void League();
    void PassQuests();
    void FreeGems();
    void Settings();
    // The castle and the hero's own screens.
    void CastleRound();
    void Cards();
    void HeroLevels();
    void Mastery();
    void Traits();
    void Looting();
    void Treasures();
    void Alchemy();
    void CraftHero();
    void Astrology();
    void Collections();
    void MagicItems();
    // Taps the button of each row that shows its badge and no lock, the top one first.
    int ClaimMarked(std::string_view row, std::string_view button, std::string_view badge, std::string_view lock = {},
                    int most = MOST_CLAIMS);
    void CloseRewards();

    Hands& m_hands;
    PacingLog& m_log;
    const bool m_videos;
    double m_nextMailbox = 0;
    double m_nextRelics = 0;
    double m_nextPass = 0;
    bool m_mutedMusic = false;
    double m_nextLooting = 0;
    double m_nextTreasures = 0;
    double m_nextMagicItems = 0;
    double m_nextStars = 0;
};
