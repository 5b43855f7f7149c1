#pragma once

#include "core/boot/table_references.h"

// What the tutorial table needs of the unlock table, the quest chain and the screens, so that no tutorial falls due
// with its screen still locked, without the resource it spends, or with a veil over a button the player cannot reach.
// It runs at every start and in the data check, with the other checks between tables.
class TutorialFit {
public:
    // Throws DataError naming the file and the place of the entry or rule that does not fit.
    static void Check(const TableReferences::Loader& load);
};
