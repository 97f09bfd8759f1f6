#include "services/Act.h"

#include "engine/core/Engine.h"

ActRef::ActRef(const Act* act) {
    if (act != nullptr) {
        registry_ = &act->scheduler_->engine().handles();
        id_ = act->id_;
    }
}

Act* ActRef::Get() const {
    return registry_ != nullptr ? static_cast<Act*>(registry_->Resolve(id_)) : nullptr;
}

Act::Act(TimerScheduler& scheduler)
    : scheduler_(&scheduler), id_(scheduler.engine().handles().Register(this)) {}

Act::~Act() {
    if (m_timer) {
        scheduler_->Cancel(*m_timer);
    }
    scheduler_->engine().handles().Unregister(id_);
}

mirevo::Log& Act::log() const {
    return scheduler_->engine().log();
}

void Act::BeginPlay() {
    // The timer holds a checked reference: a start that can no longer be cancelled stays harmless
    // after the act is gone.
    auto start = [self = Ref()] {
        if (Act* act = self.Get()) {
            act->Play();
        }
    };
    if (m_timer) {
        scheduler_->Cancel(*m_timer);
        *m_timer = scheduler_->Schedule(m_delayTime, start);
    } else {
        scheduler_->Schedule(m_delayTime, start);
    }
}

void Act::Play() {
    m_finish = false;
    m_release = false;
}

void Act::Stop() {
    if (m_timer && scheduler_->Cancel(*m_timer)) {
        m_timer.reset();
    }
}

void Act::Finish() {
    if (m_finish) {
        return;
    }
    m_finish = true;
    if (m_finishCallBack) {
        // A copy: the callback may replace itself or destroy this act while it runs.
        OnFinishCallBack callBack = m_finishCallBack;
        callBack(*this);
    }
}

void Act::Release() {
    if (m_release) {
        return;
    }
    m_release = true;
    m_finishCallBack = nullptr;
    m_timer.reset();
    m_delayTime = 0;
}

bool Act::IsStartPending() const {
    return m_timer && scheduler_->IsPending(*m_timer);
}

std::function<void()> Act::Finisher() const {
    return [self = Ref()] {
        if (Act* act = self.Get()) {
            act->Finish();
        }
    };
}
