#include <fmt/format.h>

#include "core/game_constant.h"
#include "core/game_utils.h"
#include "core/main_model.h"
#include "engine/particles/particle_system.h"
#include "engine/skeleton/skeleton.h"
#include "engine/ui/widgets.h"
#include "heroes/campaign/ad_hero_campaign.h"
#include "heroes/campaign/views/button_watch_ads_get_hero.h"
#include "heroes/roster/character_controller.h"
#include "heroes/roster/character_model.h"
#include "heroes/roster/views/hero_figure.h"
#include "heroes/roster/views/hero_look.h"
#include "rewards/reward_grant.h"
#include "services/ads_manager.h"
#include "services/sound_manager.h"
#include "services/tracking_manager.h"
#include "ui/popups/modal_popup.h"

// Shows the campaign's hero, counts the videos and grants the hero after the last.
class PopupWatchAdsGetHero : public ModalPopup {
public:
    PopupWatchAdsGetHero() : ModalPopup(SecondZonePopupType::WatchAdsGetHero) {}

    void Bind(Binder& bind) override {
        ModalPopup::Bind(bind);
        BIND(m_skeleton, m_textDescription, m_textButtonClaim, m_frameButton, m_iconRarity, m_star);
        BIND(m_frameButtonSprites, m_keyDescription, m_keyWatch, m_keyClaim);
        BIND_ACTIONS(WatchAdsOnClick, CloseOnClick);
    }

    void OnCreate() override {
        // The terms of the row that the button picked, not of the first row with this hero: an ended campaign for
        // the same hero would otherwise set how many videos this one asks for.
        const std::optional<WatchAdsGetHero> picked = ButtonWatchAdsGetHero::PickedRow();
        // With no row there is no hero to read: drawing one would stop the game. The popup closes at its start.
        if (!picked) return;

        m_character = CharacterModel::characterConfig->GetCharacter(picked->characterId);
        m_watchAdsGetHeroData = picked;
        const Character& hero = *m_character;
        // The idle is played anew here, where the shared idle would keep a pose the figure already has.
        HeroFigure::Dress(*m_skeleton, hero);
        m_skeleton->SetAnimation(0, hero.animationIdle, true);
        AdHeroCampaign::Begin(heroId());
        HeroLook::ShowRarity(*m_iconRarity, hero);
        const std::string text = GameUtils::GetLocalizedValueByKey(m_keyDescription);
        m_textDescription->SetText(
            ReplaceAll(ReplaceAll(text, "/0/", std::to_string(required())), "/1/", hero.characterName));
        UpdateUI();
    }

    // The campaign may have ended while this popup waited in the queue; left open, it would show no hero and grant
    // none.
    void OnStart() override {
        if (!m_watchAdsGetHeroData) Close(false);
    }

private:
    const std::string& heroId() const { return m_watchAdsGetHeroData->characterId; }
    int required() const { return m_watchAdsGetHeroData->requirementAds; }
    bool claimable() const { return AdHeroCampaign::Count(heroId()) >= required(); }

    void UpdateUI() {
        if (claimable()) {
            m_textButtonClaim->SetText(GameUtils::GetLocalizedValueByKey(m_keyClaim));
            m_frameButton->SetSprite(m_frameButtonSprites.at(1));
            return;
        }
        m_textButtonClaim->SetText(fmt::format(R"(<sprite name="icon_ads"> {} <color=#FFFD79>({}/{})</color>)",
                                               GameUtils::GetLocalizedValueByKey(m_keyWatch),
                                               AdHeroCampaign::Count(heroId()), required()));
        m_frameButton->SetSprite(m_frameButtonSprites.at(0));
    }

    // The tap that counts the last video also grants the hero.
    void WatchAdsOnClick() {
        // A popup left without a row closes at its start; a tap before that would read a row that is not there and
        // stop the game.
        if (!m_watchAdsGetHeroData) return;
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        if (!claimable()) {
            // There is no editor run here to count a video without one.
            if (MainModel::removeAd()) {
                AdHeroCampaign::CountVideo(heroId());
                UpdateCounter();
            } else {
                // A watched video counts even if the popup is gone by then.
                AdsManager::ShowVideoReward("WATCH_AD_GET_HERO",
                                            [id = heroId(), self = Ref<PopupWatchAdsGetHero>(this)] {
                                                AdHeroCampaign::CountVideo(id);
                                                if (self) self->UpdateCounter();
                                                TrackingManager::WatchAdsGetHero(id, AdHeroCampaign::Count(id));
                                            });
            }
        }
        if (claimable()) {
            CharacterController::CollectCharacter(heroId());
            // Written with this frame: a game stopped before the next save would otherwise lose the hero the videos
            // earned.
            RewardGrant::SaveWithThisFrame();
            Close();
        }
    }

    void CloseOnClick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        Close();
    }

    void OnAndroidBack() override { CloseOnClick(); }

public:
    // The count itself is the campaign's (AdHeroCampaign::CountVideo), which a video rewarded after the popup has
    // closed still reaches; this redraws the button and replays the star.
    void UpdateCounter() {
        UpdateUI();
        m_star->Restart();
    }

private:
    Ref<Skeleton> m_skeleton;
    Ref<Label> m_textDescription, m_textButtonClaim;
    Ref<Image> m_frameButton, m_iconRarity;
    Ref<ParticleSystem> m_star;
    // While videos are needed, then once the hero can be claimed.
    std::vector<SpriteName> m_frameButtonSprites;
    TextKey m_keyDescription, m_keyWatch, m_keyClaim;

    const Character* m_character = nullptr;
    // No `m_watchAdsData` or `m_watchAdsCount`: the count is read from the campaign's saved text whenever it is
    // needed, so it cannot drift from it.
    std::optional<WatchAdsGetHero> m_watchAdsGetHeroData;
};

REGISTER_COMPONENT(PopupWatchAdsGetHero);
