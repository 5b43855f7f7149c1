#pragma once

#include <string>
#include <string_view>

// A baked sound, as audio/index.json lists it.
struct AudioClip {
    std::string file;
    float seconds = 0;
    // Music is decoded as it plays, one piece at a time; effects are held in memory.
    bool streamed = false;

    static const AudioClip* Find(std::string_view name);
};
