#pragma once

#include <vector>

#include "services/ActList.h"

/// Plays all its children at once and finishes when every child has reported. The record of children
/// that reported is kept until Release(), so a list played again after finishing never finishes again.
class ActParallel : public ActList {
public:
    using ActList::ActList;

    /// Begins every child in list order. While playing it is refused (logged); a list without children
    /// logs it and plays on, never to finish.
    void Play() override;
    /// Records the child once; the list finishes when as many have reported as it has children.
    void OnChildActFinishCallBack(Act* act) override;
    /// Stops every child that has not reported and records it, without finishing anything.
    void Stop() override;
    /// Releases every child and empties both lists.
    void Release() override;

    int FinishedChildCount() const { return static_cast<int>(m_finishChildAct.size()); }

protected:
    void DropDestroyedChildren() override;

    std::vector<ActRef> m_finishChildAct;
};
