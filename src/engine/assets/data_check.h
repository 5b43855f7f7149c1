#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset_name.h"

// Loads all shipped data and follows every name in it. Each kind of data registers its own share.
class DataCheck {
public:
    // `const DataCheck::Step check{[] { ... }};` loads one kind of data. It may throw DataError or call Report.
    struct Step {
        explicit Step(void (*load)());
    };

    // `const DataCheck::Resolver names{AssetKind::Sound, [](const std::string& name) { return ...; }};`
    struct Resolver {
        Resolver(AssetKind kind, bool (*exists)(const std::string& name));
    };

    // Returns the problems found, one line each.
    static std::vector<std::string> Run();

    // These do nothing outside Run.
    static bool running();
    static void Refer(AssetKind kind, std::string_view name, std::string_view place);
    static void Report(std::string problem);

    // Reports a DataError from the function and goes on.
    static void Try(const std::function<void()>& load);
};
