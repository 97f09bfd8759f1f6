// The board's physics load: bugs launched from the centre of a 5.6 × 5.2 board that collide with its
// four walls only and are relaunched from the centre at their first wall contact, so their number
// stays constant, plus six employees bouncing off the walls and the terminal. The same load runs in a
// bare Box2D world and in PhysicsWorld through components; PhysicsWorld's runs report how many times
// faster they are than the bare world's run of the same size (when it ran first) and how many heap
// allocations a warm step makes.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <numbers>
#include <random>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/MirroredBox2D.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody2D.h"
#include "game/PhysicsLayers.h"

namespace {

using mirevo::BoxCollider2D;
using mirevo::Collision2D;
using mirevo::CollisionFilter;
using mirevo::Component;
using mirevo::Engine;
using mirevo::PhysicsWorld;
using mirevo::RigidBody2D;
using mirevo::SceneObject;
using mirevo::Vec2;

constexpr float kStep = PhysicsWorld::kFixedStep;
constexpr float kHalfWidth = 2.8f;
constexpr float kHalfHeight = 2.6f;
constexpr float kWallThickness = 0.02f;
constexpr Vec2 kTerminalSize{1.0f, 1.8f};
constexpr float kBugSize = 0.2f;
constexpr float kBugSpeed = 1.2f;
constexpr float kEmployeeSize = 0.25f;
constexpr float kEmployeeSpeed = 2.5f;
constexpr int kEmployees = 6;
// These steps run untimed before measuring, so that start-up work and buffer growth stay out of
// the figures.
constexpr int kWarmSteps = 50;

// The board's own layers, so what is measured and tested is what the game uses.
constexpr uint16_t kBug = PhysicsLayers::kBug;
constexpr CollisionFilter kWallFilter = PhysicsLayers::Wall;
constexpr CollisionFilter kPhoneFilter = PhysicsLayers::Phone;
constexpr CollisionFilter kEmployeeFilter = PhysicsLayers::Employee;
constexpr CollisionFilter kBugFilter = PhysicsLayers::Bug;

struct Box {
    Vec2 center;
    Vec2 size;
    CollisionFilter filter;
};

// Both boards build their fixed bodies from this one list, so a change here alters the two
// workloads together.
const std::vector<Box>& BoardBoxes() {
    static const std::vector<Box> boxes = {
        {{-kHalfWidth, 0}, {kWallThickness, 2 * kHalfHeight}, kWallFilter},
        {{kHalfWidth, 0}, {kWallThickness, 2 * kHalfHeight}, kWallFilter},
        {{0, kHalfHeight}, {2 * kHalfWidth, kWallThickness}, kWallFilter},
        {{0, -kHalfHeight}, {2 * kHalfWidth, kWallThickness}, kWallFilter},
        {{0, 0}, kTerminalSize, kPhoneFilter},
    };
    return boxes;
}

/// Launches in random directions; a bug's first position is somewhere along its way from the centre
/// to a wall, as if launched at a random time before, so the runs start in their steady state.
class Launcher {
public:
    Vec2 Direction() {
        float a = angle_(random_);
        return {std::cos(a), std::sin(a)};
    }
    // Finds how far a bug can go before its centre comes within one bug size of a wall's centre
    // line, then takes a random share of that. For direction (1, 0) the reach is min(2.6 / 1, 2.4
    // / 0.000001) = 2.6, so a fraction of 0.5 puts the bug at (1.3, 0).
    Vec2 Along(Vec2 direction) {
        // The floor of 1e-6 avoids a division by zero when the direction runs along an axis; the
        // other component then sets the reach.
        float reach = std::min((kHalfWidth - kBugSize) / std::max(std::abs(direction.x), 1e-6f),
                               (kHalfHeight - kBugSize) / std::max(std::abs(direction.y), 1e-6f));
        return direction * (reach * fraction_(random_));
    }

private:
    // The fixed seed makes every run repeat the same draws. Both boards draw in the same order,
    // employees first and then a direction and a fraction for each bug, so they start from the
    // same layout.
    std::mt19937 random_{20240601};
    std::uniform_real_distribution<float> angle_{0, 2 * std::numbers::pi_v<float>};
    std::uniform_real_distribution<float> fraction_{0, 1};
};

// ---- The bare Box2D world ---------------------------------------------------------------------------

class BareBoard : public b2ContactListener {
public:
    // Gravity is zero, so bodies keep a straight course between contacts. The world holds a
    // pointer to this object as its listener, so the board has to stay at one address.
    explicit BareBoard(int bugs) : world_(b2Vec2(0, 0)) {
        world_.SetContactListener(this);
        for (const Box& box : BoardBoxes()) {
            b2BodyDef def;
            def.position.Set(box.center.x, box.center.y);
            AddBoardBox(*world_.CreateBody(&def), box.size, box.filter);
        }
        // Sixty percent of the way to the lower left corner (0.6 × 2.8 and 0.6 × 2.6), clear of
        // the terminal, which reaches to x = -0.5 and y = -0.9.
        Vec2 start{-1.68f, -1.56f};
        for (int i = 0; i < kEmployees; ++i) {
            AddBody(start, launcher_.Direction() * kEmployeeSpeed, kEmployeeSize, kEmployeeFilter);
        }
        bugs_.reserve(static_cast<size_t>(bugs));
        for (int i = 0; i < bugs; ++i) {
            Vec2 d = launcher_.Direction();
            bugs_.push_back(AddBody(launcher_.Along(d), d * kBugSpeed, kBugSize, kBugFilter));
        }
    }

    // Steps the world, then sends each bug that met a wall back to the centre in a new direction.
    // Moving bodies has to wait until world_.Step returns, since Box2D locks the world while it
    // solves and calls BeginContact.
    void Step() {
        hits_.clear();
        world_.Step(kStep, 8, 3);
        for (b2Body* bug : hits_) {
            Vec2 v = launcher_.Direction() * kBugSpeed;
            bug->SetTransform(b2Vec2(0, 0), 0);
            bug->SetLinearVelocity(b2Vec2(v.x, v.y));
        }
    }

    // Either fixture may be the bug, so both sides are tested. The other side is not looked at:
    // bugs collide with walls only, so a contact with a bug in it is a wall hit.
    void BeginContact(b2Contact* contact) override {
        b2Fixture* a = contact->GetFixtureA();
        b2Fixture* b = contact->GetFixtureB();
        if (a->GetFilterData().categoryBits == kBug) {
            hits_.push_back(a->GetBody());
        } else if (b->GetFilterData().categoryBits == kBug) {
            hits_.push_back(b->GetBody());
        }
    }

private:
    b2Body* AddBody(Vec2 at, Vec2 velocity, float size, CollisionFilter filter) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.fixedRotation = true;
        def.position.Set(at.x, at.y);
        def.linearVelocity.Set(velocity.x, velocity.y);
        b2Body* body = world_.CreateBody(&def);
        AddBoardBox(*body, {size, size}, filter);
        return body;
    }

    b2World world_;
    Launcher launcher_;
    std::vector<b2Body*> bugs_;
    std::vector<b2Body*> hits_;
};

// ---- The same board through PhysicsWorld -----------------------------------------------------------

/// What a bug does at its first wall contact: relaunch at once, or go back to a pool that relaunches
/// it after the step (deactivated in between, as the game's pool does).
class Relaunch : public Component {
public:
    // `pool` chooses the mode: null relaunches inside the contact callback, otherwise the bug
    // waits in the list for WorldBoard::Step. Both pointers refer to members of the board and are
    // not owned.
    Relaunch(Launcher& launcher, std::vector<Relaunch*>* pool) : launcher_(&launcher), pool_(pool) {}

    void Awake() override { body_ = GetComponent<RigidBody2D>(); }
    void OnCollisionEnter2D(const Collision2D& c) override {
        if (!c.gameObject->CompareTag("Boundary")) {
            return;
        }
        if (pool_ != nullptr) {
            gameObject().SetActive(false);
            pool_->push_back(this);
        } else {
            Launch();
        }
    }
    // Pooled bugs arrive here deactivated, so they are switched on again before they get their
    // position and velocity.
    void Launch() {
        gameObject().SetActive(true);
        gameObject().SetPosition({0, 0, 0});
        body_->SetVelocity(launcher_->Direction() * kBugSpeed);
    }

private:
    Launcher* launcher_;
    std::vector<Relaunch*>* pool_;
    RigidBody2D* body_ = nullptr;
};

// Builds the layout of BareBoard from scene objects and components. Bugs hold pointers to
// launcher_ and pool_, so the board must not move once it is built.
class WorldBoard {
public:
    WorldBoard(int bugs, bool pooled) : engine_(mirevo::EngineConfig{}) {
        engine_.log().SilenceConsole();
        engine_.AddSystem(std::make_unique<PhysicsWorld>());
        world_ = mirevo::FindPhysics(engine_);
        mirevo::Scene& scene = engine_.CreateScene("Board");
        for (const Box& box : BoardBoxes()) {
            SceneObject& wall = scene.CreateObject(box.filter == kPhoneFilter ? "Phone" : "Wall");
            // Relaunch recognises walls by this tag; a wall tagged differently would not send bugs
            // back.
            wall.SetTag(box.filter == kPhoneFilter ? "Phone" : "Boundary");
            wall.SetPosition({box.center.x, box.center.y, 0});
            auto& collider = wall.AddComponent<BoxCollider2D>();
            collider.SetSize(box.size);
            collider.SetCollisionFilter(box.filter);
        }
        SceneObject& players = scene.CreateObject("Players");
        for (int i = 0; i < kEmployees; ++i) {
            AddBody(players, {-1.68f, -1.56f}, launcher_.Direction() * kEmployeeSpeed, kEmployeeSize,
                    kEmployeeFilter);
        }
        SceneObject& bugRoot = scene.CreateObject("Bugs");
        pool_.reserve(static_cast<size_t>(bugs));
        for (int i = 0; i < bugs; ++i) {
            Vec2 d = launcher_.Direction();
            SceneObject& bug = AddBody(bugRoot, launcher_.Along(d), d * kBugSpeed, 1.0f, kBugFilter);
            // A collider of size 1 scaled by 0.2 covers the same 0.2 box in the world as a bug in
            // BareBoard.
            bug.SetLocalScale({kBugSize, kBugSize, kBugSize});
            bug.AddComponent<Relaunch>(launcher_, pooled ? &pool_ : nullptr);
        }
        // A frame without time starts the components, as the game's first frame does.
        engine_.Frame(0);
    }

    // Calls the physics step directly instead of engine_.Frame, so other frame work stays out of
    // the measurement. In pooled mode the bugs that hit a wall are relaunched here, inside the
    // timed part; otherwise pool_ is empty and the loop does nothing.
    void Step() {
        world_->OnFixedStep(engine_, kStep);
        for (Relaunch* bug : pool_) {
            bug->Launch();
        }
        // Without this, bugs already in flight would be sent to the centre again after the next
        // step.
        pool_.clear();
    }
    PhysicsWorld::Stats stats() const { return world_->stats(); }

private:
    SceneObject& AddBody(SceneObject& parent, Vec2 at, Vec2 velocity, float size, CollisionFilter filter) {
        SceneObject& obj = parent.CreateChild("Body");
        obj.SetPosition({at.x, at.y, 0});
        auto& body = obj.AddComponent<RigidBody2D>();
        body.SetFixedRotation(true);
        body.SetCollisionFilter(filter);
        body.SetVelocity(velocity);
        obj.AddComponent<BoxCollider2D>().SetSize({size, size});
        return obj;
    }

    Engine engine_;
    PhysicsWorld* world_ = nullptr;
    Launcher launcher_;
    std::vector<Relaunch*> pool_;
};

// Results of the bare runs by bug count, kept for the whole process so that later benchmarks can
// read them. The library may call a benchmark several times while it settles on an iteration
// count; each call overwrites the entry, so the last one stays.
std::map<int64_t, double>& BareMillisecondsPerStep() {
    static std::map<int64_t, double> results;
    return results;
}

template <class Board>
double RunSteps(benchmark::State& state, Board& board) {
    for (int i = 0; i < kWarmSteps; ++i) {
        board.Step();
    }
    int64_t steps = 0;
    uint64_t allocations = 0;
    double seconds = 0;
    for (auto _ : state) {
        uint64_t before = mirevo::bench::AllocationCount();
        auto start = std::chrono::steady_clock::now();
        board.Step();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        allocations += mirevo::bench::AllocationCount() - before;
        ++steps;
    }
    // For example, 0.5 seconds over 1000 steps is 0.5 ms per step; zero steps give 0 rather than a
    // division by zero.
    double ms = steps > 0 ? seconds * 1e3 / static_cast<double>(steps) : 0;
    state.counters["ms_per_step"] = ms;
    state.counters["allocs_per_step"] =
        steps > 0 ? static_cast<double>(allocations) / static_cast<double>(steps) : 0;
    return ms;
}

void BM_Physics_BareBox2D(benchmark::State& state) {
    BareBoard board(static_cast<int>(state.range(0)));
    BareMillisecondsPerStep()[state.range(0)] = RunSteps(state, board);
}

void WorldRun(benchmark::State& state, bool pooled) {
    WorldBoard board(static_cast<int>(state.range(0)), pooled);
    double ms = RunSteps(state, board);
    state.counters["fast_bodies"] = static_cast<double>(board.stats().fastBodies);
    state.counters["box2d_bodies"] = static_cast<double>(board.stats().box2dBodies);
    // When the bare run of this size was filtered out there is no entry, and the ratio is left
    // out. With 5 ms bare and 0.05 ms here it reads 100.
    auto bare = BareMillisecondsPerStep().find(state.range(0));
    if (bare != BareMillisecondsPerStep().end() && ms > 0) {
        state.counters["x_faster_than_box2d"] = bare->second / ms;
    }
}

void BM_Physics_World(benchmark::State& state) {
    WorldRun(state, false);
}

void BM_Physics_WorldPooled(benchmark::State& state) {
    WorldRun(state, true);
}

}  // namespace

// The bare runs are registered first because benchmarks run in registration order and the other
// two look up their results.
BENCHMARK(BM_Physics_BareBox2D)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Physics_World)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Physics_WorldPooled)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
