#pragma once

#include <any>
#include <concepts>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "services/Singleton.h"

namespace TavoEvent {

/// The arguments of one event.
struct MEventArgs {
    std::vector<std::any> args;
};

/// One pushed event. The sender and the arguments are std::any so that any value or pointer travels with
/// its type: a listener any_casts it back to what it expects (a wrong guess reads as none, never as
/// garbage), and an empty any is "no sender".
struct Event {
    std::string type;
    std::any obj;
    MEventArgs eventArgs;
};

class EventHandler;

/// What a handler can be made of: a callable with == that takes the sender and the event.
template <class F>
concept HandlerCallable =
    !std::same_as<std::remove_cvref_t<F>, EventHandler> &&
    std::invocable<const F&, const std::any&, const Event&> && std::equality_comparable<F>;

/// A listener, called with the sender and the event. Two handlers are the same registration when they
/// name the same target and operation, so one built afresh in OnDisable unregisters the one built in
/// OnEnable: `{this, &LanguageBtn::OnLanguageChange}`. A handler is made from a target and one of its
/// member functions, a plain function, or any callable object with ==. A component target is held by
/// handle, so a handler whose component was destroyed does nothing.
class EventHandler {
public:
    using Signature = void(const std::any& sender, const Event& e);

    template <HandlerCallable F>
    EventHandler(F f) : call_(std::move(f)), same_(&Same<F>) {}  // NOLINT: a plain function is a handler

    template <class C>
    EventHandler(C* target, void (C::*operation)(const std::any&, const Event&))
        : EventHandler(MemberCall<C>{target, operation}) {}

    void operator()(const std::any& sender, const Event& e) const { call_(sender, e); }
    bool operator==(const EventHandler& other) const { return same_(call_, other.call_); }

private:
    using Call = std::function<Signature>;

    template <class C>
    struct MemberCall {
        using Target = std::conditional_t<std::is_base_of_v<mirevo::Component, C>, mirevo::Handle<C>, C*>;
        Target target;
        void (C::*operation)(const std::any&, const Event&);

        void operator()(const std::any& sender, const Event& e) const {
            C* t = nullptr;
            if constexpr (std::is_pointer_v<Target>) {
                t = target;
            } else {
                t = target.Get();
            }
            if (t != nullptr) {
                (t->*operation)(sender, e);
            }
        }
        bool operator==(const MemberCall&) const = default;
    };

    template <class F>
    static bool Same(const Call& a, const Call& b) {
        const F* fa = a.target<F>();
        const F* fb = b.target<F>();
        return fa != nullptr && fb != nullptr && *fa == *fb;
    }

    Call call_;
    bool (*same_)(const Call&, const Call&);
};

/// Synchronous events by name. Registrations live until Release; a listener that should stay quiet
/// while disabled unregisters itself in OnDisable.
class EventManager : public Singleton<EventManager> {
public:
    static constexpr const char* kTypeName = "TavoEvent::EventManager";
    using HandlerMap = std::map<std::string, std::vector<EventHandler>, std::less<>>;

    bool Init() { return true; }
    /// Appends to the chain of `type`; the chain is called in registration order.
    void Register(std::string_view type, EventHandler handler);
    /// Removes the last occurrence of `handler` from the chain of `type`. An emptied chain keeps its
    /// entry; a name without an entry is ignored.
    void UnRegister(std::string_view type, const EventHandler& handler);
    /// Calls the chain of `type` at once with (obj, the event). An event nobody listens to is dropped.
    void PushEvent(std::string_view type, std::any obj = {}, std::vector<std::any> args = {});
    void Release() { m_dicHandlerDic.clear(); }

    const HandlerMap& handlers() const { return m_dicHandlerDic; }

private:
    HandlerMap m_dicHandlerDic;
};

}  // namespace TavoEvent
