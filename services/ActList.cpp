/*
 * Keeps the child bookkeeping that serial and parallel lists share. Children are held as checked
 * references, and adding one routes its finish callback to OnChildActFinishCallBack, where a
 * subclass decides what comes next. Changes are refused while m_playing is set, so the order and
 * the count stay put during a run except for destroyed children.
 */
#include "services/ActList.h"

#include <algorithm>

#include "engine/core/Log.h"

void ActList::AddChildAct(Act* act) {
    if (act == nullptr) {
        log().Error("行为节点为空");
        return;
    }
    if (m_playing) {
        log().Error("行为正在播放中，不能新增子节点");
        return;
    }
    DropDestroyedChildren();
    if (HasChildAct(act)) {
        return;
    }
    // A loop in the tree would make Stop() and Release() recurse without end.
    if (const auto* list = dynamic_cast<const ActList*>(act);
        act == this || (list != nullptr && list->Reaches(this))) {
        log().Error("行为节点不能包含它自己");
        return;
    }
    // The list is captured as a checked reference, so a child that finishes after the list is gone
    // does nothing. An act added to a second list reports only to that one, though the first still
    // holds it.
    act->SetFinishCallBack([list = Ref()](Act& child) {
        if (Act* self = list.Get()) {
            static_cast<ActList*>(self)->OnChildActFinishCallBack(&child);
        }
    });
    m_childAct.push_back(act->Ref());
    log().Info("新增行为节点");
}

void ActList::AddChildAct(const std::vector<Act*>& actList) {
    if (actList.empty()) {
        log().Error("行为节点列表为空");
        return;
    }
    if (m_playing) {
        log().Error("行为正在播放中，不能新增子节点列表");
        return;
    }
    // Each entry passes the single-act checks, so a null or repeated one is skipped and the rest
    // still go in.
    for (Act* act : actList) {
        AddChildAct(act);
    }
}

void ActList::RemoveChildAct(Act* act) {
    if (act == nullptr) {
        log().Error("要移除的子节点为null");
        return;
    }
    if (m_playing) {
        log().Error("行为正在播放，不能移除子节点");
        return;
    }
    DropDestroyedChildren();
    std::erase(m_childAct, act->Ref());
}

void ActList::RemoveChildAct(const std::vector<Act*>& listAct) {
    if (listAct.empty()) {
        log().Error("行为节点列表为空");
        return;
    }
    if (m_playing) {
        log().Error("行为正在播放中，不能移除子节点列表");
        return;
    }
    for (Act* act : listAct) {
        RemoveChildAct(act);
    }
}

void ActList::OnChildActFinishCallBack(Act*) {}

void ActList::Finish() {
    ActRef self = Ref();
    // m_playing is still set while a running list's callback runs, so a replay or a change of
    // children from inside it is turned away.
    Act::Finish();
    // The finish callback may have destroyed the list.
    if (self) {
        m_playing = false;
    }
}

int ActList::ChildCount() const {
    return static_cast<int>(std::count_if(m_childAct.begin(), m_childAct.end(),
                                          [](const ActRef& r) { return static_cast<bool>(r); }));
}

bool ActList::HasChildAct(const Act* act) const {
    return act != nullptr && std::find(m_childAct.begin(), m_childAct.end(), act->Ref()) != m_childAct.end();
}

void ActList::DropDestroyedChildren() {
    std::erase_if(m_childAct, [](const ActRef& r) { return !r; });
}

bool ActList::Reaches(const Act* act) const {
    if (act == this) {
        return true;
    }
    // A destroyed child reads as null, which matches no real act and casts to no list. The
    // recursion ends because AddChildAct refuses loops.
    return std::any_of(m_childAct.begin(), m_childAct.end(), [act](const ActRef& r) {
        const Act* child = r.Get();
        if (child == act) {
            return true;
        }
        const auto* list = dynamic_cast<const ActList*>(child);
        return list != nullptr && list->Reaches(act);
    });
}
