/*
 * Starts all children together and counts their reports. Play() schedules each child; every report
 * lands in m_finishChildAct, and the list finishes once that record is as long as m_childAct. Both
 * lists drop destroyed acts, so the two sizes stay comparable.
 */
#include "services/ActParallel.h"

#include <algorithm>

#include "engine/core/Log.h"

void ActParallel::Play() {
    if (m_playing) {
        log().Error("行为正在播放中");
        return;
    }
    DropDestroyedChildren();
    if (m_childAct.empty()) {
        log().Error("该行为没有子行为节点");
    }
    m_finish = false;
    m_release = false;
    for (size_t i = 0; i < m_childAct.size(); ++i) {
        if (Act* child = m_childAct[i].Get()) {
            child->BeginPlay();
        }
    }
    m_playing = true;
}

void ActParallel::OnChildActFinishCallBack(Act* act) {
    if (act == nullptr) {
        return;
    }
    // Destroyed children must go before the sizes are compared: of three children, one destroyed
    // and two reported gives 2 >= 2 and finishes, where 2 against 3 would wait forever.
    DropDestroyedChildren();
    const ActRef ref = act->Ref();
    if (std::find(m_finishChildAct.begin(), m_finishChildAct.end(), ref) != m_finishChildAct.end()) {
        return;
    }
    m_finishChildAct.push_back(ref);
    if (m_finishChildAct.size() >= m_childAct.size()) {
        Finish();
    }
}

void ActParallel::Stop() {
    Act::Stop();
    DropDestroyedChildren();
    for (size_t i = 0; i < m_childAct.size(); ++i) {
        const ActRef ref = m_childAct[i];
        if (std::find(m_finishChildAct.begin(), m_finishChildAct.end(), ref) != m_finishChildAct.end()) {
            continue;
        }
        if (Act* child = ref.Get()) {
            child->Stop();
        }
        // Recording a stopped child makes a late report from it count as a repeat, which is
        // ignored.
        m_finishChildAct.push_back(ref);
    }
    m_playing = false;
}

void ActParallel::Release() {
    Act::Release();
    for (size_t i = 0; i < m_childAct.size(); ++i) {
        if (Act* child = m_childAct[i].Get()) {
            child->Release();
        }
    }
    m_childAct.clear();
    m_finishChildAct.clear();
    m_playing = false;
}

void ActParallel::DropDestroyedChildren() {
    ActList::DropDestroyedChildren();
    std::erase_if(m_finishChildAct, [](const ActRef& r) { return !r; });
}
