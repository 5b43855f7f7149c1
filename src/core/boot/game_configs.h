#pragma once

#include <functional>
#include <vector>

// Every configuration of the game, read and checked, on its way to the feature that owns it.
// Kept apart from the boot loader that drives it so that the data check reads the very tables a start reads.
class GameConfigs {
public:
    // Touches neither the save nor any feature. Throws a DataError that names the first configuration that fails.
    static GameConfigs Load();

    // Puts the configurations that many features read into ConfigLoader.
    void StoreShared() const;
    // Gives the others to their features, which read the save as they receive them: so only after the cloud sync.
    void HandOver() const;

private:
    std::vector<std::function<void()>> m_shared;
    std::vector<std::function<void()>> m_handOvers;
};
