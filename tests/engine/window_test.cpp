/*
 * Feeds hand-made SDL events to WindowEvents and checks what a button, the back event and the
 * application state make of them. Send passes an event straight to Handle, the subscribers made in
 * SetUp add a word to m_log for each reaction, and Heard hands that log over and empties it, so an
 * expectation covers only what came since the one before. One test does without the fixture: it
 * writes a window place as text and reads it back.
 */
#include <SDL.h>
#include <gmock/gmock.h>

#include "engine/app/application.h"
#include "engine/app/window_events.h"
#include "engine/render/display.h"
#include "engine/ui/button.h"
#include "engine/ui/input.h"
#include "support/stage_test.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The offscreen display has the canvas's own size, so the button lies around the pixel (540, 460).
class WindowTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        Button& button = *Stage(R"(<canvas><button size="200" pos="0 500"/></canvas>)").GetInChildren<Button>();
        button.enterEvent.Subscribe([this] { m_log.emplace_back("enter"); });
        button.exitEvent.Subscribe([this] { m_log.emplace_back("exit"); });
        button.clickEvent.Subscribe([this] { m_log.emplace_back("click"); });
        Input::backEvent.Subscribe([this] { m_log.emplace_back("back"); });
    }

    void Send(const SDL_Event& event) { m_events.Handle(event); }
    void Hover(Uint32 device = 0) { Send({.motion = {.type = SDL_MOUSEMOTION, .which = device, .x = 540, .y = 460}}); }
    void Mouse(Uint8 state, Uint32 device = 0, Uint8 button = SDL_BUTTON_LEFT) {
        const Uint32 type = state == SDL_PRESSED ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        Send({.button = {.type = type, .which = device, .button = button, .state = state, .x = 540, .y = 460}});
    }
    void Finger(Uint32 type, SDL_FingerID id) {
        // SDL gives finger positions as fractions of the window: on a display of 1080 by 1920, 0.5
        // and 0.24 come to (540, 460.8), the spot the mouse helpers point at.
        Send({.tfinger = {.type = type, .fingerId = id, .x = 0.5f, .y = 0.24f}});
    }
    std::vector<std::string> Heard() { return std::exchange(m_log, {}); }

private:
    WindowEvents m_events{Display::Offscreen()};
    std::vector<std::string> m_log;
};

TEST(WindowPlaceTest, APlaceIsReadBackAsItWasWrittenAndNonsenseIsNoPlace) {
    // The corner may be negative, unlike the size, and the two flags differ so that swapping them
    // in the text would show.
    const Display::Place place{{-40, 80}, {1000, 720}, false, true};
    const std::optional<Display::Place> read = Display::Place::FromText(place.ToText());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->corner, place.corner);
    EXPECT_EQ(read->size, place.size);
    EXPECT_EQ(read->fullScreen, true);
    EXPECT_EQ(read->maximised, false);
    for (const char* text : {"", "10 20 300", "10 20 0 400 0 0", "10 20 -5 400 0 0", "a b c d e f"}) {
        EXPECT_FALSE(Display::Place::FromText(text)) << text;
    }
}

TEST_F(WindowTest, OnlyTheLeftButtonIsAFingerAndLosingFocusLiftsIt) {
    Hover();
    Mouse(SDL_PRESSED, 0, SDL_BUTTON_RIGHT);
    EXPECT_THAT(Heard(), IsEmpty());

    Mouse(SDL_PRESSED);
    Send({.window = {.type = SDL_WINDOWEVENT, .event = SDL_WINDOWEVENT_FOCUS_LOST}});
    // Were the press still held, the release over the button would complete a click. The log must
    // end at the exit that the loss of focus caused.
    Hover();
    Mouse(SDL_RELEASED);
    EXPECT_THAT(Heard(), ElementsAre("enter", "exit"));
    EXPECT_FALSE(Application::paused());
}

// SDL reports the first finger twice, also as a mouse, and further ones only as fingers.
TEST_F(WindowTest, ATouchIsOneTapWhateverOtherFingersDo) {
    Hover(SDL_TOUCH_MOUSEID);
    Mouse(SDL_PRESSED, SDL_TOUCH_MOUSEID);
    Finger(SDL_FINGERDOWN, 1);
    Finger(SDL_FINGERDOWN, 2);
    Finger(SDL_FINGERUP, 2);
    EXPECT_THAT(Heard(), ElementsAre("enter"));

    Mouse(SDL_RELEASED, SDL_TOUCH_MOUSEID);
    Finger(SDL_FINGERUP, 1);
    EXPECT_THAT(Heard(), ElementsAre("click", "exit"));
}

TEST_F(WindowTest, AHeldEscapeGoesBackOnceAndTheSystemPausesAndQuits) {
    // SDL marks the key-down events of a held key with a repeat other than 0, so only the first of
    // these is a fresh press.
    for (const Uint8 repeat : {0, 1, 1})
        Send({.key = {.type = SDL_KEYDOWN, .repeat = repeat, .keysym = {.sym = SDLK_ESCAPE}}});
    EXPECT_THAT(Heard(), ElementsAre("back"));

    Send({SDL_APP_WILLENTERBACKGROUND});
    EXPECT_TRUE(Application::paused());
    Send({SDL_APP_DIDENTERFOREGROUND});
    EXPECT_FALSE(Application::paused());
    Send({SDL_QUIT});
    EXPECT_TRUE(Application::quitRequested());
}

}  // namespace
