#include "relics/bookings.h"

#include "core/main_model.h"

void RebuildStatSource(StatsSource source, const std::function<void()>& book) {
    for (auto& [stat, percent] : MainModel::allBonusStats(source)) percent = 0;
    book();
    // Saved even when nothing was booked again, else the emptied source would load its old values at the next start.
    MainModel::SaveBonusStats(source);
    for (PlayerStats stat : ValuesOf<PlayerStats>()) MainModel::UpdateTotalStats(stat);
}
