#include <gmock/gmock.h>
#include <malloc.h>

#include "engine/assets/data_files.h"
#include "engine/assets/sprite.h"
#include "engine/render/atlas.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/draw_order.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texel_math.h"
#include "engine/skeleton/skeleton.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "support/allocations.h"
#include "support/stage_test.h"
#include "support/temp_folder.h"

namespace {

using RenderTest = StageTest;

// The colour at a point of the canvas.
uint32_t At(const Pixels& picture, int x, int y) {
    return picture.argb[static_cast<size_t>((picture.height / 2 - y) * picture.width + picture.width / 2 + x)] &
           0xffffff;
}

TEST_F(RenderTest, TheWorldDrawsUnderTheCanvasesAndSortOrderLiftsOutOfClippingUnlessItKeepsIt) {
    Node& stage = Stage(R"(<node name="s">
        <canvas name="popup" order="2"/>
        <canvas name="hud" order="1">
          <node name="list" component="Clip CanvasGroup" size="100 100" alpha="0.5">
            <node name="lifted" component="SortOrder" order="9"/><node name="row"/><node name="off" active="false"/>
            <node name="kept" component="SortOrder" order="9" keeps-clip="true"/>
          </node>
        </canvas>
        <node name="near" component="SortOrder" order="5" by-height="true" pos="0 -10"><node name="bar"/></node>
        <node name="far" component="SortOrder" order="5" by-height="true"/>
        <camera pos="300 0"/>
      </node>)");

    std::string order;
    std::map<std::string, DrawItem> items;
    for (const DrawItem& item : DrawOrder::Collect(stage)) {
        order += item.node->name() + " ";
        items[item.node->name()] = item;
    }
    EXPECT_EQ(order, "s camera far near bar hud list row popup lifted kept ");
    EXPECT_EQ(items["row"].clip, Rect::Around({0, 0}, {100, 100}));
    EXPECT_FALSE(items["lifted"].clip);
    EXPECT_EQ(items["kept"].clip, items["row"].clip);
    EXPECT_EQ(items["lifted"].alpha, 0.5f);
    EXPECT_EQ(items["far"].toCanvas.origin, Vec2(-300, 0));
    EXPECT_EQ(items["row"].toCanvas.origin, Vec2(0, 0));
    EXPECT_EQ(Camera::ScreenToWorld({0, 0}), Vec2(-240, -960));
}

TEST_F(RenderTest, BlendsTonesAndClipsShareOneDrawCall) {
    const Texture redOverBlue(Pixels{1, 2, {0xffff0000, 0xff0000ff}});
    const auto square = [](float x) { return Rect::Around({x, 0}, {100, 100}); };
    const Pixels picture = Display::Offscreen().Capture([&](DrawList& list) {
        list.Fill(Rect::Around({0, 0}, {1080, 200}), {Color::FromHex(0x004000)});
        list.Quad(redOverBlue, square(-400));
        list.Quad(redOverBlue, square(-200), {.additive = true});
        list.Quad(redOverBlue, square(0), {.grey = true});
        list.Quad(redOverBlue, square(200), {.flash = 1});
        list.ClipTo({{400, 30}, {500, 100}});
        list.Quad(redOverBlue, square(400));
    });

    EXPECT_EQ(At(picture, -400, 40), 0xff0000u);
    EXPECT_EQ(At(picture, -400, -40), 0x0000ffu);
    EXPECT_EQ(At(picture, -200, 40), 0xff4000u);
    EXPECT_EQ(At(picture, 0, 40), 0x58556bu);
    EXPECT_EQ(At(picture, 200, 40), 0xffffffu);
    EXPECT_EQ(At(picture, 420, 35), 0xff0000u);
    EXPECT_EQ(At(picture, 380, 40), 0x004000u);
    EXPECT_EQ(At(picture, 420, 20), 0x004000u);
    EXPECT_EQ(Display::Offscreen().drawCalls(), 1);
}

// A wide window shows the canvas in its middle, and the scene runs on, dimmed, into the bars on both sides.
TEST_F(RenderTest, TheBarsOfAWideWindowContinueTheSceneDimmed) {
    Display& display = Display::Offscreen();
    display.SetPictureSize(glm::ivec2(1920, 1080));
    const Pixels picture = display.Capture([](DrawList& list) {
        list.Fill(Rect::Around({0, 0}, {1080, 1920}), {Color::FromHex(0xc04020)});
        list.Fill(Rect::Around({-440, 0}, {200, 1920}), {Color::FromHex(0x20c040)});
    });
    display.SetPictureSize(std::nullopt);

    ASSERT_EQ(picture.width, 1920);
    const auto channels = [&](int x, int y) {
        const uint32_t c = picture.argb[static_cast<size_t>(y * picture.width + x)];
        return glm::ivec3(c >> 16 & 0xff, c >> 8 & 0xff, c & 0xff);
    };
    EXPECT_EQ(channels(960, 540), glm::ivec3(0xc0, 0x40, 0x20));
    // Beside the green left edge the left bar is green, and the right bar takes after the red right edge.
    const glm::ivec3 left = channels(640, 540), right = channels(1400, 540);
    EXPECT_GT(left.g, left.r);
    EXPECT_LT(left.g, 0xc0);
    EXPECT_GT(right.r, right.g);
    EXPECT_LT(right.r, 0xc0);
}

TEST_F(RenderTest, ImagesFillFromASideOrAroundTheClock) {
    Stage(R"(<canvas><image sprite="ui/square" size="200" pos="-300 0" fill="0.25" fill-from="Right"/>
                     <image sprite="ui/square" size="200" fill="0.375" fill-from="Clockwise"/></canvas>)");
    const Pixels picture = Display::Offscreen().Capture(Renderer::DrawScene);
    const auto filled = [&](int x, int y) { return At(picture, x, y) == 0xffffff; };
    EXPECT_TRUE(filled(-240, 0) && !filled(-260, 0));
    EXPECT_TRUE(filled(10, 80) && filled(80, -60));
    EXPECT_FALSE(filled(60, -80) || filled(-10, 80));
}

TEST_F(RenderTest, TilesRepeatAndScrollWithinTheirRectangle) {
    const Texture redOverBlue(Pixels{1, 2, {0xffff0000, 0xff0000ff}});
    const Pixels picture = Display::Offscreen().Capture(
        [&](DrawList& list) { list.Tiled(redOverBlue, {{0, 0}, {100, 200}}, {100, 100}, {0, 3.5f}); });
    EXPECT_EQ(At(picture, 50, 40), 0xff0000u);
    EXPECT_EQ(At(picture, 50, 60), 0x0000ffu);
    EXPECT_EQ(At(picture, 50, 140), 0xff0000u);
    EXPECT_EQ(At(picture, 50, -10), At(picture, -50, 0));
}

// A label or an image that stays as it was is given again as the frame before drew it; any change must show.
TEST_F(RenderTest, ALabelOrImageDrawsAnewWhateverChanges) {
    Node& stage = Stage(R"(<canvas><node name="group">
        <image name="box" sprite="ui/square" size="100" pos="-300 0"/>
        <label name="word" text="I" font-size="200" color="#ffffff" pos="200 0" scale="0"/>
        <sprite name="tile" sprite="ui/square" size="100" pos="0 -300"/>
      </node></canvas>)");
    Image& box = *stage.Find("group/box")->Get<Image>();
    Label& word = *stage.Find("group/word")->Get<Label>();
    const auto frame = [] { return Display::Offscreen().Capture(Renderer::DrawScene); };
    // Ink over the middle of the letter, or the background beside it.
    const auto inked = [](const Pixels& picture) { return At(picture, 200, 0) == 0xffffffu; };

    // Grown from nothing, as a label that pops in.
    frame();
    word.node().SetScale(1);
    EXPECT_TRUE(inked(frame()));
    EXPECT_TRUE(inked(frame()));
    word.SetText("-");
    EXPECT_FALSE(inked(frame()));
    word.SetText("I");
    frame();
    word.SetColor(Color::FromHex(0x00ff00));
    EXPECT_EQ(At(frame(), 200, 0), 0x00ff00u);

    EXPECT_EQ(At(frame(), -300, 0), 0xffffffu);
    box.SetColor(Color::FromHex(0xff0000));
    EXPECT_EQ(At(frame(), -300, 0), 0xff0000u);
    box.SetFill(0.5f);
    EXPECT_NE(At(frame(), -260, 0), 0xff0000u);
    box.SetFill(1);
    box.node().SetSize({300, 100});
    EXPECT_EQ(At(frame(), -420, 0), 0xff0000u);
    SpriteRenderer& tile = *stage.Find("group/tile")->Get<SpriteRenderer>();
    EXPECT_EQ(At(frame(), 0, -300), 0xffffffu);
    tile.SetColor(Color::FromHex(0x0000ff));
    EXPECT_EQ(At(frame(), 0, -300), 0x0000ffu);
    // Moved with its parent, its own rectangle the same.
    stage.Find("group")->SetPosition({0, 500});
    const Pixels moved = frame();
    EXPECT_EQ(At(moved, -300, 500), 0xff0000u);
    EXPECT_NE(At(moved, -300, 0), 0xff0000u);
}

// A text that grows in keeps its glyphs while their size would stay and takes others where it would change, so that
// it ends as a text drawn at its full size from the start.
TEST_F(RenderTest, AGrownTextEndsWithTheGlyphsOfItsSize) {
    constexpr const char* LAYOUT = R"(<canvas><label name="word" text="Reeds" font-size="90" outline="true"
        color="#ffffff" size="600 200"/></canvas>)";
    Node& first = Stage(LAYOUT);
    const Pixels atFull = Display::Offscreen().Capture(Renderer::DrawScene);
    first.DestroyNow();

    Node& word = *Stage(LAYOUT).Find("word");
    Pixels grown;
    // Some steps keep to one size of glyph, others pass to the next.
    for (const float scale : {0.3f, 0.301f, 0.5f, 0.72f, 0.73f, 0.9f, 1.f}) {
        word.SetScale(scale);
        grown = Display::Offscreen().Capture(Renderer::DrawScene);
    }
    int unlike = 0;
    for (size_t i = 0; i < grown.argb.size(); ++i) {
        for (int shift = 0; shift < 24; shift += 8) {
            const int a = static_cast<int>(grown.argb[i] >> shift & 0xff),
                      b = static_cast<int>(atFull.argb[i] >> shift & 0xff);
            unlike += std::abs(a - b) > 2;
        }
    }
    EXPECT_EQ(unlike, 0);
    EXPECT_NE(At(grown, 0, 0), At(grown, 290, 90));
}

// A frame that clears the shared page moves what was placed on it: what is given again must be placed anew.
TEST_F(RenderTest, WhatIsGivenAgainFollowsItsPicturesWhenThePageIsCleared) {
    Stage(R"(<canvas><image sprite="ui/square" size="100" color="#ff0000"/></canvas>)");
    // New pictures in every frame, a few at a time, fill a half of the page again and again.
    constexpr int FRAMES = 30, EACH_FRAME = 4;
    std::vector<Texture> pictures;
    for (int i = 0; i < FRAMES * EACH_FRAME; ++i)
        pictures.emplace_back(Pixels{340, 340, Texels(340 * 340, 0xff0000ffu)});

    for (int frame = 0; frame < FRAMES; ++frame) {
        const Pixels picture = Display::Offscreen().Capture([&](DrawList& list) {
            Renderer::DrawScene(list);
            list.state = {};
            for (int i = 0; i < EACH_FRAME; ++i) {
                list.Quad(pictures[frame * EACH_FRAME + i], Rect::Around({0, -700}, {340, 340}));
            }
        });
        ASSERT_EQ(At(picture, 0, 0), 0xff0000u) << "frame " << frame;
    }
}

TEST_F(RenderTest, MorePicturesThanThePageHoldsAreDrawnAndNotLoadedInEveryFrame) {
    constexpr int COUNT = 90;
    int loads = 0;
    std::vector<Texture> pictures;
    for (uint32_t i = 0; i < COUNT; ++i) {
        pictures.emplace_back(340, 340, [i, &loads] {
            ++loads;
            return Pixels{340, 340, Texels(340 * 340, 0xff000000 | i * 2)};
        });
    }

    for (int frame = 0; frame < 4; ++frame) {
        const Pixels picture = Display::Offscreen().Capture([&](DrawList& list) {
            Vec2 center{0, 0};
            for (const Texture& texture : pictures) list.Quad(texture, Rect::Around(center += Vec2(4, 0), {340, 340}));
        });
        for (int i = 0; i < COUNT; ++i) EXPECT_EQ(At(picture, i * 4 - 164, 0), static_cast<uint32_t>(i * 2));
    }
    EXPECT_LE(loads, 2 * COUNT);
}

// A page of its own that goes must leave what was found on the pages after it, and be loaded anew when wanted again.
TEST_F(RenderTest, APageThatGoesLeavesThePicturesOnTheOthersWhereTheyWere) {
    const auto solid = [](uint32_t colour) { return Texture(Pixels{1200, 1200, Texels(1200 * 1200, colour)}); };
    // Each of the large three has a page of its own, and with the shared page all three pass the budget.
    const Texture small(Pixels{4, 4, Texels(16, 0xff00ff00)});
    const Texture first = solid(0xffff0000), second = solid(0xff0000ff), third = solid(0xffffff00);
    const Texture fourth = solid(0xff00ffff);
    const auto frame = [](std::initializer_list<std::pair<const Texture*, float>> pictures) {
        return Display::Offscreen().Capture([&](DrawList& list) {
            for (const auto& [texture, y] : pictures) list.Quad(*texture, Rect::Around({0, y}, {700, 700}));
        });
    };

    // Far over the budget and then out of sight, so that no page that an earlier test left stays.
    frame({{&first, 600}, {&second, -600}, {&third, 0}, {&fourth, 0}});
    frame({});
    frame({{&small, 0}, {&first, 600}, {&second, -600}});
    // Not drawn here, the first goes at the end of the frame.
    frame({{&second, -600}, {&third, 0}});
    const Pixels picture = frame({{&first, 600}, {&second, -600}, {&third, 0}});
    EXPECT_EQ(At(picture, 0, 800), 0xff0000u);
    EXPECT_EQ(At(picture, 0, -800), 0x0000ffu);
    EXPECT_EQ(At(picture, 0, 0), 0xffff00u);
}

TEST_F(RenderTest, APictureGrowingInIsDecodedOnceForAllItsSizes) {
    int loads = 0;
    const Texture picture(256, 256, [&loads] {
        ++loads;
        Pixels pixels{256, 256, Texels(256 * 256)};
        for (int y = 0; y < 256; ++y) {
            for (int x = 0; x < 256; ++x) pixels.argb[y * 256 + x] = 0xff000000 | (x / 2 % 2 ? 0xff0000 : 0x0000ff);
        }
        return pixels;
    });
    std::vector<Pixels> shots;
    for (const float size : {40.f, 100.f, 300.f}) {
        shots.push_back(Display::Offscreen().Capture(
            [&](DrawList& list) { list.Quad(picture, Rect::Around({0, 0}, {size, size})); }));
    }
    EXPECT_EQ(loads, 1);
    // Stripes two texels wide blur into purple when halved; at full size they stay apart.
    EXPECT_EQ(At(shots[0], 0, 0), 0x800080u);
    EXPECT_NE(At(shots[2], 0, 0), 0x800080u);
}

// Art is baked with its smaller forms, which must be the very ones the game would make of the whole picture.
TEST_F(RenderTest, ABakedPicturesSmallerFormsAreTheWholeOneHalved) {
    // Odd on both sides, so that halving repeats its last row and column.
    const Sprite& baked = *Sprites::Find("figures/companions/hopkin");
    ASSERT_TRUE(baked.texture.HasLevels());
    Pixels form;
    baked.texture.Load(form, 0);
    ASSERT_EQ(form.width % 2 * (form.height % 2), 1);
    const auto premultiplied = [](uint32_t texel) {
        const uint32_t alpha = texel >> 24;
        return (texel >> 16 & 0xff) <= alpha && (texel >> 8 & 0xff) <= alpha && (texel & 0xff) <= alpha;
    };
    EXPECT_TRUE(std::ranges::all_of(form.argb, premultiplied));
    for (int level = 1; level < Atlas::LEVELS; ++level) {
        Pixels halved{TexelMath::Halved(form.width), TexelMath::Halved(form.height), {}};
        halved.argb.resize(static_cast<size_t>(halved.width * halved.height));
        TexelMath::Halve(form.argb.data(), form.width, form.height, halved.argb.data());
        baked.texture.Load(form, level);
        EXPECT_EQ(form.width, halved.width);
        EXPECT_EQ(form.height, halved.height);
        EXPECT_TRUE(form.argb == halved.argb) << "level " << level;
    }
}

// A picture baked with its smaller forms is drawn, in every size and tone, just as one halved while the game runs.
TEST_F(RenderTest, ABakedPictureIsDrawnAsOneMadeWhileTheGameRuns) {
    constexpr int SIDE = 301;
    Pixels straight{SIDE, SIDE, Texels(SIDE * SIDE)};
    for (int y = 0; y < SIDE; ++y) {
        for (int x = 0; x < SIDE; ++x) {
            const auto alpha = static_cast<uint32_t>(x * 7 % 256), shade = static_cast<uint32_t>(y * 5 % 256);
            straight.argb[static_cast<size_t>(y * SIDE + x)] = alpha << 24 | shade << 16 | (255 - shade) << 8 | 0x40;
        }
    }
    const Texture made(straight);
    std::array<int, Atlas::LEVELS> filled{};
    const Texture baked(SIDE, SIDE, [&](Pixels& into, int level) {
        ++filled[static_cast<size_t>(level)];
        into = straight;
        for (uint32_t& texel : into.argb) texel = TexelMath::Premultiplied(texel);
        for (int i = 0; i < level; ++i) {
            Pixels half{TexelMath::Halved(into.width), TexelMath::Halved(into.height), {}};
            half.argb.resize(static_cast<size_t>(half.width * half.height));
            TexelMath::Halve(into.argb.data(), into.width, into.height, half.argb.data());
            into = std::move(half);
        }
    });
    const Paint tones[] = {{}, {.grey = true}, {.flash = 0.6f}};
    for (const float size : {300.f, 150.f, 75.f}) {
        for (const Paint& paint : tones) {
            // A flash draws the picture twice, its white form over its own, and each form is filtered where it lies.
            const int forms = paint.flash > 0 ? 2 : 1;
            const auto shot = [&](const Texture& picture) {
                return Display::Offscreen().Capture(
                    [&](DrawList& list) { list.Quad(picture, Rect::Around({0, 0}, {size, size}), paint); });
            };
            // Placed elsewhere on the page, each form of a picture may be filtered a shade apart.
            const Pixels fromBaked = shot(baked), fromMade = shot(made);
            int apart = 0;
            for (size_t i = 0; i < fromBaked.argb.size(); ++i) {
                for (const int shift : {0, 8, 16}) {
                    const auto channel = [&](const Pixels& shot) {
                        return static_cast<int>(shot.argb[i] >> shift & 0xff);
                    };
                    apart = std::max(apart, std::abs(channel(fromBaked) - channel(fromMade)));
                }
            }
            EXPECT_LE(apart, forms) << size << " grey " << paint.grey << " flash " << paint.flash;
        }
    }
    EXPECT_THAT(filled, testing::Each(testing::Gt(0)));
}

// A large picture goes to its page a band of rows at a time, and comes out as it would whole.
TEST_F(RenderTest, ALargePictureSentInBandsIsTheWholeOne) {
    const Sprite& large = *Sprites::Find("castle/loot-sea");
    ASSERT_TRUE(large.texture.HasBands());
    // Many bands, the last one short.
    ASSERT_GT(large.texture.height(), 4 * TexelMath::RowsPerBand(large.texture.width()));
    ASSERT_NE(large.texture.height() % TexelMath::RowsPerBand(large.texture.width()), 0);
    const Texture whole(large.texture.width(), large.texture.height(),
                        [&](Pixels& into, int level) { large.texture.Load(into, level); });
    // The full size and the first halving, both on pages of their own.
    for (const float scale : {0.9f, 0.45f}) {
        for (const bool grey : {false, true}) {
            const Vec2 size = Vec2(large.texture.width(), large.texture.height()) * scale;
            const auto shot = [&](const Texture& picture) {
                return Display::Offscreen().Capture(
                    [&](DrawList& list) { list.Quad(picture, Rect::Around({0, 0}, size), {.grey = grey}); });
            };
            EXPECT_TRUE(shot(large.texture).argb == shot(whole).argb) << scale << " grey " << grey;
        }
    }
}

// However a picture's file is damaged, reading it whole or a band at a time stops with its name.
TEST_F(RenderTest, ADamagedPictureIsNamedHoweverItIsRead) {
    const std::string index = DataFiles::Read("atlas/index.txt");
    const size_t entry = index.find("sprite castle/loot-sea\npicture ");
    ASSERT_NE(entry, std::string::npos);
    const size_t name = index.find("picture ", entry) + 8;
    const std::string file = index.substr(name, index.find(' ', name) - name);
    const std::string packed = DataFiles::Read("atlas/" + file);
    const auto lengthAt = [&](size_t at) {
        uint32_t length = 0;
        for (size_t byte = 0; byte < 4; ++byte)
            length |= uint32_t{static_cast<unsigned char>(packed[at + byte])} << 8 * byte;
        return length;
    };
    const size_t second = 4 + lengthAt(0);
    ASSERT_LT(second + 4 + lengthAt(second), packed.size());
    std::string endless = packed;
    endless.replace(second, 4, "\xff\xff\xff\x7f");
    std::string shorter = packed;
    shorter.replace(0, 4, std::string("\x01\0\0\0", 4));

    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"cut in its first band", packed.substr(0, second / 2)},
        {"cut after its first band", packed.substr(0, second)},
        {"cut in a band's length", packed.substr(0, second + 2)},
        {"a band longer than the file", endless},
        {"a band that holds less than its rows", shorter},
        {"more after its last band", packed + "more"},
    };
    const Sprite& large = *Sprites::Find("castle/loot-sea");
    const struct Shipped {
        std::filesystem::path root = DataFiles::root();
        ~Shipped() { DataFiles::SetRoot(root); }
    } shipped;
    const TempFolder folder;
    std::filesystem::create_directory(folder / "atlas");
    DataFiles::SetRoot(folder.path());
    const auto damaged =
        testing::ThrowsMessage<DataError>(testing::HasSubstr("atlas/" + file + ": the picture is damaged"));
    for (const auto& [how, bytes] : cases) {
        folder.Write("atlas/" + file, bytes);
        EXPECT_THAT(
            [&] {
                Pixels pixels;
                large.texture.Load(pixels, 0);
            },
            damaged)
            << how;
        EXPECT_THAT(
            [&] {
                Pixels band;
                large.texture.LoadBands(0, band, [](Pixels&, int) {});
            },
            damaged)
            << how;
    }
    folder.Write("atlas/" + file, packed);
    Pixels whole;
    large.texture.Load(whole, 0);
    EXPECT_EQ(whole.width * whole.height, large.texture.width() * large.texture.height());
}

TEST_F(RenderTest, AFiguresPiecesAddUpToItsWholePicture) {
    const Sprite& whole = *Sprites::Find("figures/heroes/tansy");
    const SkeletonData& hero = SkeletonData::Get("hero");
    Puppet puppet(std::array{&hero.skins.at("tansy_weapon"), &hero.skins.at("tansy")});

    const Pixels cut = Display::Offscreen().Capture(
        [&](DrawList& list) { puppet.Draw(list, [](std::string_view) { return Pose{}; }, {}); });
    const Pixels uncut =
        Display::Offscreen().Capture([&](DrawList& list) { list.Quad(whole.texture, whole.bounds()); });

    int different = 0;
    for (int y = -50; y < 400; ++y) {
        for (int x = -200; x < 250; ++x) {
            different += std::abs(static_cast<int>(At(cut, x, y) >> 16) - static_cast<int>(At(uncut, x, y) >> 16)) > 60;
        }
    }
    EXPECT_LT(different, 50);
}

TEST_F(RenderTest, FramesPresentedOffscreenLeaveNothingBehind) {
    const Texture picture(Pixels{64, 64, Texels(64 * 64, 0xff3366ccu)});
    const auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            Display::Offscreen().Present([&](DrawList& list) {
                for (int y = -900; y < 900; y += 30) {
                    for (int x = -500; x < 500; x += 30) list.Quad(picture, Rect::Around({x, y}, {64, 64}));
                }
            });
        }
    };
    const auto heapInUse = [] {
        const auto heap = mallinfo2();
        return static_cast<double>(heap.uordblks + heap.hblkhd) / 1e6;
    };
    frames(5);
    const double before = heapInUse();
    frames(20);
    EXPECT_LT(heapInUse() - before, 2) << "MB";
}

TEST_F(RenderTest, AnIdleFrameAllocatesNothing) {
    Stage(R"(<node>
        <camera/>
        <skeleton skeleton="hero" component="BoxCollider SortOrder" box="50 50" detects="default"/>
        <particles effect="common/sparkles" component="CircleCollider"/>
        <canvas><sprite sprite="ui/panel" size="300 300" component="ClipPlayer Clip" clip="common/bob"/></canvas>
      </node>)");
    const Display::Painter painter = Renderer::DrawScene;
    const auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            Headless::Run(0.25);
            Display::Offscreen().Present(painter);
        }
    };
    frames(20);
    EXPECT_EQ(CountAllocations([&] { frames(8); }), 0);
}

}  // namespace
