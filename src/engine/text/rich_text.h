#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/geometry.h"

struct Sprite;

// A picture that stands in a line of text: one sprite, or frames that loop.
struct InlinePicture {
    std::vector<const Sprite*> frames;
    float framesPerSecond = 0;
    float scale = 1;

    // Any sprite by its own name, or by a short one from data/config/text_sprites.json.
    static const Sprite* Find(std::string_view name);
};

// A text with its tags taken out and applied:
//   <color=#rrggbb> or <color=red>, <size=40> or <size=80%>, <link=id>, each up to its closing tag or the end;
//   <sprite name="x">; <sprite name="x" anim="0,9,20"> for the sprites x-0 to x-9 at twenty a second; <br>.
// Anything else in angle brackets is ordinary text.
struct RichText {
    struct Symbol {
        char32_t character = 0;
        int picture = -1;  // In `pictures`, when this is no character.
        int link = -1;     // In `links`.
        std::optional<Color> color;
        float scale = 1;  // Of the font size.
    };

    static RichText Parse(std::string_view text, float fontSize = 1);
    static RichText Literal(std::string_view text);

    // Puts a sprite, a little larger than one in the text, before it.
    void PrependIcon(const Sprite& sprite);

    // The characters alone.
    std::string Plain() const;

    std::vector<Symbol> symbols;
    std::vector<InlinePicture> pictures;
    std::vector<std::string> links;
};
