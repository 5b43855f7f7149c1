#include "drive/gallery.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <optional>
#include <set>

#include "bench/bench_game.h"
#include "bench/screen_tour.h"
#include "drive/contact_sheets.h"
#include "drive/faults/sightings.h"
#include "drive/screen.h"
#include "engine/app/headless.h"
#include "engine/localization/localization.h"
#include "engine/scene/layouts.h"
#include "engine/scene/scene.h"
#include "engine/ui/look_only.h"
#include "engine/ui/widgets.h"

namespace {

constexpr double SETTLING_SECONDS = 0.3;
constexpr double SCREEN_SETTLING_SECONDS = 1;
// Screens still coming in after the usual settle: what shows once they are whole and, for some, what goes by then.
// The enhance-all result adds a cell every tenth of a second and only then shows the totals and its close button, so
// with the late game's many weapons it is still filling; the promoted hero rises first, and its news follow. The
// king's result folds its chest away after its last reward, and the secret room's chests go once they have opened.
struct SlowScreen {
    std::string_view shown;
    std::string_view gone = {};
};
const std::map<std::string_view, SlowScreen, std::less<>> SLOW_SCREENS{
    {"weapons, enhance all", {"overlays/button-close"}},
    {"hero promoted", {"promoted/news/bonus"}},
    {"king result", {"dwarven-king-win/close", "dwarven-king-win/decor/chest"}},
    {"secret room result", {"secret-undead-room-win/close", "chest-display/normal/chest"}},
};
constexpr double SLOW_SCREEN_PATIENCE = 20;

void Picture(const std::string& layout, const std::filesystem::path& file) {
    Scene::Clear();
    Node& stage = Scene::root().CreateChild("stage", false);
    stage.Add<Canvas>();
    Node& backdrop = Scene::root().CreateChild("backdrop");
    backdrop.Add<Canvas>().order = INT32_MIN;
    backdrop.Add<Image>().SetSprite("ui/panel-ground");

    Node& root = Layouts::Instantiate(layout, stage);
    StripBehaviour(root);
    root.Show();
    if (Node* panel = root.Find("panel")) panel->Show();
    stage.Show();

    Headless::Run(SETTLING_SECONDS);
    Headless::Screenshot(file);
}

struct ScreenPicture {
    std::string screen;
    std::string file;  // Under the folder of its locale.
};

std::string FileName(size_t index, std::string_view screen) {
    std::string name;
    for (const char letter : screen) {
        if (std::isalnum(static_cast<unsigned char>(letter))) {
            name += static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
        } else if (!name.empty() && name.back() != '-') {
            name += '-';
        }
    }
    if (name.ends_with('-')) name.pop_back();
    return fmt::format("{:03}-{}.png", index, name);
}

// The main screen, then every screen of the tour on the late game's save, then those that only a game made for them
// shows, as a player sees them in this locale.
std::vector<ScreenPicture> PictureScreens(const std::filesystem::path& folder, std::string_view locale,
                                          std::string_view filter, Sightings* sightings, bool& complete) {
    std::filesystem::create_directories(folder);
    std::vector<ScreenPicture> pictures;
    try {
        const auto picture = [&](BenchGame& game, std::string_view screen) {
            const size_t index = pictures.size();
            pictures.push_back({std::string(screen), FileName(index, screen)});
            if (sightings) sightings->LookAtScreen();
            if (screen.find(filter) == std::string_view::npos) return;
            if (const auto slow = SLOW_SCREENS.find(screen); slow != SLOW_SCREENS.end()) {
                const auto shown = [](std::string_view target) {
                    return std::ranges::any_of(Screen::Find(target), &Widget::visible);
                };
                const SlowScreen& whole = slow->second;
                const auto finished = [&] { return shown(whole.shown) && (whole.gone.empty() || !shown(whole.gone)); };
                if (!game.WaitUntil(finished, SLOW_SCREEN_PATIENCE))
                    throw DriveError(fmt::format("{} did not finish", screen));
            }
            // Past the popups' opening tweens, which the tour does not wait for.
            game.Wait(SCREEN_SETTLING_SECONDS);
            const std::filesystem::path file = folder / pictures.back().file;
            Headless::Screenshot(file);
            fmt::print("{}\n", file.string());
        };
        {
            BenchGame game(BenchGame::Setting::LateGame, std::string(locale));
            game.Enter();
            picture(game, "main screen");
            TourScreens(game, [&](std::string_view screen, double) { picture(game, screen); });
        }
        TourRareScreens(
            locale, [&](BenchGame& game, std::string_view screen, std::optional<double>) { picture(game, screen); });
    } catch (const std::exception& error) {
        fmt::print(stderr, "screens in {}: {}\n", locale, error.what());
        complete = false;
    }
    return pictures;
}

// A page that sets each screen's pictures side by side, one column a locale.
void WriteScreenIndex(const std::filesystem::path& folder, const std::vector<std::string>& locales,
                      const std::vector<std::vector<ScreenPicture>>& pictures, std::string_view filter) {
    std::ofstream page(folder / "index.html");
    page << "<!doctype html>\n<meta charset=\"utf-8\">\n<title>Marrowfen screens</title>\n"
            "<style>body{background:#1e2c46;color:#f8ebcb;font-family:sans-serif}td{vertical-align:top;"
            "padding:8px}img{width:270px;border:2px solid #21152f}</style>\n<table>\n<tr><th>Screen</th>";
    for (const std::string& locale : locales) page << "<th>" << locale << "</th>";
    page << "</tr>\n";
    size_t rows = 0;
    for (const std::vector<ScreenPicture>& list : pictures) rows = std::max(rows, list.size());
    for (size_t row = 0; row < rows; ++row) {
        std::string screen;
        for (const std::vector<ScreenPicture>& list : pictures) {
            if (row < list.size()) screen = list[row].screen;
        }
        if (screen.find(filter) == std::string::npos) continue;
        page << "<tr><td>" << screen << "</td>";
        for (size_t i = 0; i < locales.size(); ++i) {
            page << "<td>";
            if (row < pictures[i].size()) {
                const std::string path = locales[i] + "/" + pictures[i][row].file;
                page << "<a href=\"" << path << "\"><img src=\"" << path << "\" alt=\"" << screen << "\"></a>";
            } else {
                page << "not reached";
            }
            page << "</td>";
        }
        page << "</tr>\n";
    }
    page << "</table>\n";
}

bool WriteScreens(const std::filesystem::path& folder, std::string_view filter, Sightings* sightings) {
    std::vector<std::string_view> names = TourScreenNames();
    std::ranges::copy(RareScreenNames(), std::back_inserter(names));
    names.emplace_back("main screen");
    if (!sightings &&
        std::ranges::none_of(names, [&](std::string_view name) { return name.find(filter) != std::string_view::npos; }))
        return true;
    bool complete = true;
    std::vector<std::string> locales;
    std::vector<std::vector<ScreenPicture>> pictures;
    const int chosen = Localization::locale();
    for (const Localization::Locale& locale : Localization::locales()) {
        locales.emplace_back(locale.code);
        pictures.push_back(PictureScreens(folder / locale.code, locale.code, filter, sightings, complete));
    }
    Localization::SetLocale(chosen);
    WriteScreenIndex(folder, locales, pictures, filter);
    return complete;
}

// Layouts with something to press that neither the tour nor the screens on games made for them show, and why. A part
// of a screen is seen whenever its screen is toured with it shown.
const std::map<std::string_view, std::string_view, std::less<>> NOT_TOURED{
    // Screens the tour cannot open.
    {"debug/cheat", "the developers' panel, which a player never sees"},
};

// Which screens of the game the tour never showed beyond those written down, and which written down it showed.
bool ListUnseen(const Sightings& sightings) {
    std::vector<std::string> unseen = sightings.ScreensNeverSeen();
    const std::set<std::string, std::less<>> never(unseen.begin(), unseen.end());
    std::erase_if(unseen, [](const std::string& layout) { return NOT_TOURED.contains(layout); });
    std::vector<std::string_view> seen;
    for (const auto& [layout, reason] : NOT_TOURED) {
        if (!never.contains(layout)) seen.push_back(layout);
    }
    if (!unseen.empty()) fmt::print("screens the tour never shows ({}): {}\n", unseen.size(), fmt::join(unseen, " "));
    if (!seen.empty()) fmt::print("written down as not toured, yet seen ({}): {}\n", seen.size(), fmt::join(seen, " "));
    return unseen.empty() && seen.empty();
}

}  // namespace

bool WriteGallery(const std::filesystem::path& folder, std::string_view filter, bool listUnseen) {
    std::filesystem::create_directories(folder);
    std::optional<Sightings> sightings;
    if (listUnseen) sightings.emplace();
    bool complete = true;
    for (const std::string& layout : Layouts::names()) {
        if (layout.find(filter) == std::string::npos) continue;
        const std::filesystem::path file = folder / (ReplaceAll(layout, "/", "-") + ".png");
        try {
            Picture(layout, file);
            fmt::print("{}\n", file.string());
        } catch (const std::exception& error) {
            fmt::print(stderr, "{}: {}\n", layout, error.what());
            complete = false;
        }
    }
    Scene::Clear();
    WriteContactSheets(folder, filter);
    complete = WriteScreens(folder / "screens", filter, sightings ? &*sightings : nullptr) && complete;
    return sightings ? ListUnseen(*sightings) && complete : complete;
}
