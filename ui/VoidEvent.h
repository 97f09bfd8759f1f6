#pragma once

#include "engine/ui/UiEvent.h"

/// A UI event without arguments that builders wire listeners to.
class VoidEvent : public mirevo::UiEvent<> {};
