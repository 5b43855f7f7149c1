/*
 * Draws a mastery node from its config and from the level, cap and lock that the model holds at
 * the time of the call. Nothing is remembered between calls, so the owner has to call again after
 * each change.
 */
#include "heroes/mastery/views/mastery_emblem.h"

#include "engine/ui/widgets.h"
#include "heroes/mastery/mastery_model.h"

REGISTER_COMPONENT(MasteryEmblem);

void MasteryEmblem::Bind(Binder& bind) {
    BIND(m_frame, m_icon, m_processText, m_objectMaxLevel, m_objectInfinity, m_frameCommonSprites,
         m_framePromotionSprites);
}

// At its native size; the emblem's layout scales the icon down inside the frame's rim.
void MasteryEmblem::ShowIcon(const MasteryNode& shown) {
    m_icon->SetSprite(shown.GetIcon());
    m_icon->SetNativeSize();
}

void MasteryEmblem::ShowLook(MasteryTab tab, const MasteryNode& shown, bool withIcon) {
    const bool isMaxLevel = MasteryModel::GetCurrentMastery(tab).IsNodeMaxLevel(shown.GetName());
    const bool unlocked = MasteryModel::IsNodeUnlocked(tab, shown.GetName());
    // The flag serves as the index: false picks sprite 0 and true sprite 1, so each list needs two
    // entries.
    m_frame->SetSprite((tab == MasteryTab::Common ? m_frameCommonSprites : m_framePromotionSprites).at(isMaxLevel));
    m_frame->SetGrey(!unlocked);
    if (withIcon) ShowIcon(shown);
    m_icon->SetGrey(!unlocked);
}

void MasteryEmblem::ShowLevel(MasteryTab tab, const MasteryNode& shown) {
    const Mastery& tree = MasteryModel::GetCurrentMastery(tab);
    const int level = MasteryModel::GetMasteryNodeLevel(tab, shown.GetName());
    const bool isMaxLevel = tree.IsNodeMaxLevel(shown.GetName());
    const bool isInfinityLevel = tree.IsNodeInfinityLevel(shown.GetName());
    // A node without cap shows its bare level, such as "7"; another shows level and cap, such as
    // "3/10".
    m_processText->SetText(isInfinityLevel ? std::to_string(level)
                                           : fmt::format("{}/{}", level, shown.GetNodeValues().maxLevel));
    m_objectMaxLevel->SetActive(isMaxLevel);
    m_objectInfinity->SetActive(isInfinityLevel);
}
