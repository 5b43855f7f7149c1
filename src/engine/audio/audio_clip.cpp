/*
 * Reads audio/index.json into a map from sound name to AudioClip on the first lookup and keeps it
 * for the rest of the run, so the pointers handed out stay valid and can stand for a clip's
 * identity.
 */
#include "engine/audio/audio_clip.h"

#include <map>

#include "engine/assets/data_check.h"
#include "engine/assets/data_node.h"

namespace {

using Index = std::map<std::string, AudioClip, std::less<>>;

Index LoadIndex() {
    Index index;
    for (const auto& [name, entry] : DataNode::Load("audio/index.json").members()) {
        AudioClip& clip = index[name];
        clip.file = "audio/" + entry["file"].As<std::string>();
        clip.streamed = clip.file.ends_with(".flac");
        entry.Field("seconds", clip.seconds);
    }
    return index;
}

const DataCheck::Resolver names{AssetKind::Sound,
                                [](const std::string& name) { return AudioClip::Find(name) != nullptr; }};

// Loads an index of its own, since Find looks up single names and offers no way to walk them all.
const DataCheck::Step check{[] {
    for (const auto& [name, clip] : LoadIndex()) {
        if (!DataFiles::Exists(clip.file)) DataCheck::Report(clip.file + ": the baked sound is missing");
    }
}};

}  // namespace

const AudioClip* AudioClip::Find(std::string_view name) {
    static const Index index = LoadIndex();
    const auto found = index.find(name);
    return found == index.end() ? nullptr : &found->second;
}
