#include "services/TavoEvent.h"

#include <algorithm>
#include <iterator>

namespace TavoEvent {

void EventManager::Register(std::string_view type, EventHandler handler) {
    auto it = m_dicHandlerDic.find(type);
    if (it == m_dicHandlerDic.end()) {
        it = m_dicHandlerDic.emplace(std::string(type), std::vector<EventHandler>{}).first;
    }
    it->second.push_back(std::move(handler));
}

void EventManager::UnRegister(std::string_view type, const EventHandler& handler) {
    auto it = m_dicHandlerDic.find(type);
    if (it == m_dicHandlerDic.end()) {
        return;
    }
    auto& chain = it->second;
    auto last = std::find(chain.rbegin(), chain.rend(), handler);
    if (last != chain.rend()) {
        chain.erase(std::next(last).base());
    }
}

void EventManager::PushEvent(std::string_view type, std::any obj, std::vector<std::any> args) {
    auto it = m_dicHandlerDic.find(type);
    if (it == m_dicHandlerDic.end() || it->second.empty()) {
        return;
    }
    Event e{std::string(type), std::move(obj), MEventArgs{std::move(args)}};
    // The chain as it stood at the push: a handler may register, unregister or Release while it runs,
    // which takes effect from the next push.
    std::vector<EventHandler> chain = it->second;
    for (const EventHandler& handler : chain) {
        handler(e.obj, e);
    }
}

}  // namespace TavoEvent
