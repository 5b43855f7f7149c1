#include "ui/hud/resource_display.h"

#include "castle/astrology/astrology_model.h"
#include "core/config_loader.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "core/resource_config.h"
#include "engine/ui/widgets.h"
#include "ui/hud/counting_text.h"

REGISTER_COMPONENT(ResourceDisplay);

namespace {

constexpr int GEM_FORMAT = 1;

}  // namespace

void ResourceDisplay::Bind(Binder& bind) {
    BIND(m_resourceType, m_text, m_icon, m_delayTweenTime, m_minChar);
}

// The counter's layout leaves its icon to the resource, so the icon is set here as well: the counter piece draws a
// coin until it is told otherwise, which a crystal-ball or powder counter would keep showing.
void ResourceDisplay::OnStart() {
    if (m_resourceType == ResourceType::MagicCore || m_resourceType == ResourceType::Gem) m_minChar = GEM_FORMAT;
    ShowIcon();
    ShowCount(*m_text, m_value, Owned(), m_minChar);
    Listen(GameController::tweenResourceDisplayEvent, &ResourceDisplay::OnUpdateResource);
    Listen(GameController::updateTotalGemEvent, &ResourceDisplay::OnUpdateTotalGem);
}

void ResourceDisplay::ChangeResource(ResourceType targetResource) {
    // A counter without its icon image would change nothing here; none can be laid out, as every counter's layout
    // must give the icon, so no check is made for one.
    m_tweener.Kill();
    m_resourceType = targetResource;
    ShowIcon();
    ShowCount(*m_text, m_value, Owned(), m_minChar);
}

double ResourceDisplay::Owned() const {
    const int free = m_resourceType == ResourceType::CrystalBall ? AstrologyModel::remainObserverFreePerDay() : 0;
    return MainModel::GetResource(m_resourceType) + free;
}

void ResourceDisplay::ShowIcon() {
    m_icon->SetSprite(ConfigLoader::instance().resourceConfig->GetIconResource(m_resourceType));
    m_icon->SetNativeSize();
}

void ResourceDisplay::OnUpdateResource(ResourceType resourcesType) {
    if (resourcesType != m_resourceType) return;
    const double target = Owned();
    m_tweener.Kill();
    m_tweener = CountTo(*this, m_text, m_value, target, m_minChar).Delay(m_delayTweenTime);
}

void ResourceDisplay::OnUpdateTotalGem(double /*value*/) {
    if (m_resourceType != ResourceType::Gem) return;
    m_tweener.Kill();
    m_tweener = CountTo(*this, m_text, m_value, MainModel::totalGem(), GEM_FORMAT);
}
