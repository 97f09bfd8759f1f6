#pragma once

#include "services/ActList.h"

/// Plays its children one after another: each child's finish starts the next, and the list finishes
/// after the last. Each child's delay counts from its predecessor's finish.
class ActSerial : public ActList {
public:
    using ActList::ActList;

    /// Starts from the first child; does nothing while playing. A list without children finishes at
    /// once (its callback runs) and then still reads as playing and not finished.
    void Play() override;
    /// Begins the child at the current index; finishes the list once the index has passed the last.
    void PlayNextAct();
    /// Moves on to the next child, whichever child reported.
    void OnChildActFinishCallBack(Act* act) override;
    /// Stops the running child and those after it, without finishing anything.
    void Stop() override;
    /// Releases every child and empties the list.
    void Release() override;

    int CurIndex() const { return m_curIndex; }

protected:
    void DropDestroyedChildren() override;

    int m_curIndex = 0;
};
