// The part of the data check that needs a layout and an animation file side by side.

#include "engine/animation/clip_player.h"
#include "engine/assets/data_check.h"
#include "engine/assets/data_files.h"
#include "engine/scene/layouts.h"
#include "engine/skeleton/skeleton.h"

namespace {

template <typename Player>
void ReportMissingNames(const std::string& layout, std::string_view what) {
    for (const Player* player : Layouts::Prototype(layout).GetAllInChildren<Player>()) {
        for (const std::string& name : player->MissingNames()) {
            DataCheck::Report(
                fmt::format("layouts/{}.xml: {}: there is no {} \"{}\"", layout, player->node().path(), what, name));
        }
    }
}

const DataCheck::Step check{[] {
    for (const std::string& layout : Layouts::names()) {
        try {
            ReportMissingNames<Skeleton>(layout, "skin or animation");
            ReportMissingNames<ClipPlayer>(layout, "node for the clip's track");
        } catch (const DataError&) {
            // A file that cannot be read is reported by its own step.
        }
    }
}};

}  // namespace
