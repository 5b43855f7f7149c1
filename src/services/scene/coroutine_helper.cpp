/*
 * Keeps one lasting node whose component runs the routines of callers that have no component of
 * their own.
 */
#include "services/scene/coroutine_helper.h"

#include "engine/scene/scene.h"

RoutineHandle CoroutineHelper::NewCoroutine(Routine routine) {
    if (!m_go) {
        m_go = Scene::root().CreateChild("corountine");
        m_go->KeepAcrossScenes();
    }
    CoroutineHelper* helper = m_go->Get<CoroutineHelper>();
    // Adds the component on first use, and later calls find it again.
    if (!helper) helper = &m_go->Add<CoroutineHelper>();
    return helper->StartTimer(std::move(routine));
}

void CoroutineHelper::Stop(const RoutineHandle& handle) {
    if (m_go && m_go->Get<CoroutineHelper>()) handle.Stop();
}
