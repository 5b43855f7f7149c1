#pragma once

#include <optional>

#include "core/types.h"
#include "engine/scene/component.h"
#include "services/remote_records.h"

class Image;

// The campaign's button beside the battle. It holds the picked row, which its popup takes from here.
class ButtonWatchAdsGetHero : public Component {
public:
    // That of the button that started last.
    static std::optional<WatchAdsGetHero> PickedRow();

    void Bind(Binder& bind) override;
    void OnStart() override;

private:
    void CheckRemote();
    void OpenOnClick();

    static inline Ref<ButtonWatchAdsGetHero> instance;

    Ref<Node> m_holder;
    Ref<Image> m_portrait;
    // The picked row whole, where only its hero's id (`m_characterId`, read through `CharacterId`) would make the popup
    // look the row up again.
    std::optional<WatchAdsGetHero> m_row;
};
