#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Animator.h"

/// The component on each terminal object: its strike animation.
class PhonePlay : public mirevo::Component {
public:
    mirevo::Handle<mirevo::Animator> phoneAni;
};
