/*
 * Runs children in order through m_curIndex. Play() resets the index and begins the first child;
 * that child's finish callback advances the index and begins the next, until the index passes the
 * end and Finish() runs.
 */
#include "services/ActSerial.h"

#include <algorithm>
#include <cstddef>

void ActSerial::Play() {
    if (m_playing) {
        return;
    }
    DropDestroyedChildren();
    m_curIndex = 0;
    ActRef self = Ref();
    PlayNextAct();
    // Without children the list has just finished, and its callback may have destroyed it.
    if (!self) {
        return;
    }
    // Set after PlayNextAct(), which only schedules the first child, so no child has reported yet.
    m_finish = false;
    m_release = false;
    m_playing = true;
}

void ActSerial::PlayNextAct() {
    DropDestroyedChildren();
    const int count = static_cast<int>(m_childAct.size());
    if (m_curIndex >= 0 && m_curIndex < count) {
        if (Act* child = m_childAct[static_cast<size_t>(m_curIndex)].Get()) {
            child->BeginPlay();
        }
    }
    if (m_curIndex >= count) {
        Finish();
    }
}

void ActSerial::OnChildActFinishCallBack(Act*) {
    DropDestroyedChildren();
    ++m_curIndex;
    PlayNextAct();
}

void ActSerial::Stop() {
    Act::Stop();
    DropDestroyedChildren();
    // Children before the index have already reported, so stopping starts at the current one.
    for (size_t i = static_cast<size_t>(std::max(m_curIndex, 0)); i < m_childAct.size(); ++i) {
        if (Act* child = m_childAct[i].Get()) {
            child->Stop();
        }
    }
    m_curIndex = static_cast<int>(m_childAct.size());
    m_playing = false;
}

void ActSerial::Release() {
    Act::Release();
    m_playing = false;
    for (size_t i = 0; i < m_childAct.size(); ++i) {
        if (Act* child = m_childAct[i].Get()) {
            child->Release();
        }
    }
    m_childAct.clear();
}

void ActSerial::DropDestroyedChildren() {
    // The index keeps naming the same child, so the order carries on past a destroyed one.
    const size_t index = std::min(static_cast<size_t>(std::max(m_curIndex, 0)), m_childAct.size());
    // Counted before the base class erases anything. With three children, index 2 and the first
    // destroyed, one is gone, so the index becomes 1 and still names the third child.
    const auto gone =
        std::count_if(m_childAct.begin(), m_childAct.begin() + static_cast<std::ptrdiff_t>(index),
                      [](const ActRef& r) { return !r; });
    m_curIndex -= static_cast<int>(gone);
    ActList::DropDestroyedChildren();
}
