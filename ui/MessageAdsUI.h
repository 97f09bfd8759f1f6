#pragma once

#include "ui/BasePanelUI.h"

/// A plain advert frame: only the close button is wired.
class MessageAdsUI : public BasePanelUI {};
