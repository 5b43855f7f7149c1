#include <algorithm>

#include "core/game_constant.h"
#include "engine/scene/component.h"
#include "engine/ui/input.h"
#include "engine/ui/widgets.h"
#include "platform/platform.h"
#include "services/sound_manager.h"
#include "ui/popups/pop.h"

// The stand-in store's question: the pack, what it holds and its price, with Buy and Cancel. It covers everything
// and takes all input, the back key included, until the player answers.
class PurchaseScreen : public Component {
public:
    void Bind(Binder& bind) override {
        BIND(m_panel, m_window, m_layout, m_picture, m_packName, m_contentsHeading, m_lines, m_lineSample, m_price);
        BIND_ACTIONS(BuyOnClick, CancelOnClick);
    }

    void OnCreate() override {
        m_lineGap = m_lines->gap().y;
        m_fullSize = m_window->size();
        Platform::Get().purchaseScreen = Guard(&PurchaseScreen::Ask);
    }

private:
    void Ask(const PurchaseRequest& request, std::function<void(bool bought)> onAnswer) {
        // One question at a time: a second one is turned down at once, for taking its place would leave the first
        // without an answer and its purchase waiting for ever.
        if (m_onAnswer) return onAnswer(false);
        m_onAnswer = std::move(onAnswer);

        m_picture->SetSprite(SpriteName(request.picture));
        m_packName->SetText(request.title);
        m_price->SetText(request.price);
        m_lines->node().DestroyChildren();
        for (const PurchaseLine& line : request.contents) {
            Node& row = m_lineSample.Instantiate(m_lines->node());
            row.Find("icon")->Get<Image>()->SetSprite(SpriteName(line.icon));
            row.Find("text")->Get<Label>()->SetText(line.text);
        }
        // A long list takes the place of the picture and of the heading, and its lines close up, so that every
        // line stays inside the well.
        const bool longList = request.contents.size() > LINES_BESIDE_PICTURE;
        m_picture->node().parent()->SetActive(!longList);
        m_contentsHeading->SetActive(!longList);
        m_lines->SetGap({0, longList ? LONG_LIST_GAP : m_lineGap});
        m_lines->Rebuild();

        Input::CaptureBack(Guard(&PurchaseScreen::CancelOnClick));
        m_panel->Show();
        FitWindow();
        Pop::In(*m_panel, *m_window, 0.25f, 0.85f);
    }

    // The window closes up around what it holds, so that a pack of one line is not a tall empty box.
    void FitWindow() {
        m_window->SetSize(m_fullSize);
        UiLayout::Flush();
        const float frame = m_fullSize.y - m_layout->parent()->size().y;
        // Never taller than it was made: a pack of many lines would push the window's edges off the screen.
        m_window->SetSize({m_fullSize.x, std::min(m_fullSize.y, frame + m_layout->size().y)});
        UiLayout::Flush();
    }

    void BuyOnClick() { Answer(true); }
    void CancelOnClick() { Answer(false); }

    void Answer(bool bought) {
        // A second tap before the panel has gone has no answer left to give: calling the one already given would
        // crash.
        if (!m_onAnswer) return;
        // Either answer, the back key's too, clicks as the game's own buttons do.
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        Input::CaptureBack(nullptr);
        m_panel->Hide();
        std::exchange(m_onAnswer, nullptr)(bought);
    }

    static constexpr size_t LINES_BESIDE_PICTURE = 7;
    static constexpr float LONG_LIST_GAP = 0;

    Ref<Node> m_panel;
    Ref<Node> m_window;
    Ref<Node> m_layout;
    Ref<Image> m_picture;
    Ref<Label> m_packName;
    Ref<Node> m_contentsHeading;
    Ref<LayoutGroup> m_lines;
    float m_lineGap = 0;
    Vec2 m_fullSize{0, 0};
    Template m_lineSample;
    Ref<Label> m_price;

    std::function<void(bool)> m_onAnswer;
};

REGISTER_COMPONENT(PurchaseScreen);
