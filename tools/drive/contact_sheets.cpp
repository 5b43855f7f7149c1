/*
 * Collects drawing jobs first and renders them afterwards as grids of captioned cells.
 * WriteContactSheets() picks assets by name and has SpriteCell(), AddSkeleton() and AddEffect()
 * make the cells; WriteSheets() lays them out and DrawCell() runs their draw functions. Those
 * functions hold references and pointers into the asset data, so the assets must stay loaded until
 * the last sheet is saved. Skeletons and effects count on sheets of MOMENTS columns, which gives
 * each animation or effect a row of its own.
 */
#include "drive/contact_sheets.h"

#include "engine/assets/asset_cache.h"
#include "engine/assets/sprite.h"
#include "engine/particles/effect_data.h"
#include "engine/render/display.h"
#include "engine/skeleton/puppet.h"
#include "engine/text/text_block.h"

namespace {

constexpr int MOMENTS = 5;
constexpr float CAPTION_HEIGHT = 40;

struct Cell {
    std::string caption;
    // Called while a sheet is being drawn, with the part of the box that the caption leaves free.
    // It may change the list's state freely, since DrawCell() resets that for each cell.
    std::function<void(DrawList&, const Rect& area)> draw;
};

void DrawCell(DrawList& list, const Cell& cell, const Rect& box) {
    // Drops the transform and clip that the cell before may have left behind.
    list.state = {};
    list.ClipTo(box);
    list.Fill({box.min + 2.0f, box.max - 2.0f}, {Color::FromHex(0x2c5a84)});

    TextBlock caption;
    caption.SetText(RichText::Parse(cell.caption));
    caption.Arrange({.weight = FontWeight::Bold, .size = 20, .minSize = 12, .lineHeight = 1, .wrap = true},
                    {box.min + 4.0f, {box.max.x - 4, box.min.y + CAPTION_HEIGHT}});
    // Drawn before the cell's own content, which may set a transform that would move the caption
    // too.
    caption.Draw(list, {}, {});
    cell.draw(list, {box.min + Vec2(8, CAPTION_HEIGHT), box.max - 8.0f});
}

void WriteSheets(const std::filesystem::path& folder, std::string_view name, const std::vector<Cell>& cells,
                 size_t columns, size_t rows) {
    const Vec2 size = Vec2(SCREEN_WIDTH, SCREEN_HEIGHT) / Vec2(columns, rows);
    // The origin is the middle of the screen. With five columns the centers run from -0.4 to 0.4
    // of the width in steps of 0.2, and rows go towards lower y.
    const Vec2 firstCenter = (Vec2(SCREEN_WIDTH, SCREEN_HEIGHT) - size) * Vec2(-0.5f, 0.5f);
    const size_t perSheet = columns * rows;
    // Sheets are numbered from 1: at 70 cells a sheet, cell 70 opens the second. No cells, no
    // file.
    for (size_t first = 0; first < cells.size(); first += perSheet) {
        Display::Offscreen().SavePng(
            folder / fmt::format("{}-{}.png", name, first / perSheet + 1), [&](DrawList& list) {
                for (size_t i = 0; i < perSheet && first + i < cells.size(); ++i) {
                    const Vec2 center = firstCenter + Vec2(i % columns, i / columns) * Vec2(size.x, -size.y);
                    DrawCell(list, cells[first + i], Rect::Around(center, size));
                }
            });
    }
}

Cell SpriteCell(const Sprite& sprite) {
    return {sprite.name, [&sprite](DrawList& list, const Rect& area) {
                // Shrinks to fit but never enlarges: a sprite of 200 by 50 in an area of 100 by
                // 100 is drawn at half size.
                const float scale = std::min({1.0f, area.width() / sprite.size.x, area.height() / sprite.size.y});
                list.Quad(sprite.texture, Rect::Around(area.center(), sprite.size * scale));
            }};
}

Cell FigureCell(std::string caption, std::vector<const SkeletonData::Skin*> skins, Puppet::Poser poser) {
    // Copies the skins' pointers and the poser, as the cell is drawn long after this returns.
    return {std::move(caption), [=](DrawList& list, const Rect& area) {
                Puppet puppet(skins);
                list.state.transform = puppet.FitInto(Rect::Around(area.center(), area.size() * 0.85f));
                puppet.Draw(list, poser, {});
            }};
}

// A row for each animation, then the skins that are not worn in those.
void AddSkeleton(std::vector<Cell>& cells, const std::string& name) {
    const SkeletonData& data = SkeletonData::Get(name);
    if (data.skins.empty()) return;
    std::vector<const SkeletonData::Skin*> worn;
    for (const std::string& skin : data.defaultSkins) worn.push_back(&data.skins.at(skin));

    for (const auto& entry : data.animations) {
        const SkeletonData::Animation& animation = entry.second;
        for (int i = 0; i < MOMENTS; ++i) {
            // Stops short of the end: an animation of 2 s is shown at 0.38, 0.76, 1.14, 1.52 and
            // 1.90 s.
            const float time = animation.timing.duration * static_cast<float>(i + 1) / MOMENTS * 0.95f;
            cells.push_back(
                FigureCell(fmt::format("{} {} {:.2f}", name, entry.first, time), worn,
                           [&animation, time](std::string_view bone) { return animation.PoseOf(bone, time); }));
        }
    }
    for (const auto& [skinName, skin] : data.skins) {
        // Compares addresses, which works because both sides point at the elements of data.skins.
        if (std::ranges::count(worn, &skin) > 0) continue;
        cells.push_back(FigureCell(name + " " + skinName, {&skin}, [](std::string_view) { return Pose{}; }));
    }
    while (cells.size() % MOMENTS != 0) cells.push_back({"", [](DrawList&, const Rect&) {}});
}

// One pass of the effect, at half size.
void AddEffect(std::vector<Cell>& cells, const std::string& name) {
    const EffectData& data = EffectData::Get(name);
    float length = data.duration;
    // Particles born late may outlive the effect's own duration, so the pass lasts until the
    // latest of these ends.
    for (const Emitter& emitter : data.emitters) length = std::max(length, emitter.delay + emitter.life.high);

    for (int i = 0; i < MOMENTS; ++i) {
        // An effect of 3 s is shown at 0.25, 0.75, 1.25, 1.75 and 2.25 s.
        const float time = length * (static_cast<float>(i) + 0.5f) / (MOMENTS + 1);
        cells.push_back({fmt::format("{} {:.2f}", name, time), [&data, time](DrawList& list, const Rect& area) {
                             list.state.transform = Affine::From(area.center(), 0, Vec2(0.5f));
                             uint64_t seed = 0;
                             for (const Emitter& emitter : data.emitters) {
                                 for (int n = 0; const auto birth = emitter.BirthTime(n, data.duration); ++n) {
                                     // Counted for particles not yet born as well, so that a
                                     // particle keeps the same seed in all five cells.
                                     ++seed;
                                     if (*birth <= time) emitter.DrawParticle(list, seed, time - *birth, 0, {});
                                 }
                             }
                         }});
    }
}

}  // namespace

void WriteContactSheets(const std::filesystem::path& folder, std::string_view filter) {
    // Matches the name of the sprite, skeleton or effect, not of an animation or skin. An empty
    // filter matches every name.
    const auto wanted = [filter](const std::string& name) { return name.find(filter) != std::string::npos; };
    std::vector<Cell> sprites, skeletons, effects;
    for (const Sprite* sprite : Sprites::All()) {
        if (wanted(sprite->name)) sprites.push_back(SpriteCell(*sprite));
    }
    for (const std::string& name : AssetCache<SkeletonData>::Names()) {
        if (wanted(name)) AddSkeleton(skeletons, name);
    }
    for (const std::string& name : AssetCache<EffectData>::Names()) {
        if (wanted(name)) AddEffect(effects, name);
    }
    WriteSheets(folder, "sprites", sprites, 7, 10);
    WriteSheets(folder, "skeletons", skeletons, MOMENTS, 8);
    WriteSheets(folder, "effects", effects, MOMENTS, 8);
}
