#pragma once

namespace mirevo {
class Scene;
}

class UIManager;

/// Builds the persistent UI into `scene`: the root canvas with its scaler and the UI manager (which moves
/// the whole tree into the persistent scene as it wakes), the message box, the floating-tip template,
/// the loading panel, and the panels no screen opens yet, all hidden. Returns the manager.
UIManager& BuildUiScene(mirevo::Scene& scene);
