#include "core/game_controller.h"
#include "core/main_model.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"

// Darkens the screen, runs a change behind the dark, and lightens it again.
class SceneTransition : public Component {
public:
    void Bind(Binder& bind) override { BIND(m_transitionMask, m_ease); }
    // The running fade is none from the start (`m_transitionTweener` is made empty), so there is nothing to clear here.
    void OnCreate() override { Listen(GameController::onSceneTransitionEvent, &SceneTransition::OnSceneTransition); }

private:
    // A request during the darkening replaces the earlier one, callback and all.
    void OnSceneTransition(float duration, const Action& callBack) {
        m_transitionTweener.Kill();
        m_transitionMask->SetColor({0, 0, 0, 0});

        // A paused battle must not hold back the outcome that the fade carries.
        const float speed = MainModel::battleSpeed > 0 ? MainModel::battleSpeed : 1;
        m_transitionTweener = Fade(1, duration).TimeScale(speed).OnComplete(this, [this, duration, callBack] {
            if (callBack) callBack();
            Fade(0, duration);
        });
    }

    Tween Fade(float to, float seconds) { return Tween::Fade(m_transitionMask, to, seconds).Ease(m_ease); }

    Ref<Image> m_transitionMask;
    Ease m_ease = Ease::Linear;
    Tween m_transitionTweener;
};

REGISTER_COMPONENT(SceneTransition);
