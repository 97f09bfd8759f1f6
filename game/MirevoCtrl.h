#pragma once

#include <cstdint>

#include "economy/StoreLinks.h"
#include "services/Singleton.h"

/// Brings the game scene to life and keeps its clock: loads the progress, has the board built, runs the
/// one-second tick of the boosts, starts the music, measures absences and carries out a terminal upgrade.
class MirevoCtrl : public Singleton<MirevoCtrl>, public ControllerLink {
public:
    static constexpr const char* kTypeName = "MirevoCtrl";

    void Start() override;
    /// One tick of the boosts; runs again a second later for as long as the scene lives.
    void TimeUpdate();
    /// Records now as the start of an absence.
    void OfflineBeginTime();
    /// Opens the offline screen when the absence since "ost" is 600 seconds or more.
    void CheckOfflineTime() override;
    /// Carries out a terminal upgrade; the caller has checked the thresholds.
    void NextPhoneReset();

    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    /// Local time in whole seconds since 1 January of year 1.
    int64_t offlineBeginTime = 0;

    // What the last absence check found, for the state dump and tests.
    int64_t lastOfflineElapsed = 0;
    bool lastOfflineChecked = false;
    bool offlineScreenRequested = false;
};
