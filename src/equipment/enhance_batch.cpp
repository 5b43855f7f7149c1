#include "equipment/enhance_batch.h"

#include "core/game_controller.h"
#include "services/sound_manager.h"

void EnhanceBatch::Merge(const EquippableItem& item) {
    const auto [enhance, fuse] = item.Merge();
    if (enhance) enhanceResults.push_back(*enhance);
    if (fuse) {
        fuseDatas.push_back({.item = &item});
        fuseResults.push_back(*fuse);
    }
}

void EnhanceBatch::Announce(const SoundName& enhanceSound) const {
    if (!fuseDatas.empty()) {
        GameController::ShowFuseEquippableItem(fuseDatas, fuseResults, enhanceResults);
        for (const FuseResult& result : fuseResults) GameController::MergeEquippableItem(result.item->itemID);
    } else if (!enhanceResults.empty()) {
        SoundManager::PlaySound(enhanceSound);
        GameController::ShowEnhanceResult(enhanceResults);
        GameController::UpdateEquippableItemNotification(enhanceResults.front().item);
    }
}
