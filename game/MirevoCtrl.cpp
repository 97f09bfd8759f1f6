/*
 * Starts the game scene, ticks the boosts and measures absences. Losing focus, pausing and
 * quitting each save the current time in the preferences; regaining focus reads it back and may
 * ask for the offline screen. A terminal upgrade goes through the data first and the board second.
 */
#include "game/MirevoCtrl.h"

#include <charconv>
#include <string>

#include "economy/DataCtrl.h"
#include "economy/UConst.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/GameLinks.h"
#include "game/MirevoPlay.h"
#include "services/Util.h"

namespace {

int64_t NowInSeconds(mirevo::Engine& engine) {
    return Util::DateTime2SecondTime(engine.wallClock().LocalNow());
}

}  // namespace

void MirevoCtrl::Start() {
    mirevo::Engine& e = engine();
    // The data comes first: the board creates its players and terminal from the records loaded
    // here.
    DataCtrl::Instance(e).InitData();
    MirevoPlay::Instance(e).InitGamePlay();
    TimeUpdate();
    if (auto* sound = e.FindCached<SoundLink>()) {
        sound->PlayMusic("BGM", true, 0.5f);
    }
}

void MirevoCtrl::TimeUpdate() {
    DataCtrl& store = DataCtrl::Instance(engine());
    store.UpdateAutoDripTime();
    store.UpdateDoubleAttackTime();
    // Each run books the next one, so Start needs to call this only once.
    Invoke("TimeUpdate", 1.0f, [this] { TimeUpdate(); });
}

void MirevoCtrl::OfflineBeginTime() {
    offlineBeginTime = NowInSeconds(engine());
    std::string text = std::to_string(offlineBeginTime);
    engine().prefs().SetString(UConst::Key_OfflineStartTime, text);
    engine().log().Info("离线开始时间：" + text);
}

void MirevoCtrl::CheckOfflineTime() {
    mirevo::Engine& e = engine();
    if (!DataCtrl::Instance(e).playerDataInit) {
        e.log().Error("数据还没初始化");
        return;
    }
    std::string saved = e.prefs().GetString(UConst::Key_OfflineStartTime, "");
    int64_t begin = 0;
    auto [end, ec] = std::from_chars(saved.data(), saved.data() + saved.size(), begin);
    // The whole text has to be a number: for "123x" parsing stops at the x, short of the end, and
    // the check is dropped with the results of the previous one left in place.
    if (saved.empty() || ec != std::errc() || end != saved.data() + saved.size()) {
        return;
    }
    offlineBeginTime = begin;
    int64_t elapsed = NowInSeconds(e) - offlineBeginTime;
    lastOfflineChecked = true;
    lastOfflineElapsed = elapsed;
    // The limit itself counts as long enough. A start of 1000 and a time now of 1700 give 700; a
    // clock set back gives a negative absence, which opens nothing.
    offlineScreenRequested = elapsed >= UConst::Value_MinOfflineTime;
    if (offlineScreenRequested) {
        if (auto* screen = e.FindCached<OfflineScreenLink>()) {
            screen->Show(elapsed);
        }
    }
}

void MirevoCtrl::NextPhoneReset() {
    mirevo::Engine& e = engine();
    // When the data refuses the upgrade the board stays as it is. The order matters, since
    // NextPhone picks the terminal from the data's current row.
    if (!DataCtrl::Instance(e).NextPhoneResetData()) {
        return;
    }
    MirevoPlay::Instance(e).NextPhone();
}

void MirevoCtrl::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) {
        CheckOfflineTime();
    } else {
        OfflineBeginTime();
    }
}

// Only pausing acts here; the check on return hangs on OnApplicationFocus.
void MirevoCtrl::OnApplicationPause(bool paused) {
    if (paused) {
        OfflineBeginTime();
    }
}

void MirevoCtrl::OnApplicationQuit() {
    OfflineBeginTime();
}
