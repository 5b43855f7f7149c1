#include "ui/popups/pop.h"

#include "engine/render/canvas.h"

Tween Pop::In(Node& shown, Node& body, float seconds, float fromScale) {
    // A shrink still running would hide the panel just shown once it ended.
    Tween::Kill(body);
    // A body last shrunk with its taps ignored would otherwise open deaf to every tap.
    SetTakesInput(body, true);
    body.SetScale(fromScale);
    shown.Show();
    return Tween::Scale(body, 1, seconds).Ease(Ease::OutBack);
}

Tween Pop::Out(Node& shown, Node& body, float seconds, Taps taps) {
    // An opening still running would fight the shrink and, ending after it, leave the hidden body at full size and run
    // its own end for a panel already gone.
    Tween::Kill(body);
    if (taps == Taps::Ignored) SetTakesInput(body, false);
    return Tween::Scale(body, 0, seconds).Ease(Ease::InBack).OnComplete(&shown, [&shown] { shown.Hide(); });
}

void Pop::SetTakesInput(Node& node, bool takesInput) {
    CanvasGroup* group = node.Get<CanvasGroup>();
    if (!group && !takesInput) group = &node.Add<CanvasGroup>();
    if (group) group->SetBlocksRaycasts(takesInput);
}
