#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/saved.h"
#include "quests/tutorial/tutorial_config.h"

struct TutorialConstant {
    static constexpr const char* DATA_KEY_TUTORIAL_DATA = "tutorial-datas";
    static constexpr const char* DATA_KEY_SUB_TUTORIAL_DATA = "sub-tutorial-datas";
};

// Which tutorials the player has been through, and which is due now. It knows nothing of screens.
class TutorialModel {
public:
    // First: the key action has been done once. Second: completed. No write ever clears one.
    using Flags = std::pair<bool, bool>;
    using FlagsByKey = OrderedMap<std::string, Flags>;

    // How the two tables are written: "a24,1,0;b30,1,1".
    struct Codec {
        static std::string ToString(const FlagsByKey& flags) { return Dictionary2TupleToString(flags); }
        template <class>
        static FlagsByKey FromString(std::string_view text) {
            return StringToDictionary2Tuple(text);
        }
    };

    static inline const TutorialConfig* config = nullptr;
    // Each table is its own cache (`m_tutorials`, `m_subTutorials`), filled on first use.
    static inline Saved<FlagsByKey, Codec> tutorials{TutorialConstant::DATA_KEY_TUTORIAL_DATA};
    static inline Saved<FlagsByKey, Codec> subTutorials{TutorialConstant::DATA_KEY_SUB_TUTORIAL_DATA};
    // A guided step holds the screen: the back key, the ad-free expiry and popups that open by themselves wait.
    static inline bool hasTutorial = false;

    static void Init(const TutorialConfig& config) { TutorialModel::config = &config; }

    // Reading skips what it cannot understand, and of two entries for one key keeps the first.
    static FlagsByKey StringToDictionary2Tuple(std::string_view text);
    static std::string Dictionary2TupleToString(const FlagsByKey& flags);

    static Flags GetStatsTutorial(const std::string& keyTutorialId) { return tutorials().Get(keyTutorialId); }
    static void UpdateTutorialCompleted(const std::string& keyTutorialId, Flags flags);
    static Flags GetStatsSubTutorial(const std::string& tutorialId, int questId);
    static void UpdateSubTutorialCompleted(const std::string& tutorialId, int questId, Flags flags);

    // The first entry that is due, or null.
    static const TutorialData* GetCurrentTutorial();
    static const TutorialData* GetCurrentTutorialIgnoreCompleteQuest();
    static const TutorialType* GetTutorialType(const std::string& tutorialId);
    // The undone follow-ups of the first completed entry that still has some.
    static std::vector<const SubTutorialData*> GetAllCurrentSubTutorials();
    static bool IsTutorialCompleted(const std::string& tutorialID, int questID);
};
