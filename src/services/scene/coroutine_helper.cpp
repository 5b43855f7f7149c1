#include "services/scene/coroutine_helper.h"

#include "engine/scene/scene.h"

RoutineHandle CoroutineHelper::NewCoroutine(Routine routine) {
    if (!m_go) {
        Node& host = Scene::root().CreateChild("corountine");
        host.KeepAcrossScenes();
        m_go = host.Add<CoroutineHelper>();
    }
    return m_go->StartTimer(std::move(routine));
}
