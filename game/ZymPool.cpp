/*
 * Hands out idle bug bodies and floating texts and takes them back, with one pair of function
 * templates serving both pools. A taken item is active; a returned one is inactive, at scale 1 and
 * under its pool's root.
 */
#include "game/ZymPool.h"

#include "game/BugPlay.h"
#include "game/FlyText.h"
#include "services/Util.h"

namespace {

template <class T>
T* Take(mirevo::Engine& engine, IdleQueue<T>& pool, const mirevo::ObjectTemplate& prefab,
        mirevo::SceneObject* root) {
    T* item = pool.pop_front();
    if (item == nullptr) {
        return Util::CreateItem<T>(engine, prefab, root);
    }
    // Only activation is restored, so the caller has to set position and content.
    item->gameObject().SetActive(true);
    return item;
}

template <class T>
void Return(IdleQueue<T>& pool, mirevo::Handle<T> handle, mirevo::SceneObject* root) {
    T* item = handle.Get();
    // An object being destroyed must not enter the queue, or a later Take would hand it out.
    if (item == nullptr || item->gameObject().IsDestroying()) {
        return;
    }
    mirevo::SceneObject& obj = item->gameObject();
    obj.SetActive(false);
    obj.SetLocalScale({1, 1, 1});
    obj.SetParent(root);
    pool.push_back(item);
}

}  // namespace

BugPlay* ZymPool::GetBugPlay() {
    return Take(engine(), bugPlayPool, bugPrefab, bugToolRoot.Get());
}

void ZymPool::RecycleBugPlay(mirevo::Handle<BugPlay> bp) {
    Return(bugPlayPool, bp, bugToolRoot.Get());
}

FlyText* ZymPool::GetFlyText() {
    return Take(engine(), flyTextPool, flyTextPrefab, flyTextPoolRoot.Get());
}

void ZymPool::RecycleFlyText(mirevo::Handle<FlyText> ft) {
    Return(flyTextPool, ft, flyTextPoolRoot.Get());
}
