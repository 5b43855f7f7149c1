/*
 * Turns layout names into node trees: the expander resolves the XML, LayoutBuilder makes nodes of
 * it, and Prototype keeps the result until its name is defined again. The data check builds
 * standalone layouts without keeping them.
 */
#include "engine/scene/layouts.h"

#include <map>

#include "engine/assets/data_check.h"
#include "engine/assets/data_files.h"
#include "engine/scene/component.h"
#include "engine/scene/layout_builder.h"
#include "engine/scene/layout_expander.h"

namespace {

LayoutExpander expander;
std::map<std::string, std::shared_ptr<Node>, std::less<>> prototypes;

std::shared_ptr<Node> Build(std::string_view name) {
    LayoutElement root = expander.Expand(name);
    return LayoutBuilder::Build(root);
}

// The prefix is tested first, so style sheets are ruled out without being parsed here.
bool StandsAlone(const std::string& name) {
    return !name.starts_with("styles/") && expander.Source(name).Value("piece") != "true";
}

const DataCheck::Resolver resolver{AssetKind::Layout, [](const std::string& name) { return Layouts::Exists(name); }};

const DataCheck::Step check{[] {
    for (const std::string& name : DataFiles::List("layouts", ".xml")) {
        // A layout that does not build would stop its screen the first time it opened, and only then.
        DataCheck::Try([&] {
            if (StandsAlone(name)) Build(name);
        });
    }
}};

}  // namespace

bool Layouts::Exists(std::string_view name) {
    return expander.Exists(name);
}

std::vector<std::string> Layouts::names() {
    std::vector<std::string> all = DataFiles::List("layouts", ".xml");
    std::erase_if(all, std::not_fn(StandsAlone));
    return all;
}

// Stored only after Build returns, so a layout that throws is tried again on the next call.
const Node& Layouts::Prototype(std::string_view name) {
    auto entry = prototypes.find(name);
    if (entry == prototypes.end()) entry = prototypes.emplace(name, Build(name)).first;
    return *entry->second;
}

// The prototype goes once the new text has parsed; a DataError leaves it in place.
void Layouts::Define(std::string_view name, std::string_view xml) {
    expander.Define(name, xml);
    prototypes.erase(std::string(name));
}
