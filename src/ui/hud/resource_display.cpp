#include "ui/hud/resource_display.h"

#include "castle/astrology/astrology_model.h"
#include "core/config_loader.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "core/resource_config.h"
#include "engine/ui/widgets.h"

REGISTER_COMPONENT(ResourceDisplay);

void ResourceDisplay::Bind(Binder& bind) {
    BIND(m_resourceType, m_delayTweenTime, m_minChar);
    BIND_OPTIONAL(m_icon);
    bind.Field("m_text", m_amount.label);
}

void ResourceDisplay::OnStart() {
    if (m_resourceType == ResourceType::MagicCore || m_resourceType == ResourceType::Gem) m_minChar = 1;
    ShowResource();
    Listen(GameController::tweenResourceDisplayEvent, &ResourceDisplay::OnUpdateResource);
    Listen(GameController::updateTotalGemEvent, &ResourceDisplay::OnUpdateTotalGem);
}

void ResourceDisplay::ChangeResource(ResourceType targetResource) {
    if (!m_icon) return;
    m_resourceType = targetResource;
    ShowResource();
}

double ResourceDisplay::Owned() const {
    const int free = m_resourceType == ResourceType::CrystalBall ? AstrologyModel::remainObserverFreePerDay() : 0;
    return MainModel::GetResource(m_resourceType) + free;
}

void ResourceDisplay::ShowResource() {
    if (m_icon) m_icon->SetSprite(ConfigLoader::instance().resourceConfig->GetIconResource(m_resourceType));
    m_amount.minChar = m_minChar;
    m_amount.Set(Owned());
}

void ResourceDisplay::OnUpdateResource(ResourceType resourcesType) {
    if (resourcesType != m_resourceType) return;
    m_amount.minChar = m_minChar;
    m_amount.CountTo(Owned(), m_delayTweenTime);
}

void ResourceDisplay::OnUpdateTotalGem() {
    if (m_resourceType != ResourceType::Gem) return;
    m_amount.minChar = 1;
    m_amount.CountTo(MainModel::totalGem());
}
