#pragma once

#include "engine/assets/sprite.h"
#include "engine/scene/binder.h"

// Lets a component bind a `const Sprite*` to a sprite's name.
template <>
struct FieldTraits<const Sprite*> {
    static void Read(const FieldSource& in, const Sprite*& sprite) {
        sprite = Sprites::Find(in.text());
        // A misspelt name would leave the field without a sprite, and its picture drawn empty without a word.
        if (!sprite && !in.text().empty()) in.Fail("is not a sprite");
    }
    static void Copy(const Sprite* from, const Sprite*& to) { to = from; }
};
