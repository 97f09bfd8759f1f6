// Plays the shipped balance tables second by second with a scripted player and prints the pacing:
// when each employee kind is unlocked, when each terminal is reached, and gold and bugs over time.
// The formulas are the game's; the board is reduced to its measured strike rate and bug flight time.

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <numbers>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "economy/BigNumber.h"
#include "economy/EnumNames.h"
#include "economy/tables/BalanceTables.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace {

// Stands for "never" in times and for "nothing found yet" in prices, so plain min, max and
// less-than work without special cases.
constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Seconds away beyond this pay nothing more: an absence of 10800 s pays for 7200.
constexpr int kOfflineCapSeconds = 7200;
// A shorter absence pays nothing at all.
constexpr int kOfflineMinSeconds = 600;
// World units per second; turns the measured bug travel into a flight time.
constexpr double kBugSpeed = 1.2;
constexpr int kWallHitsBeforeHoming = 3;

struct Options {
    std::string tables;  ///< empty: the assets next to the executable, else ./assets/tables
    double tapsPerSecond = 3;
    int firstSessionMinutes = 30;
    int sessionMinutes = 10;
    int sessionsPerDay = 6;
    // Counted from start to start, so the time away is this minus the length of the session before
    // it.
    double sessionGapHours = 3;
    int days = 60;
    unsigned seed = 1;
};

// ---- The board, measured once -------------------------------------------------------------------------

struct Vec {
    double x = 0;
    double y = 0;
};

struct BoardRates {
    double travelPerStrike = 0;   ///< world units an employee flies between two terminal strikes
    double bugFlightSeconds = 0;  ///< from the terminal to the first wall
};

/// Flies one employee (a square of half size 0.15 at the board's proportions) until it has struck the
/// terminal many times, with the game's rules: bounce off walls and terminal, aim at the terminal from
/// the third wall hit without a strike. Bugs start where the employee struck.
BoardRates MeasureBoard(std::mt19937& random) {
    constexpr double kWidth = 5.6, kHeight = 5.2, kPhoneWidth = 1.0, kPhoneHeight = 1.8;
    constexpr double kBody = 0.15, kBug = 0.1;
    constexpr int kStrikes = 20000;
    // Shrinking the walls and growing the terminal by the body's half size lets the employee be
    // traced as a point: the walls lie at 2.65 and 2.45, the terminal's faces at 0.65 and 1.05.
    // The terminal is centred on the origin.
    const double wallX = kWidth / 2 - kBody, wallY = kHeight / 2 - kBody;
    const double phoneX = kPhoneWidth / 2 + kBody, phoneY = kPhoneHeight / 2 + kBody;
    std::uniform_int_distribution<int> degrees(1, 360);
    const auto randomDirection = [&] {
        const double a = degrees(random) * std::numbers::pi / 180;
        return Vec{std::cos(a), std::sin(a)};
    };
    // An axis without movement gets infinity, so its wall is never the nearest one and nothing is
    // divided by zero.
    const auto timeTo = [](double from, double to, double speed) {
        return speed == 0 ? kInfinity : (to - from) / speed;
    };

    // Starts at (-1.68, -1.56), a fifth of the way in from the lower left corner and clear of the
    // terminal.
    Vec p{-kWidth / 2 + kWidth * 0.2, -kHeight / 2 + kHeight * 0.2};
    Vec d = randomDirection();
    int noTouchPhoneCount = 0;
    int strikes = 0;
    double travel = 0, bugTravel = 0;
    while (strikes < kStrikes) {
        const double tWallX = timeTo(p.x, d.x > 0 ? wallX : -wallX, d.x);
        const double tWallY = timeTo(p.y, d.y > 0 ? wallY : -wallY, d.y);
        // Entry into the terminal box by the slab method; the later slab entry names the face hit.
        const double inX = timeTo(p.x, d.x > 0 ? -phoneX : phoneX, d.x);
        const double outX = timeTo(p.x, d.x > 0 ? phoneX : -phoneX, d.x);
        const double inY = timeTo(p.y, d.y > 0 ? -phoneY : phoneY, d.y);
        const double outY = timeTo(p.y, d.y > 0 ? phoneY : -phoneY, d.y);
        // On an axis without movement the slab is either no limit, when the point lies between its
        // faces (minus infinity), or can't be entered (plus infinity).
        const double enter = std::max(d.x == 0 ? (std::abs(p.x) < phoneX ? -kInfinity : kInfinity) : inX,
                                      d.y == 0 ? (std::abs(p.y) < phoneY ? -kInfinity : kInfinity) : inY);
        const double leave = std::min(d.x == 0 ? kInfinity : outX, d.y == 0 ? kInfinity : outY);
        const double tWall = std::min(tWallX, tWallY);
        // The terminal is hit only if the entry lies ahead, the stretches inside both slabs
        // overlap, and no wall comes first. The small threshold keeps a contact at the current
        // position from counting again.
        if (enter > 1e-9 && enter <= leave && enter < tWall) {
            p = {p.x + d.x * enter, p.y + d.y * enter};
            // Directions have length one, so the flight time is also the distance.
            travel += enter;
            (enter == inX ? d.x : d.y) *= -1;
            ++strikes;
            noTouchPhoneCount = 0;
            // The bug leaves in a fresh random direction and is followed to its first wall only;
            // the terminal does not stop it.
            const Vec b = randomDirection();
            bugTravel += std::min(timeTo(p.x, b.x > 0 ? kWidth / 2 - kBug : -kWidth / 2 + kBug, b.x),
                                  timeTo(p.y, b.y > 0 ? kHeight / 2 - kBug : -kHeight / 2 + kBug, b.y));
            continue;
        }
        p = {p.x + d.x * tWall, p.y + d.y * tWall};
        travel += tWall;
        // The minimum is a copy of one of the two times, so comparing for equality is exact. In a
        // corner both match and both directions turn.
        if (tWall == tWallX) {
            d.x *= -1;
        }
        if (tWall == tWallY) {
            d.y *= -1;
        }
        // The first two wall hits just bounce. The third aims at the origin, where the terminal
        // stands, so a strike follows and the outer loop is sure to end.
        if (++noTouchPhoneCount >= kWallHitsBeforeHoming) {
            // The point lies on a wall here, at least 2.45 from the origin, so the length is not
            // zero.
            const double length = std::hypot(p.x, p.y);
            d = {-p.x / length, -p.y / length};
        }
    }
    // Averages over the strikes; the second is also divided by the bug speed to give seconds.
    return {travel / strikes, bugTravel / strikes / kBugSpeed};
}

// ---- The economy ----------------------------------------------------------------------------------------

double ToDouble(std::string_view text) {
    // The magnitude counts steps of a thousand: coefficient 1.5 with magnitude 2 gives 1,500,000.
    const BigNumber b = BigNumber::Parse(text);
    return b.coefficient * std::pow(1000.0, b.magnitude);
}

std::string Amount(double value) {
    return BigNumber(value).ToString();
}

/// Play starts on day 1 at 08:00.
std::string Clock(long seconds) {
    // Shifts the count so that days turn over at midnight: second 0 prints as day 1 08:00:00,
    // second 57600 as day 2 00:00:00.
    const long t = seconds + 8 * 3600;
    char text[64];
    std::snprintf(text, sizeof text, "day %ld %02ld:%02ld:%02ld", t / 86400 + 1, t / 3600 % 24, t / 60 % 60,
                  t % 60);
    return text;
}

/// Bugs per strike by employee level.
int BugCountOf(int level) {
    // Each threshold belongs to the higher count: level 49 makes 3 bugs, level 50 makes 4.
    return level >= 80 ? 5 : level >= 50 ? 4 : level >= 20 ? 3 : level >= 10 ? 2 : 1;
}

// An employee's table row with its prices parsed once, plus the state that ResetBoard puts back on
// every new terminal.
struct Employee {
    const PlayerDBData* row = nullptr;
    double unlockCost = 0;
    double baseLevelUpCost = 0;
    bool open = false;
    int level = 1;
    // The part of a strike left over from the last second, below 1 between steps.
    double strikeCarry = 0;
};

struct BugKind {
    const BugDBData* row = nullptr;
    double baseValue = 0;
    double baseUpCost = 0;
    // Set by the first launch of this kind; only open kinds can be levelled.
    bool open = false;
    int level = 1;
};

// The skill levels turned into numbers. The first three are fractions added to 1, so 0.5 means
// half as much again; the last is a count of extra bugs per tap.
struct SkillEffects {
    double speedAdd = 0;
    double bugValueAdd = 0;
    double offlineReward = 0;
    int clickCount = 0;
};

struct Rates {
    double gold = 0;  ///< per second
    double bugs = 0;
};

// Plays the calendar session by session. Each active second lands bugs, launches new ones and then
// shops; each return from a break pays offline gold and shops too. Shopping may upgrade the
// terminal, which clears the board and spends skill points. The run ends at the last terminal,
// when no row exists for the next one, or after the given days.
class Simulation {
public:
    Simulation(const BalanceTables& tables, const Options& options, BoardRates board)
        : tables_(tables), options_(options), board_(board) {
        for (const auto& row : tables.playerDB.dataList) {
            employees_.push_back({&row, ToDouble(row.Unlockcost), ToDouble(row.Levelupcost)});
        }
        for (const auto& row : tables.bugDB.dataList) {
            bugKinds_.push_back({&row, ToDouble(row.Basevalue), ToDouble(row.Upcost)});
        }
        skillLevels_.assign(tables.phoneSkillDB.dataList.size(), 0);
        // A ring with one slot per second of flight plus one for the second now landing. A flight
        // of 2.4 s rounds to 2 and gives three slots.
        flying_.assign(static_cast<size_t>(std::lround(board.bugFlightSeconds)) + 1,
                       std::vector<double>(bugKinds_.size(), 0));
        // With the defaults this is 3600 active seconds a day, and 43200 paid offline seconds
        // below. The longer first session is left out, as these only feed the player's estimates.
        activePerDay_ = options.sessionsPerDay * options.sessionMinutes * 60.0;
        offlinePerDay_ =
            options.sessionsPerDay * std::min<double>(kOfflineCapSeconds, options.sessionGapHours * 3600);
        ResetBoard();
        LoadTerminal();
    }

    void Run() {
        std::printf("board: %.2f units of flight per strike, bugs pay %.1f s after they are made\n",
                    board_.travelPerStrike, board_.bugFlightSeconds);
        std::printf("player: %.1f taps/s in sessions of %d min (first %d min), %d a day every %.1f h\n\n",
                    options_.tapsPerSecond, options_.sessionMinutes, options_.firstSessionMinutes,
                    options_.sessionsPerDay, options_.sessionGapHours);
        const long gap = std::lround(options_.sessionGapHours * 3600);
        // Negative until a session has ended, so the very first one collects nothing.
        long leftAt = -1;
        for (int day = 0; day < options_.days && !Finished(); ++day) {
            for (int session = 0; session < options_.sessionsPerDay && !Finished(); ++session) {
                const long start = day * 86400L + session * gap;
                if (leftAt >= 0) {
                    CollectOffline(start - leftAt);
                }
                const int minutes =
                    day == 0 && session == 0 ? options_.firstSessionMinutes : options_.sessionMinutes;
                // Finished is asked again every second because a purchase inside Step can reach
                // the last terminal.
                for (long s = 0; s < minutes * 60L && !Finished(); ++s) {
                    now_ = start + s;
                    Step();
                }
                leftAt = start + minutes * 60L;
            }
            if (!Finished()) {
                Status("end of day");
            }
        }
        Summary();
    }

private:
    // -- Formulas

    void UpdateSkillEffects() {
        // Rebuilt from zero out of skillLevels_, so it must run after the levels change, as
        // Upgrade does.
        effects_ = {};
        for (size_t i = 0; i < skillLevels_.size(); ++i) {
            const auto& row = tables_.phoneSkillDB.dataList[i];
            const float value =
                row.Effectvalue * static_cast<float>(skillLevels_[i]);  // a later row overwrites
            switch (row.PHONESKILLTYPE) {
                case PhoneSkillType::MoveSpeed:
                    effects_.speedAdd = value;
                    break;
                case PhoneSkillType::BugValue:
                    effects_.bugValueAdd = value;
                    break;
                case PhoneSkillType::OfflineReward:
                    effects_.offlineReward = value;
                    break;
                case PhoneSkillType::ClickCount:
                    // Only whole extra bugs count: 1.8 gives one.
                    effects_.clickCount = static_cast<int>(std::floor(value));
                    break;
                // These lengthen a boost that this player does not use, so they change nothing
                // here.
                case PhoneSkillType::MoveSpeedDoubleTime:
                case PhoneSkillType::BugValueDoubleTime:
                    break;
            }
        }
    }

    int ClickBugCount() const { return effects_.clickCount + 1; }

    // Level 1 flies at the base speed and each further level adds a fixed step. Base 2 with step
    // 0.1 gives 2.2 at level 3, and a skill bonus of 0.5 makes that 3.3.
    double Speed(const Employee& e) const {
        float speed = e.row->Basespeed;
        if (e.level >= 2) {
            speed += e.row->Speedadd * static_cast<float>(e.level - 1);
        }
        return speed * (1 + effects_.speedAdd);
    }

    // Price of the step from the current level to the next. It grows by a constant factor: base
    // 100 and factor 1.5 cost 100 at level 1 and 225 at level 3.
    double LevelUpCost(const Employee& e) const {
        return e.baseLevelUpCost * std::pow(e.row->Levelupcostaddmulti, e.level - 1);
    }

    /// The first bug kind of that type, as the game looks it up; bugKinds_.size() if there is none.
    size_t KindIndex(BugType type) const {
        size_t i = 0;
        while (i < bugKinds_.size() && bugKinds_[i].row->BUGTYPE != type) {
            ++i;
        }
        return i;
    }

    // Grows by a fixed amount per level, then by the skill bonus: base 10 with step 5 is worth 20
    // at level 3, or 30 with a bonus of 0.5.
    double Value(const BugKind& k) const {
        double value = k.baseValue;
        if (k.level >= 2) {
            value += static_cast<double>(k.row->Valueaddcount) * (k.level - 1);
        }
        return value * static_cast<float>(1 + effects_.bugValueAdd);
    }

    // A type without a table row is worth nothing, which matches Launch, where such bugs are
    // dropped.
    double ValueOf(BugType type) const {
        const size_t k = KindIndex(type);
        return k < bugKinds_.size() ? Value(bugKinds_[k]) : 0;
    }

    double UpCost(const BugKind& k) const {
        return k.baseUpCost * std::pow(k.row->Upcostaddmulti, k.level - 1);
    }

    // Looks up the row for phoneId_ and parses its two thresholds. Without a row terminal_ stays
    // null, which Finished takes as the end; callers must check that before using the thresholds.
    void LoadTerminal() {
        terminal_ = nullptr;
        for (const auto& row : tables_.phoneDB.dataList) {
            if (row.Id == phoneId_) {
                terminal_ = &row;
                break;
            }
        }
        if (terminal_) {
            nextGold_ = ToDouble(terminal_->Unlockcostgold);
            nextBugs_ = ToDouble(terminal_->Unlockcostbug);
        }
    }

    // Puts employees and bug kinds back to level 1, leaves only the tap entry open and drops the
    // bugs in the air. Skill levels and unspent points are not touched.
    void ResetBoard() {
        for (auto& e : employees_) {
            e.open = e.row->PLAYERTYPE == PlayerType::Tap;
            e.level = 1;
            e.strikeCarry = 0;
        }
        for (auto& k : bugKinds_) {
            k.open = false;
            k.level = 1;
        }
        for (auto& slot : flying_) {
            std::fill(slot.begin(), slot.end(), 0);
        }
    }

    // The null test must come first, since the second half reads the row.
    bool Finished() const { return !terminal_ || terminal_->PHONETYPE == PhoneType::Phone8; }

    // -- The player's view: how far the next terminal is

    Rates ActiveRates() const {
        const double taps = options_.tapsPerSecond * ClickBugCount();
        // Taps make bugs of the normal type, so each is worth that type's value and counts as one
        // bug.
        Rates r{taps * ValueOf(BugType::Normal), taps};
        for (const auto& e : employees_) {
            if (e.open && e.row->PLAYERTYPE != PlayerType::Tap) {
                // Strikes per second times bugs per strike: speed 3 over 6 units is 0.5 strikes,
                // and at level 20 with 3 bugs each that is 1.5 bugs/s.
                const double bugs = Speed(e) / board_.travelPerStrike * BugCountOf(e.level);
                r.bugs += bugs;
                r.gold += bugs * ValueOf(e.row->BUGTYPE);
            }
        }
        return r;
    }

    /// Seconds of calendar time to the next terminal at today's rates, offline income included.
    double TimeToNextTerminal(double gold, double bugs) const {
        const Rates active = ActiveRates();
        // Time away pays the value of one normal bug per second, raised by the offline skill.
        const double offline = ValueOf(BugType::Normal) * (1 + effects_.offlineReward);
        // Spreads a day's income over all 86400 seconds. With 3600 active seconds at 100 gold and
        // 43200 offline at 10, that is about 9.2 gold/s.
        const double goldPerSecond = (active.gold * activePerDay_ + offline * offlinePerDay_) / 86400;
        // Bugs come from active play only, so offline time adds none.
        const double bugsPerSecond = active.bugs * activePerDay_ / 86400;
        // A need already met takes no time, even at rate zero; an unmet need at rate zero is never
        // reached.
        const auto wait = [](double need, double rate) {
            return need <= 0 ? 0 : rate > 0 ? need / rate : kInfinity;
        };
        // Both thresholds must be held, so the slower one decides. A purchase that speeds up only
        // the other one does not shorten this time.
        return std::max(wait(nextGold_ - gold, goldPerSecond), wait(nextBugs_ - bugs, bugsPerSecond));
    }

    // -- One second of active play

    void Step() {
        // Lands the bugs due this second before launching new ones, then empties the slot for
        // reuse. Bugs still flying when a session ends stay in the ring and land in the first
        // seconds of the next, unless an upgrade clears them.
        auto& landing = flying_[static_cast<size_t>(now_) % flying_.size()];
        for (size_t k = 0; k < bugKinds_.size(); ++k) {
            // Bugs pay their value at landing, so a level bought while they fly already counts.
            const double pay = landing[k] * Value(bugKinds_[k]);
            gold_ += pay;
            earned_ += pay;
            bugs_ += landing[k];
            landing[k] = 0;
        }
        const size_t launchSlot =
            static_cast<size_t>(now_ + std::lround(board_.bugFlightSeconds)) % flying_.size();
        // The fraction carries over: 2.5 taps/s launch 2 taps in one second and 3 in the next.
        tapCarry_ += options_.tapsPerSecond;
        for (; tapCarry_ >= 1; tapCarry_ -= 1) {
            Launch(BugType::Normal, ClickBugCount(), launchSlot);
        }
        for (auto& e : employees_) {
            if (!e.open || e.row->PLAYERTYPE == PlayerType::Tap) {
                continue;
            }
            // Same carry as for taps: at 0.4 strikes/s the first strike comes in the third second,
            // leaving 0.2.
            for (e.strikeCarry += Speed(e) / board_.travelPerStrike; e.strikeCarry >= 1; e.strikeCarry -= 1) {
                Launch(e.row->BUGTYPE, BugCountOf(e.level), launchSlot);
            }
        }
        ++activeSeconds_;
        Shop();
        // A line every five minutes of active play, for the first hour only.
        if (activeSeconds_ <= 3600 && activeSeconds_ % 300 == 0) {
            Status("");
        }
    }

    void Launch(BugType type, int count, size_t slot) {
        const size_t k = KindIndex(type);
        if (k < bugKinds_.size()) {
            // Opens the kind for upgrades in BuyLevel.
            bugKinds_[k].open = true;
            flying_[slot][k] += count;
        }
    }

    void CollectOffline(long away) {
        if (away < kOfflineMinSeconds) {
            return;
        }
        // With a normal bug worth 2, three hours away pay 7200 × 2 = 14400, and an offline bonus
        // of 0.5 makes that 21600.
        const double income =
            ValueOf(BugType::Normal) * static_cast<double>(std::min<long>(away, kOfflineCapSeconds));
        const double total = income * (1 + effects_.offlineReward);
        gold_ += total;
        earned_ += total;
        // Kept beside the total so that Upgrade can work out the offline share.
        earnedOffline_ += total;
        Shop();
    }

    /// The player buys the cheapest thing that brings the next terminal closer, unlocks (bugs) first,
    /// then levels (gold), and upgrades the terminal the moment both thresholds are held.
    void Shop() {
        while (!Finished()) {
            // Tested before every purchase, so gold or bugs that already suffice are not spent on
            // something else.
            if (gold_ >= nextGold_ && bugs_ >= nextBugs_) {
                Upgrade();
                continue;
            }
            // Levels are looked at only when no unlock helps. After either purchase the loop
            // starts over, since the rates and prices have changed.
            if (!BuyUnlock() && !BuyLevel()) {
                return;
            }
        }
    }

    // Tries each affordable employee by opening it for a moment and asking for the new waiting
    // time, then buys the cheapest that shortens it. Returns false if none does.
    bool BuyUnlock() {
        const double before = TimeToNextTerminal(gold_, bugs_);
        Employee* best = nullptr;
        for (auto& e : employees_) {
            const double cost = e.unlockCost;
            // Equal prices keep the earlier row.
            if (e.open || cost > bugs_ || (best && cost >= best->unlockCost)) {
                continue;
            }
            e.open = true;
            // The price is taken off the bugs held, so the unlock must earn back its cost. Holding
            // 400 of 1000 at 1 bug/s takes 600 s; paying 100 to reach 2 bugs/s takes 350 s, if
            // gold is not the slower need.
            if (TimeToNextTerminal(gold_, bugs_ - cost) < before) {
                best = &e;
            }
            // Closed again so that every candidate is judged on its own.
            e.open = false;
        }
        if (!best) {
            return false;
        }
        best->open = true;
        bugs_ -= best->unlockCost;
        std::printf("%s  %5.1f active min  terminal %d  unlocked %-10s for %s bugs\n", Clock(now_).c_str(),
                    activeSeconds_ / 60.0, phoneId_, std::string(ToString(best->row->PLAYERTYPE)).c_str(),
                    Amount(best->unlockCost).c_str());
        if (phoneId_ == 1 && best->row->PLAYERTYPE == PlayerType::Programmer) {
            firstEmployeeSeconds_ = activeSeconds_;
        }
        return true;
    }

    // The same trial as BuyUnlock, paid in gold, with employees and bug kinds competing for one
    // cheapest purchase.
    bool BuyLevel() {
        const double before = TimeToNextTerminal(gold_, bugs_);
        // Points at the level itself, so both kinds of purchase share one result. It stays valid
        // because the lists keep their size after construction.
        int* bestLevel = nullptr;
        double bestCost = kInfinity;
        const auto consider = [&](int& level, double cost) {
            if (cost > gold_ || cost >= bestCost) {
                return;
            }
            ++level;
            if (TimeToNextTerminal(gold_ - cost, bugs_) < before) {
                bestLevel = &level;
                bestCost = cost;
            }
            // Undoes the trial; the chosen level is raised for good only after all candidates were
            // compared.
            --level;
        };
        for (auto& e : employees_) {
            if (e.open && e.row->PLAYERTYPE != PlayerType::Tap && e.level < e.row->Maxlevel) {
                consider(e.level, LevelUpCost(e));
            }
        }
        // Bug kinds have no highest level here, unlike employees.
        for (auto& k : bugKinds_) {
            if (k.open) {
                consider(k.level, UpCost(k));
            }
        }
        if (!bestLevel) {
            return false;
        }
        ++*bestLevel;
        gold_ -= bestCost;
        return true;
    }

    // Closes the books on the terminal being left, then starts the next one empty. The order
    // matters: the record and the skill points need the old terminal's data, and the effects need
    // the levels just bought.
    void Upgrade() {
        std::printf("%s  %5.1f active min  terminal %d  left holding %s gold, %s bugs\n", Clock(now_).c_str(),
                    activeSeconds_ / 60.0, phoneId_, Amount(gold_).c_str(), Amount(bugs_).c_str());
        // The test avoids dividing by zero when nothing was earned.
        reached_.push_back({phoneId_, now_, activeSeconds_, earned_ > 0 ? earnedOffline_ / earned_ : 0});
        earned_ = 0;
        earnedOffline_ = 0;
        // Must come before LoadTerminal, which replaces the row these points are read from.
        skillPoints_ += terminal_->Skillpoint;
        ++phoneId_;
        LoadTerminal();
        // Gold and bugs beyond the thresholds are not carried over.
        gold_ = 0;
        bugs_ = 0;
        ResetBoard();
        SpendSkillPoints();
        UpdateSkillEffects();
        std::printf("%s  %5.1f active min  ==> terminal %d reached; skills %s\n", Clock(now_).c_str(),
                    activeSeconds_ / 60.0, phoneId_, SkillText().c_str());
    }

    /// Cheapest skill level first; the boost-time skills last, as this player watches no videos.
    void SpendSkillPoints() {
        // Buys one level per round, since each one raises that skill's next price.
        while (true) {
            size_t best = skillLevels_.size();
            int bestCost = std::numeric_limits<int>::max();
            bool bestBoost = true;
            for (size_t i = 0; i < skillLevels_.size(); ++i) {
                const auto& row = tables_.phoneSkillDB.dataList[i];
                // Cost 2 with step 1 makes the fourth level, bought at level 3, cost 5.
                const int cost = row.Cost + skillLevels_[i] * row.Costadd;
                const bool boost = row.PHONESKILLTYPE == PhoneSkillType::MoveSpeedDoubleTime ||
                                   row.PHONESKILLTYPE == PhoneSkillType::BugValueDoubleTime;
                if (skillLevels_[i] >= row.Maxlevel || cost > skillPoints_) {
                    continue;
                }
                // False sorts before true, so an ordinary skill for 5 points beats a boost skill
                // for 1. Among equals the earlier row wins.
                if (std::tie(boost, cost) < std::tie(bestBoost, bestCost) || best == skillLevels_.size()) {
                    best = i;
                    bestCost = cost;
                    bestBoost = boost;
                }
            }
            // Nothing affordable is left; the remaining points wait for the next upgrade.
            if (best == skillLevels_.size()) {
                return;
            }
            skillPoints_ -= bestCost;
            ++skillLevels_[best];
        }
    }

    std::string SkillText() const {
        std::string text;
        for (size_t i = 0; i < skillLevels_.size(); ++i) {
            text += std::string(ToString(tables_.phoneSkillDB.dataList[i].PHONESKILLTYPE)) + " " +
                    std::to_string(skillLevels_[i]) + (i + 1 < skillLevels_.size() ? ", " : "");
        }
        return text + " (" + std::to_string(skillPoints_) + " points left)";
    }

    void Status(const char* note) {
        const Rates r = ActiveRates();
        // Each entry brings its own leading space, so the list can follow its label directly and
        // may be empty.
        std::string levels;
        for (const auto& e : employees_) {
            if (e.open && e.row->PLAYERTYPE != PlayerType::Tap) {
                levels += " " + std::to_string(e.level);
            }
        }
        std::string kinds;
        for (const auto& k : bugKinds_) {
            if (k.open) {
                kinds += " " + std::to_string(k.level);
            }
        }
        std::printf(
            "%s  %5.1f active min  terminal %d  gold %-8s bugs %-8s  %s gold/s %s bugs/s  "
            "employees%s  bug kinds%s  %s\n",
            Clock(now_).c_str(), activeSeconds_ / 60.0, phoneId_, Amount(gold_).c_str(),
            Amount(bugs_).c_str(), Amount(r.gold).c_str(), Amount(r.bugs).c_str(), levels.c_str(),
            kinds.c_str(), note);
    }

    void Summary() const {
        std::printf("\nfirst employee unlocked after %ld s of play\n", firstEmployeeSeconds_);
        std::printf("terminal  left at             active min  gold earned offline\n");
        for (const auto& r : reached_) {
            std::printf("%8d  %-18s  %10.1f  %18.1f %%\n", r.phoneId, Clock(r.at).c_str(),
                        r.activeSeconds / 60.0, r.offlineShare * 100);
        }
        // Reached when the days ran out first.
        if (!Finished()) {
            std::printf("still on terminal %d after %d days\n", phoneId_, options_.days);
        }
    }

    // One terminal that was left. Both times count from the start of the whole run, not from the
    // arrival on that terminal.
    struct Reached {
        int phoneId;
        long at;
        long activeSeconds;
        double offlineShare;  ///< of the gold earned on that terminal
    };

    // Held by reference, and the row pointers of employees, bug kinds and terminal point into it,
    // so the tables must outlive the simulation and stay unchanged.
    const BalanceTables& tables_;
    Options options_;
    BoardRates board_;
    std::vector<Employee> employees_;
    std::vector<BugKind> bugKinds_;
    std::vector<int> skillLevels_;
    SkillEffects effects_;
    const PhoneDBData* terminal_ = nullptr;
    double nextGold_ = 0;
    double nextBugs_ = 0;
    std::vector<std::vector<double>> flying_;  ///< bugs in the air by the second they land, by kind
    std::vector<Reached> reached_;
    double activePerDay_ = 0;
    double offlinePerDay_ = 0;
    double gold_ = 0;
    // Gross income on the current terminal; purchases lower gold_ but not this.
    double earned_ = 0;
    double earnedOffline_ = 0;
    double bugs_ = 0;
    double tapCarry_ = 0;
    int skillPoints_ = 0;
    int phoneId_ = 1;
    // Calendar seconds since the start of play, breaks included, while activeSeconds_ counts only
    // seconds played.
    long now_ = 0;
    long activeSeconds_ = 0;
    // Stays -1 until the Programmer is unlocked on the first terminal.
    long firstEmployeeSeconds_ = -1;
};

}  // namespace

// Returns 2 if the sessions do not fit into a day and 1 if the tables have problems.
int main(int argc, char** argv) {
    Options options;
    CLI::App app{"Plays the balance tables with a scripted player and prints the pacing."};
    app.add_option("--tables", options.tables, "folder of the table CSV files");
    // Zero is allowed and means a player who never taps.
    app.add_option("--taps", options.tapsPerSecond, "taps per second while playing")
        ->check(CLI::NonNegativeNumber)
        ->capture_default_str();
    app.add_option("--first-session", options.firstSessionMinutes, "minutes of the first session")
        ->capture_default_str();
    app.add_option("--session", options.sessionMinutes, "minutes of every later session")
        ->capture_default_str();
    app.add_option("--sessions-per-day", options.sessionsPerDay, "sessions a day")->capture_default_str();
    app.add_option("--gap", options.sessionGapHours, "hours from one session's start to the next")
        ->capture_default_str();
    app.add_option("--days", options.days, "days to play at most")->capture_default_str();
    app.add_option("--seed", options.seed, "seed of the board measurement")->capture_default_str();
    CLI11_PARSE(app, argc, argv);
    // Start of the day's last session plus the longest session length: with the defaults 3 × 5 +
    // 0.5 = 15.5 hours.
    const double dayHours = options.sessionGapHours * (options.sessionsPerDay - 1) +
                            std::max(options.firstSessionMinutes, options.sessionMinutes) / 60.0;
    if (options.sessionsPerDay < 1 || dayHours > 24) {
        std::fprintf(stderr, "the sessions of a day must fit in 24 hours\n");
        return 2;
    }
    // Without a given folder, the assets beside the executable win over those in the working
    // directory.
    if (options.tables.empty()) {
        const auto assets = mirevo::Resources::FindNextToExecutable();
        options.tables = ((assets ? *assets : std::filesystem::path("assets")) / "tables").string();
    }

    mirevo::Log log;
    BalanceTables tables;
    if (!LoadBalanceTables(options.tables, tables, log).empty()) {
        std::fprintf(stderr, "the tables in %s have problems (see above)\n", options.tables.c_str());
        return 1;
    }
    // The board measurement is the only random part, so the same seed, options and tables print
    // the same run again.
    std::mt19937 random(options.seed);
    Simulation(tables, options, MeasureBoard(random)).Run();
    return 0;
}
