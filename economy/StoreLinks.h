#pragma once

#include <string_view>

#include "economy/Enums.h"
#include "engine/core/Handle.h"

// What the store and its records call on the screens, the board and the game controller. The classes
// that own these calls implement the matching interface; the store finds them in the loaded scenes and
// skips a call whose receiver is not there.

/// The top bar (MainTopUI).
class TopBarLink {
public:
    virtual void UpdateCoin() = 0;
    virtual void UpdateDiamond() = 0;

protected:
    ~TopBarLink() = default;
};

/// The employee list (PlayerUI).
class EmployeeListLink {
public:
    virtual void CoinChangeEvent() = 0;
    virtual void BugChangeEvent() = 0;
    virtual bool IsShown() const = 0;
    virtual void UpdateAllItems() = 0;

protected:
    ~EmployeeListLink() = default;
};

/// The bug list (BugUI).
class BugListLink {
public:
    virtual void CoinChangeEvent() = 0;
    virtual bool IsShown() const = 0;
    virtual void UpdateAllItems() = 0;

protected:
    ~BugListLink() = default;
};

/// The bottom bar with the two boost buttons (MainBottomUI).
class BottomBarLink {
public:
    virtual void UpdateAutoDripBtnText() = 0;
    virtual void UpdateDoubleAttackBtnText() = 0;

protected:
    ~BottomBarLink() = default;
};

/// The root of the game screens (ZymUICtrl).
class ScreenRootLink {
public:
    virtual void UpdateTopUIRoot(int topPosY) = 0;

protected:
    ~ScreenRootLink() = default;
};

/// The achievements screen (AchUI).
class AchScreenLink {
public:
    virtual bool IsShown() const = 0;

protected:
    ~AchScreenLink() = default;
};

/// The play field (MirevoPlay).
class BoardLink {
public:
    virtual void UpdateAllPlayerSpeed() = 0;
    virtual void UpdatePlayerSpeed(PlayerType pt) = 0;

protected:
    ~BoardLink() = default;
};

/// The game controller (MirevoCtrl).
class ControllerLink {
public:
    virtual void CheckOfflineTime() = 0;

protected:
    ~ControllerLink() = default;
};

/// The floating tips of the UI manager (UIManager).
class FlyTipLink {
public:
    virtual void ShowFlyTip(std::string_view text, float seconds) = 0;

protected:
    ~FlyTipLink() = default;
};

/// A bug-list row (BugUIItem) bound to a bug kind's record.
class BugRowLink {
public:
    virtual void UpdateItem() = 0;

protected:
    ~BugRowLink() = default;
};

/// An achievements-list row (AchUIItem) bound to an achievement's record.
class AchRowLink {
public:
    virtual void UpdateAchCount() = 0;

protected:
    ~AchRowLink() = default;
};

/// A checked reference to a list row seen through one of the interfaces above: reads as none once the
/// row's component is destroyed.
template <class Link>
class RowHandle {
public:
    RowHandle() = default;
    template <class RowComponent>
    RowHandle(RowComponent* row) : component_(row), link_(row) {}  // NOLINT: bound by assignment

    Link* Get() const { return component_ ? link_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }

private:
    mirevo::Handle<mirevo::Component> component_;
    Link* link_ = nullptr;
};
