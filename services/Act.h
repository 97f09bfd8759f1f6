#pragma once

#include <functional>
#include <optional>

#include "engine/core/Handle.h"
#include "services/TimerScheduler.h"

namespace mirevo {
class Log;
}

class Act;

/// Called with the act that finished.
using OnFinishCallBack = std::function<void(Act& act)>;

/// A checked reference to an act: reads as none once the act is destroyed. Lists, timers and tweens
/// hold acts this way, so whatever outlives an act never reaches it.
class ActRef {
public:
    ActRef() = default;
    explicit ActRef(const Act* act);

    Act* Get() const;
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const ActRef&) const = default;

private:
    const mirevo::HandleRegistry* registry_ = nullptr;
    mirevo::HandleId id_;
};

/// One timed action: BeginPlay() starts it after its delay (Play()), and it reports once through its
/// finish callback when Finish() is called. A leaf overrides Play() to call Act::Play() and then start
/// its tween with Finisher() as the completion, and Stop() to kill that tween before Act::Stop().
///
/// Acts are plain objects owned by whoever builds the tree; lists refer to them without owning them.
/// An act must not outlive its scheduler's engine. Destroying an act cancels its pending start and takes
/// it out of every list (a list never finishes because of a destruction).
class Act {
public:
    explicit Act(TimerScheduler& scheduler);
    virtual ~Act();
    Act(const Act&) = delete;
    Act& operator=(const Act&) = delete;

    /// Seconds between BeginPlay() and Play().
    void SetDely(float delyTime) { m_delayTime = delyTime; }
    /// Replaces any earlier callback, the one a list installs included.
    void SetFinishCallBack(OnFinishCallBack callBack) { m_finishCallBack = std::move(callBack); }
    /// Schedules Play() after the delay under the act's handle, replacing a start still pending under it.
    /// With no delay the act starts at the scheduler's next tick. Once Stop() or Release() has dropped
    /// the handle, starts still run but can no longer be cancelled.
    void BeginPlay();

    /// Marks the act started (not finished, not released); subclasses start their work here.
    virtual void Play();
    /// Cancels a start pending under the handle and then drops the handle; finishes nothing.
    virtual void Stop();
    /// Calls the finish callback with this act, once until the next Play().
    virtual void Finish();
    /// Drops the finish callback and the handle and resets the delay to 0; only the first time.
    virtual void Release();

    float delayTime() const { return m_delayTime; }
    bool IsFinished() const { return m_finish; }
    bool IsReleased() const { return m_release; }
    bool HasFinishCallBack() const { return static_cast<bool>(m_finishCallBack); }
    /// Whether the act still holds a handle through which its start can be cancelled.
    bool HasTimer() const { return m_timer.has_value(); }
    bool IsStartPending() const;
    ActRef Ref() const { return ActRef(this); }

protected:
    TimerScheduler& scheduler() const { return *scheduler_; }
    mirevo::Log& log() const;
    /// A call that finishes this act if it still exists: for a leaf's tween completion.
    std::function<void()> Finisher() const;

    OnFinishCallBack m_finishCallBack;
    std::optional<TimerHandle> m_timer{TimerHandle{}};
    float m_delayTime = 0;
    bool m_finish = false;
    bool m_release = false;

private:
    friend class ActRef;

    TimerScheduler* scheduler_;
    mirevo::HandleId id_;
};
