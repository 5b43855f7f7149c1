#pragma once

#include "engine/scene/component.h"

class Dropdown;
class InputField;

// The developers' panel. A button whose fields do not hold usable numbers does nothing.
class PopupCheat : public Component {
public:
    void Bind(Binder& bind) override;
    void OnCreate() override;

private:
    void CloseOnlick() { Hide(); }
    void OkOnClick();
    void NextDayOnclick();
    void StatsOnClick();
    void CheatStageQuest();
    void CheatSummonAmount();
    void CheatGacha();

    Ref<Dropdown> resourceSelecter;
    Ref<Dropdown> statsSelecter;
    Ref<Dropdown> statsIgnoreSelecter;
    Ref<InputField> fieldResource;
    Ref<InputField> fieldGameSpeed;
    Ref<InputField> fieldStats;
    Ref<InputField> fieldStage;
    Ref<InputField> fieldQuest;
    Ref<InputField> fieldSummon;
    Ref<Dropdown> gacha;

public:
    // Above 0, every summoned item is granted and counted this many times.
    static inline int cheatSummonAmount = 0;
};
