#pragma once

#include "engine/core/Handle.h"
#include "engine/core/ObjectTemplate.h"
#include "game/IdleQueue.h"
#include "services/Singleton.h"

class BugPlay;
class FlyText;

/// Recycles bug bodies and floating texts: they are made from their templates only when no idle one is
/// left, and never destroyed, so the pools grow to the largest number in use at once.
class ZymPool : public Singleton<ZymPool> {
public:
    static constexpr const char* kTypeName = "ZymPool";

    BugPlay* GetBugPlay();
    /// Ignored for a body that no longer exists.
    void RecycleBugPlay(mirevo::Handle<BugPlay> bp);
    FlyText* GetFlyText();
    void RecycleFlyText(mirevo::Handle<FlyText> ft);

    mirevo::ObjectTemplate flyTextPrefab;
    mirevo::Handle<mirevo::SceneObject> flyTextPoolRoot;
    IdleQueue<FlyText> flyTextPool;
    mirevo::ObjectTemplate bugPrefab;
    mirevo::Handle<mirevo::SceneObject> bugToolRoot;
    IdleQueue<BugPlay> bugPlayPool;
};
