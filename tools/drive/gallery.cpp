#include "drive/gallery.h"

#include <fmt/format.h>

#include "drive/contact_sheets.h"
#include "engine/app/headless.h"
#include "engine/scene/layouts.h"
#include "engine/scene/scene.h"
#include "engine/ui/widgets.h"

namespace {

constexpr double SETTLING_SECONDS = 0.3;

template <typename... Kinds>
bool IsOneOf(const Component* component) {
    return (dynamic_cast<const Kinds*>(component) || ...);
}

// The game's components expect a running game around them, and would hide most panels.
void StripBehaviour(Node& root) {
    for (Component* component : root.GetAllInChildren<Component>()) {
        const bool shapesTheLook =
            IsOneOf<Drawable, Control, ScrollView, LayoutGroup, LayoutItem, Canvas, SortOrder, CanvasGroup, Clip>(
                component);
        if (!shapesTheLook) component->Remove();
    }
}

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

}  // namespace

bool WriteGallery(const std::filesystem::path& folder, std::string_view filter) {
    std::filesystem::create_directories(folder);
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
    return complete;
}
