/*
 * Offers the campaign's hero on a button that is visible only while there is a row to offer. The
 * row is picked at start, then again as game events arrive, and each pick sets portrait and
 * visibility together. A tap only opens the popup, which fetches the row itself.
 */
#include "heroes/campaign/views/button_watch_ads_get_hero.h"

#include "core/game_constant.h"
#include "core/game_controller.h"
#include "engine/ui/image.h"
#include "heroes/campaign/ad_hero_campaign.h"
#include "heroes/roster/character_controller.h"
#include "heroes/roster/character_model.h"
#include "services/sound_manager.h"

REGISTER_COMPONENT(ButtonWatchAdsGetHero);

std::optional<WatchAdsGetHero> ButtonWatchAdsGetHero::PickedRow() {
    // Returned as a copy, so an open popup keeps its terms when the button picks anew.
    return instance ? instance->m_row : std::nullopt;
}

void ButtonWatchAdsGetHero::Bind(Binder& bind) {
    BIND(m_holder, m_portrait);
    BIND_ACTIONS(OpenOnClick);
}

void ButtonWatchAdsGetHero::OnStart() {
    instance = this;
    CheckRemote();

    // Progress can bring up an offer but never replaces one already held.
    const auto onProgress = [this] {
        if (!m_row) CheckRemote();
    };
    Listen(GameController::stageCompleteEvent, onProgress);
    Listen(GameController::questCompletedEvent, onProgress);
    Listen(GameController::updateDailyLoginEvent, &ButtonWatchAdsGetHero::CheckRemote);
    Listen(GameController::startModeEvent,
           [this](PlayMode mode, int) { m_holder->SetActive(m_row && mode == PlayMode::Normal); });
    // Pick passes over owned heroes, so news of the offered hero may end its offer.
    Listen(CharacterController::increaseCharacterLevelEvent, [this](const std::string& id) {
        if (m_row && m_row->characterId == id) CheckRemote();
    });
}

void ButtonWatchAdsGetHero::CheckRemote() {
    m_row = AdHeroCampaign::Pick();
    // The button wears the picked hero's portrait: a picture fixed in the layout would name the wrong hero whenever the
    // remote rows offer another.
    if (m_row)
        m_portrait->SetSprite(CharacterModel::characterConfig->GetCharacter(m_row->characterId)->GetIconCircle());
    m_holder->SetActive(m_row.has_value());
}

void ButtonWatchAdsGetHero::OpenOnClick() {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    GameController::OpenSecondZonePopup(SecondZonePopupType::WatchAdsGetHero, false);
}
