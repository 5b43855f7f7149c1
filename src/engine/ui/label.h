#pragma once

#include <string>
#include <string_view>

#include "engine/localization/localized_text.h"
#include "engine/render/draw_list.h"
#include "engine/text/text_block.h"
#include "engine/ui/alignment.h"
#include "engine/ui/graphic.h"

// Rich text, on a canvas or in the world: either given outright or bound to a key, which it then follows through
// changes of locale and variables. Where the node has no width or height it takes the text's; where it has, the
// text shrinks to fit.
class Label : public Graphic {
public:
    void Bind(Binder& bind) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnResized() override;
    void Draw(DrawList& list) override;

    // With its tags. SetText holds until the key or a variable is next set.
    const std::string& text() const { return m_text; }
    void SetText(std::string_view text);
    std::string plainText() { return block().text().Plain(); }

    const std::string& key() const { return m_entry.key; }
    void SetKey(std::string_view key, const TextVariables& variables = {});
    // The value is a text, a number or a nested LocalizedText.
    template <typename T>
    void SetVariable(std::string name, T value) {
        SetVariables({TextVariable(std::move(name), std::move(value))});
    }
    void SetVariables(const TextVariables& variables);

    // A sprite that stands before whatever the text is, as the coin before a price.
    const SpriteName& icon() const { return m_icon; }
    void SetIcon(std::string_view sprite);
    // Draws the icon and the text's pictures without their colours; the letters keep theirs.
    bool greyPictures() const { return m_greyPictures; }
    void SetGreyPictures(bool grey) { m_greyPictures = grey; }

    float fontSize() const { return m_fontSize; }
    void SetFontSize(float size);
    void SetOutline(bool outline);
    void SetOutlineColor(Color color) { m_outlineColor = color; }
    void SetAlignment(Alignment align);

    // On one line and at full size; and wrapped to the present width.
    float preferredWidth();
    float preferredHeight();

    // The text as it is set in the node's rectangle.
    const TextBlock& block();

private:
    TextStyle Style() const;
    void Follow();
    void Translate();
    void Assign(std::string_view text);
    void Parse();
    void Refit();

    std::string m_text;
    LocalizedText m_entry;
    SpriteName m_icon;
    float m_fontSize = 30;
    FontWeight m_weight = FontWeight::ExtraBold;
    Alignment m_align;
    bool m_outline = false;
    Color m_outlineColor = Color::FromHex(0x21152f);
    bool m_wrap = false;
    float m_lineHeight = 1.2f;
    float m_minScale = 0.55f;
    float m_maxWidth = 0;
    bool m_rich = true;
    Fit m_fit = Fit::Auto;
    bool m_textOverridesKey = false;
    bool m_greyPictures = false;

    // What the last drawing was of, and what it gave.
    struct Drawn {
        uint64_t version = 0;
        Color color, inkColor;
        bool greyPictures = false;
        bool operator==(const Drawn&) const = default;
    };

    TextBlock m_block;
    Drawn m_drawn;
    DrawList::Run m_run;
    Subscription m_following;
    bool m_parsed = false;
    bool m_arranged = false;
};
