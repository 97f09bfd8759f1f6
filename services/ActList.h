#pragma once

#include <vector>

#include "services/Act.h"

/// An act made of child acts; ActSerial plays them one after another, ActParallel all at once. A list
/// refers to its children without owning them, and can hold other lists.
///
/// The children can be changed only while the list is not playing. A child that is destroyed leaves
/// the list at its next operation.
class ActList : public Act {
public:
    /// Makes `act` a child with this list as its finish callback; an act already here is ignored.
    /// Refused (logged) for none, while playing, and for an act that would contain this list.
    void AddChildAct(Act* act);
    /// Adds each entry in order; refused (logged) for an empty list and while playing.
    void AddChildAct(const std::vector<Act*>& actList);
    /// Refused (logged) for none and while playing. The act's finish callback still points here.
    void RemoveChildAct(Act* act);
    void RemoveChildAct(const std::vector<Act*>& listAct);

    /// Where the children's finish callbacks report; nothing here.
    virtual void OnChildActFinishCallBack(Act* act);
    /// Lists stop playing when they finish, whether or not this call finished them.
    void Finish() override;

    bool IsPlaying() const { return m_playing; }
    /// The children that still exist.
    int ChildCount() const;
    bool HasChildAct(const Act* act) const;

protected:
    using Act::Act;

    /// Takes destroyed children out of the lists; every operation starts with it.
    virtual void DropDestroyedChildren();
    /// Whether `act` is this list or somewhere in its tree.
    bool Reaches(const Act* act) const;

    std::vector<ActRef> m_childAct;
    bool m_playing = false;
};
