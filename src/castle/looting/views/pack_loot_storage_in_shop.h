#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

class Image;
class Label;

// The looting packs on the shop's special page: the first until it is owned, then the second, then nothing.
class PackLootStorageInShop : public Component {
public:
    void Bind(Binder& bind) override;
    void OnEnable() override;

    void BuyOnClick();

private:
    void Draw();
    void OnPurchaseResult(const std::string& productId, bool granted);

    Ref<Image> m_box, m_title;
    std::vector<SpriteName> m_boxSprites, m_titleSprites;
    Ref<Label> m_nameText, m_gemText, m_storageText, m_rewardsText;
    SoundName m_audioPurchase;
};
