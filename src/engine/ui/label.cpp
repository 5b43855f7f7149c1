/*
 * Turns a string, given outright or looked up by key, into a parsed and arranged block of text and
 * draws it. The work is put off behind two flags: m_parsed covers the block's content and
 * m_arranged its setting in the node's rectangle, so setters only clear what they affect and
 * block() catches up. Refit is the eager part: for a created label with a fit it parses and
 * measures at once, because the layout needs the node's size before anything is drawn.
 */
#include "engine/ui/label.h"

#include <limits>

#include "engine/localization/localization.h"

REGISTER_COMPONENT(Label);
REGISTER_TAG("label", Label);

// A layout gives only the key; a clone takes the variables along.
template <>
struct FieldTraits<LocalizedText> {
    static void Read(const FieldSource& in, LocalizedText& entry) {
        entry.key = in.text();
        in.Refer(AssetKind::Text, entry.key);
    }
    static void Copy(const LocalizedText& from, LocalizedText& to) { to = from; }
};

namespace {

constexpr float ENDLESS = std::numeric_limits<float>::infinity();

}  // namespace

void Label::Bind(Binder& bind) {
    Graphic::Bind(bind);
    bind.Field("key", m_entry);
    bind.Field("text", m_text);
    BIND(m_icon, m_fontSize, m_weight, m_align, m_outline, m_outlineColor, m_wrap, m_lineHeight, m_minScale, m_maxWidth,
         m_rich, m_fit, m_textOverridesKey);
}

void Label::OnCreate() {
    m_fit = Resolved(m_fit, node());
    Translate();
    // Called outright, as Translate does nothing for a label without a key, whose node still has
    // to be sized.
    Refit();
}

void Label::OnEnable() {
    Follow();
}

void Label::OnDisable() {
    m_following.End();
}

void Label::OnResized() {
    m_arranged = false;
    // Only here does a new width change the fitted size: the lines break elsewhere, and the height
    // follows.
    if (m_wrap && m_fit == Fit::Height) Refit();
}

void Label::Draw(DrawList& list) {
    if (alpha() <= 0) return;
    // Fetched before the comparison, so that any pending parse and arrangement are done when the
    // version is read.
    const TextBlock& text = block();
    const Drawn drawn{text.version(), color(), m_outlineColor, m_greyPictures};
    if (drawn == m_drawn && list.Repeat(m_run)) return;

    m_drawn = drawn;
    // Animated text changes while its version and colours stay equal, so no run is kept for it.
    if (text.animated()) {
        m_run = {};
        return text.Draw(list, color(), m_outlineColor, m_greyPictures);
    }
    list.Record(m_run);
    text.Draw(list, color(), m_outlineColor, m_greyPictures);
    list.EndRun();
}

void Label::SetText(std::string_view text) {
    m_textOverridesKey = true;
    Assign(text);
}

void Label::SetKey(std::string_view key, const TextVariables& variables) {
    m_entry.key = key;
    // Translate skips an empty key, so the old text has to be cleared here.
    if (key.empty()) Assign("");
    SetVariables(variables);
    Follow();
}

void Label::SetVariables(const TextVariables& variables) {
    for (const TextVariable& variable : variables) m_entry.Set(variable);
    // Must precede Translate, which leaves the text alone while this is set.
    m_textOverridesKey = false;
    Translate();
}

void Label::SetIcon(std::string_view sprite) {
    if (m_icon == sprite) return;
    m_icon.assign(sprite);
    m_parsed = false;
    Refit();
}

void Label::SetFontSize(float size) {
    m_fontSize = size;
    m_parsed = false;
    Refit();
}

void Label::SetOutline(bool outline) {
    m_outline = outline;
    Refit();
}

void Label::SetAlignment(Alignment align) {
    m_align = align;
    m_arranged = false;
}

float Label::preferredWidth() {
    Parse();
    return m_block.Measure(Style(), ENDLESS).x;
}

float Label::preferredHeight() {
    Parse();
    return m_block.Measure(Style(), node().size().x).y;
}

const TextBlock& Label::block() {
    Parse();
    if (!std::exchange(m_arranged, true)) m_block.Arrange(Style(), node().rect());
    return m_block;
}

TextStyle Label::Style() const {
    return {m_weight, m_fontSize, m_fontSize * m_minScale, m_lineHeight, m_outline, m_wrap, m_align.point};
}

void Label::Follow() {
    // Stays: with no entry there is nothing to follow, and a hidden label subscribes when shown; subscribed now, it
    // would go on translating while hidden, as its disabling has passed already.
    if (m_entry.key.empty() || !activeAndEnabled()) return;
    if (m_following.ended()) m_following = Localization::changedEvent.Subscribe(Guard(&Label::Translate));
    // Also catches up on a locale that changed while the label was disabled and not subscribed.
    Translate();
}

void Label::Translate() {
    if (!m_entry.key.empty() && !m_textOverridesKey) Assign(m_entry.Get());
}

void Label::Assign(std::string_view text) {
    // Stays: the same text, set by every variable and language refresh, would only be parsed and measured again.
    if (m_text == text) return;
    m_text = text;
    m_parsed = false;
    Refit();
}

void Label::Parse() {
    if (std::exchange(m_parsed, true)) return;
    RichText text = m_rich ? RichText::Parse(m_text, m_fontSize) : RichText::Literal(m_text);
    // The icon becomes part of the block's content, which is why SetIcon has to clear m_parsed.
    if (const Sprite* icon = m_icon.empty() ? nullptr : InlinePicture::Find(m_icon)) text.PrependIcon(*icon);
    m_block.SetText(std::move(text));
}

void Label::Refit() {
    m_arranged = false;
    // Before creation m_fit may still be unresolved; OnCreate resolves it and then calls this
    // again.
    if (!created() || m_fit == Fit::None) return;

    Parse();
    const float limit = m_maxWidth > 0 ? m_maxWidth : ENDLESS;
    Vec2 size = m_block.Measure(Style(), Fits(m_fit, 0) ? limit : node().size().x);
    // A text 260 wide with m_maxWidth 200 gives a width of 200.
    size.x = std::min(size.x, limit);
    ApplyFit(m_fit, node(), size);
}
