#include "modes/legion/legion_option_ui_item.h"

#include <fmt/format.h>

#include "engine/ui/widgets.h"
#include "equipment/rings/ring_config.h"
#include "equipment/rings/ring_model.h"
#include "modes/core/mode_controller.h"
#include "modes/legion/legion_options.h"
#include "services/sound_manager.h"

REGISTER_COMPONENT(LegionOptionUIItem);

namespace {

std::string Hex(Color color) {
    const auto byte = [](float channel) { return static_cast<int>(channel * 255 + 0.5f); };
    return fmt::format("{:02X}{:02X}{:02X}", byte(color.r), byte(color.g), byte(color.b));
}

}  // namespace

void LegionOptionUIItem::Bind(Binder& bind) {
    BIND(m_frame, m_frameSprites, m_iconBooster, m_textTitle, m_textEnhance, m_textDescription, m_colors);
    BIND(m_handObject, m_fade, m_fxEffect, m_audioClick, m_audioFlyingStar);
    BIND_ACTIONS(ChooseOptionOnclick, PointerEnter, PointerExit);
}

void LegionOptionUIItem::OnCreate() {
    Listen(ModeController::legionChooseOptionEvent, &LegionOptionUIItem::OnChooseOption);
}

void LegionOptionUIItem::Init(const LegionOption& option, int ringLevel, bool refresh, bool showHand) {
    m_ringConfig = option;
    m_hasChooseOption = false;
    const ::RingConfig& catalogue = *RingModel::ringConfig;
    m_fade->SetScale({0, 1});
    m_frame->SetSprite(m_frameSprites.at(0));
    m_handObject->SetActive(showHand);

    // The titles are the catalogue's, asked by key as each is wanted, so no table of them (`m_dictionaryOptions`) is
    // filled here.
    const auto enhance = [&](int colour, KeyTitleRing key, const char* fallback) {
        return fmt::format("<color=#{}>{}</color>", Hex(m_colors.at(colour)),
                           catalogue.GetTitleLanguage(key, fallback));
    };
    // The value, the look, the line, the title and the enhance label are made in turn before the card is written: made
    // as the arguments of its writing, they would come in no set order.
    if (const auto* ring = std::get_if<RingOption>(&m_ringConfig)) {
        const float value = ring->GetBonusStatsValue(ringLevel);
        const RingOptionLook look = catalogue.GetRingOptionDetail(ring->optionType, ring->impactStats);
        const std::string line = RingOptionLine(look.description, *ring, value, true);
        const std::string title = catalogue.GetTitleLanguage(KeyTitleRing::ConstRingOption, "Ring Option");
        const std::string label = enhance(0, KeyTitleRing::ConstEnhanceReward, "Enhance Reward");
        UpdateUI(title, label, look.icon, line);
    } else if (auto* battle = std::get_if<RingBattleOption>(&m_ringConfig)) {
        catalogue.UpdateValueBattleOption(*battle, refresh);
        const RingOptionLook look = catalogue.GetRingBattleOptionDetail(battle->impactStats);
        const std::string line = BattleOptionLine(look.description, *battle);
        const std::string title = catalogue.GetTitleLanguage(KeyTitleRing::ConstBattleOption, "Battle Option");
        const std::string label = enhance(1, KeyTitleRing::ConstEnhanceHero, "Enhance Hero");
        UpdateUI(title, label, look.icon, line);
    }
}

void LegionOptionUIItem::UpdateUI(const std::string& title, const std::string& enhance, const SpriteName& icon,
                                  const std::string& description) {
    m_textTitle->SetText(title);
    m_textEnhance->SetText(enhance);
    m_iconBooster->SetSprite(icon);
    m_iconBooster->SetNativeSize();
    m_textDescription->SetText(description);
}

// The card's reveal, whose motion is the card's own art: it springs up from a little under its size.
void LegionOptionUIItem::PlayFade() {
    const float speed = ModeModel::hasAutoSelectOptionsLegion() ? 1.5f : 1.f;
    node().SetScale(0.7f);
    Tween::Scale(node(), 1, 0.3f).Ease(Ease::OutBack).TimeScale(speed);
}

void LegionOptionUIItem::ChooseOptionOnclick() {
    SoundManager::PlaySound(m_audioClick);
    if (std::holds_alternative<std::monostate>(m_ringConfig) || m_hasChooseOption) return;
    FxEffectChoose();
    ModeController::LegionChooseOptionBattle(m_ringConfig);
}

void LegionOptionUIItem::OnChooseOption(const LegionOption&) {
    m_hasChooseOption = true;
}

void LegionOptionUIItem::FxEffectChoose() {
    if (!m_fade) return;
    Tween::ScaleX(*m_fade, 1, 0.2f).Delay(0.2f).OnStart(this, [this] { m_frame->SetSprite(m_frameSprites.at(1)); });
}

void LegionOptionUIItem::FxEffectLight(bool hasGradeIncrease, Node& pointRing, std::function<void()> arrived) {
    m_frame->SetSprite(m_frameSprites.at(1));
    if (!std::holds_alternative<RingOption>(m_ringConfig)) return;
    // A copy of the card's own star node comes out shown, though the star it is made from stays hidden.
    Node& star = m_fxEffect.Instantiate(node());
    SoundManager::PlaySound(m_audioFlyingStar);
    const float speed = ModeModel::hasAutoSelectOptionsLegion() ? 2.f : 1.f;
    Tween::Move(star, pointRing.position(), 0.7f)
        .Delay(0.2f)
        .TimeScale(speed)
        .OnComplete(this, [star = Ref<Node>(&star), hasGradeIncrease, arrived = std::move(arrived)] {
            if (hasGradeIncrease) arrived();
            star->Destroy();
        });
}

// Every tween of the card stops, its reveal too, so that only the press scales it.
void LegionOptionUIItem::PointerEnter() {
    Tween::Kill(node());
    Tween::Scale(node(), 0.95f, 0.2f);
}

void LegionOptionUIItem::PointerExit() {
    Tween::Kill(node());
    Tween::Scale(node(), 1, 0.2f);
}
