#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody2D.h"
#include "game/PhysicsLayers.h"
#include "tests/support/TestEngine.h"

namespace mirevo {
namespace {

using testing::TestEngine;

// The board's layers: employees hit walls and the terminal, bugs hit walls only.
// The board's own layers, so what is measured and tested is what the game uses.
constexpr uint16_t kWall = PhysicsLayers::kWall;
constexpr uint16_t kBug = PhysicsLayers::kBug;
constexpr CollisionFilter kWallFilter = PhysicsLayers::Wall;
constexpr CollisionFilter kPhoneFilter = PhysicsLayers::Phone;
constexpr CollisionFilter kEmployeeFilter = PhysicsLayers::Employee;
constexpr CollisionFilter kBugFilter = PhysicsLayers::Bug;

constexpr float kHalfWidth = 2.8f;  // a 5.6 × 5.2 board
constexpr float kHalfHeight = 2.6f;
constexpr float kWallThickness = 0.02f;

Vec2 Direction(float degrees) {
    float r = degrees * std::numbers::pi_v<float> / 180.0f;
    return {std::cos(r), std::sin(r)};
}

struct Hit {
    std::string name;
    std::string tag;
    uint64_t step = 0;
    Vec2 point;
    Vec2 normal;
    Vec2 relativeVelocity;
    Collider2D* collider = nullptr;
    RigidBody2D* rigidbody = nullptr;
};

/// Keeps every contact its object gets; `onHit` runs after each one is kept.
class Recorder : public Component {
public:
    void OnCollisionEnter2D(const Collision2D& c) override {
        hits.push_back({c.gameObject->name(), c.gameObject->tag(), FindPhysics(engine())->stats().steps,
                        c.point, c.normal, c.relativeVelocity, c.collider, c.rigidbody});
        if (onHit) {
            onHit(c);
        }
    }
    void OnTriggerEnter2D(Collider2D& other) override { triggers.push_back(other.gameObject().name()); }

    std::vector<Hit> hits;
    std::vector<std::string> triggers;
    std::function<void(const Collision2D&)> onHit;
};

/// A fresh engine with a physics world and the game's board: four thin walls tagged "Boundary" and
/// named after their side, and a terminal tagged "Phone" in the middle.
class Physics : public ::testing::Test {
public:
    explicit Physics(bool fastPath = true) {
        e.AddSystem(std::make_unique<PhysicsWorld>());
        world = FindPhysics(e);
        world->SetFastPathEnabled(fastPath);
    }

    SceneObject& Wall(const std::string& name, Vec2 center, Vec2 size, CollisionFilter filter = kWallFilter) {
        SceneObject& obj = board.CreateChild(name);
        obj.SetTag("Boundary");
        obj.SetPosition({center.x, center.y, 0});
        auto& box = obj.AddComponent<BoxCollider2D>();
        box.SetSize(size);
        box.SetCollisionFilter(filter);
        obj.AddComponent<Recorder>();
        return obj;
    }
    void BuildBoard() {
        Wall("L", {-kHalfWidth, 0}, {kWallThickness, 2 * kHalfHeight});
        Wall("R", {kHalfWidth, 0}, {kWallThickness, 2 * kHalfHeight});
        Wall("T", {0, kHalfHeight}, {2 * kHalfWidth, kWallThickness});
        Wall("B", {0, -kHalfHeight}, {2 * kHalfWidth, kWallThickness});
        SceneObject& phone = Wall("Phone", {0, 0}, {1.0f, 1.8f}, kPhoneFilter);
        phone.SetTag("Phone");
    }

    /// A fixed-rotation box body of size 1 at `scale`, launched at `velocity`.
    RigidBody2D& Spawn(const std::string& name, Vec2 at, float scale, CollisionFilter filter, Vec2 velocity,
                       SceneObject* parent = nullptr) {
        SceneObject& obj = parent != nullptr ? parent->CreateChild(name) : scene.CreateObject(name);
        obj.SetPosition({at.x, at.y, 0});
        obj.SetLocalScale({scale, scale, scale});
        auto& body = obj.AddComponent<RigidBody2D>();
        body.SetFixedRotation(true);
        obj.AddComponent<BoxCollider2D>();
        body.SetCollisionFilter(filter);
        body.SetVelocity(velocity);
        obj.AddComponent<Recorder>();
        return body;
    }
    RigidBody2D& Bug(const std::string& name, Vec2 at, Vec2 velocity) {
        return Spawn(name, at, 0.2f, kBugFilter, velocity);
    }
    RigidBody2D& Employee(const std::string& name, Vec2 at, Vec2 velocity) {
        return Spawn(name, at, 0.25f, kEmployeeFilter, velocity);
    }

    static Recorder& RecorderOf(const Component& c) { return *c.gameObject().GetComponent<Recorder>(); }
    static std::vector<Hit>& HitsOf(const Component& c) { return RecorderOf(c).hits; }
    /// One frame per fixed step.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) {
            e.Frame(PhysicsWorld::kFixedStep);
        }
    }

    TestEngine t;
    Engine& e = t.engine();
    Scene& scene = e.CreateScene("Game");
    SceneObject& board = scene.CreateObject("Board");
    PhysicsWorld* world = nullptr;
};

/// The same behaviour must hold on both paths: through Box2D and through the fast path.
class BothPaths : public Physics, public ::testing::WithParamInterface<bool> {
protected:
    BothPaths() : Physics(GetParam()) {}
    bool fast() const { return GetParam(); }
};

INSTANTIATE_TEST_SUITE_P(Physics, BothPaths, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "FastPath" : "Box2D"; });

TEST_P(BothPaths, BouncingEmployeesKeepTheirEnergyFor15Seconds) {
    BuildBoard();
    std::vector<RigidBody2D*> employees;
    for (float degrees : {10.0f, 47.0f, 100.0f, 163.0f, 250.0f, 321.0f}) {
        employees.push_back(&Employee("E", {-1.68f, -1.56f}, Direction(degrees) * 2.0f));
    }
    Steps(750);
    EXPECT_EQ(world->stats().fastBodies, fast() ? employees.size() : 0u);
    for (RigidBody2D* body : employees) {
        EXPECT_NEAR(body->velocity().SqrMagnitude() / 4.0f, 1.0f, 5e-4f);
        EXPECT_GT(HitsOf(*body).size(), 5u);
    }
}

TEST_P(BothPaths, AFastEmployeeDoesNotTunnelThroughThinWalls) {
    BuildBoard();
    RigidBody2D& body = Employee("E", {-1.68f, -1.56f}, Direction(33) * 30.0f);
    for (int i = 0; i < 3000; ++i) {
        Steps(1);
        Vec2 p = body.position();
        ASSERT_LT(std::abs(p.x), kHalfWidth - kWallThickness / 2) << "step " << i;
        ASSERT_LT(std::abs(p.y), kHalfHeight - kWallThickness / 2) << "step " << i;
        ASSERT_FALSE(std::abs(p.x) < 0.5f && std::abs(p.y) < 0.9f) << "inside the terminal at step " << i;
    }
    EXPECT_NEAR(body.velocity().Magnitude(), 30.0f, 1e-3f);
}

TEST_P(BothPaths, FiltersDecideWhoTouchesWhom) {
    BuildBoard();
    // Left to right along y = 0.3: through the terminal and each other, to the right wall.
    RigidBody2D& bug = Bug("Bug", {-2.0f, 0.3f}, {1.2f, 0});
    RigidBody2D& otherBug = Bug("OtherBug", {2.0f, 0.3f}, {-1.2f, 0});
    RigidBody2D& employee = Employee("Employee", {-2.0f, -1.2f}, {0, 2.0f});
    Wall("Overlapping", {-kHalfWidth, 1.5f}, {0.2f, 0.2f});  // walls lying in walls touch nothing
    Steps(250);
    ASSERT_FALSE(HitsOf(bug).empty());
    EXPECT_EQ(HitsOf(bug).front().name, "R");
    for (const Hit& h : HitsOf(bug)) {
        EXPECT_EQ(h.tag, "Boundary") << h.name;
    }
    ASSERT_FALSE(HitsOf(otherBug).empty());
    EXPECT_EQ(HitsOf(otherBug).front().name, "L");
    // Up through the bugs' path to the top wall, back down; it misses the terminal, which employees hit.
    ASSERT_GE(HitsOf(employee).size(), 2u);
    EXPECT_EQ(HitsOf(employee)[0].name, "T");
    for (const char* wall : {"L", "T", "B"}) {
        for (const Hit& h : HitsOf(*board.Find(wall)->GetComponent<Recorder>())) {
            EXPECT_TRUE(h.name == "Bug" || h.name == "OtherBug" || h.name == "Employee")
                << wall << " hit " << h.name;
        }
    }
    RigidBody2D& striker = Employee("Striker", {-2.0f, 0}, {2.0f, 0});
    Steps(40);
    ASSERT_FALSE(HitsOf(striker).empty());
    EXPECT_EQ(HitsOf(striker).front().tag, "Phone");
    EXPECT_EQ(HitsOf(*board.Find("Phone")->GetComponent<Recorder>()).size(), 1u);
}

TEST_P(BothPaths, BothSidesHearOfAContactWithTheOtherSide) {
    BuildBoard();
    RigidBody2D& bug = Bug("Bug", {1.7f, -2.0f}, {0, -1.2f});
    Steps(40);
    ASSERT_EQ(HitsOf(bug).size(), 1u);
    const Hit& seenByBug = HitsOf(bug)[0];
    SceneObject& bottom = *board.Find("B");
    EXPECT_EQ(seenByBug.name, "B");
    EXPECT_EQ(seenByBug.tag, "Boundary");
    EXPECT_EQ(seenByBug.collider, bottom.GetComponent<Collider2D>());
    EXPECT_EQ(seenByBug.rigidbody, nullptr);
    EXPECT_NEAR(seenByBug.normal.x, 0, 1e-5f);
    EXPECT_NEAR(seenByBug.normal.y, 1, 1e-5f);
    EXPECT_NEAR(seenByBug.point.x, 1.7f, 1e-3f);
    EXPECT_NEAR(seenByBug.point.y, -kHalfHeight + 0.01f, 0.015f);  // between the faces, in the skins
    EXPECT_NEAR(seenByBug.relativeVelocity.y, -1.2f, 1e-5f);

    const auto& seenByWall = HitsOf(*bottom.GetComponent<Recorder>());
    ASSERT_EQ(seenByWall.size(), 1u);
    EXPECT_EQ(seenByWall[0].name, "Bug");
    EXPECT_EQ(seenByWall[0].rigidbody, &bug);
    EXPECT_EQ(seenByWall[0].step, seenByBug.step);
    EXPECT_NEAR(seenByWall[0].normal.y, -1, 1e-5f);
    EXPECT_NEAR(seenByWall[0].relativeVelocity.y, 1.2f, 1e-5f);
    // It bounced off at full speed.
    EXPECT_NEAR(bug.velocity().y, 1.2f, 1e-5f);
}

TEST_P(BothPaths, ABodySpawnedInsideAWallReportsOneContact) {
    BuildBoard();
    RigidBody2D& resting = Bug("Resting", {0, -kHalfHeight}, {});
    Steps(10);
    ASSERT_EQ(HitsOf(resting).size(), 1u);
    EXPECT_EQ(HitsOf(resting)[0].step, 1u);
    EXPECT_EQ(HitsOf(resting)[0].name, "B");
}

TEST_P(BothPaths, AHandlerThatPoolsItsBodyDropsItsLaterContactsEvenIfReenabled) {
    BuildBoard();
    // In the bottom-left corner: two walls at once, in the first step.
    RigidBody2D& bug = Bug("Bug", {-kHalfWidth + 0.05f, -kHalfHeight + 0.05f}, {-1.2f, -1.2f});
    RigidBody2D& other = Bug("Other", {kHalfWidth - 0.05f, kHalfHeight - 0.05f}, {1.2f, 1.2f});
    int paid = 0;
    RecorderOf(bug).onHit = [&](const Collision2D&) {
        ++paid;
        bug.gameObject().SetActive(false);
    };
    // A later handler takes the pooled bug straight back out, as the pool does.
    RecorderOf(other).onHit = [&](const Collision2D&) {
        bug.gameObject().SetPosition({0, 0, 0});
        bug.gameObject().SetActive(true);
    };
    Steps(1);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(HitsOf(bug).size(), 1u);
    int wallsTold = 0;
    for (const char* wall : {"L", "B"}) {
        wallsTold += static_cast<int>(HitsOf(*board.Find(wall)->GetComponent<Recorder>()).size());
    }
    EXPECT_EQ(wallsTold, 1);
    EXPECT_EQ(HitsOf(other).size(), 2u);
}

TEST_P(BothPaths, DisabledBodiesStayPutAndContinueFromWhereTheyAreReenabled) {
    BuildBoard();
    RigidBody2D& bug = Bug("Bug", {1.0f, 1.5f}, {1.2f, 0});
    Steps(10);
    SceneObject& obj = bug.gameObject();
    obj.SetActive(false);
    Vec3 parked = obj.position();
    Steps(20);
    EXPECT_FALSE(bug.IsSimulated());
    EXPECT_EQ(obj.position(), parked);
    EXPECT_EQ(bug.position(), parked.XY());
    EXPECT_TRUE(HitsOf(bug).empty());

    obj.SetPosition({-1.0f, 1.5f, 0});
    bug.SetVelocity({0, -1.2f});
    obj.SetActive(true);
    Steps(10);
    EXPECT_NEAR(obj.position().x, -1.0f, 1e-5f);
    EXPECT_NEAR(obj.position().y, 1.5f - 1.2f * 0.2f, 1e-4f);
    // Put back inside a wall it already touched once: a new contact.
    obj.SetActive(false);
    obj.SetPosition({0, kHalfHeight, 0});
    obj.SetActive(true);
    Steps(1);
    ASSERT_EQ(HitsOf(bug).size(), 1u);
    EXPECT_EQ(HitsOf(bug)[0].name, "T");
}

TEST_P(BothPaths, AColliderSwitchedWhileItsObjectIsInactiveCountsOnceItIsActiveAgain) {
    BuildBoard();
    RigidBody2D& bug = Bug("Bug", {kHalfWidth - 0.5f, 1.5f}, {1.2f, 0});
    auto& box = *bug.gameObject().GetComponent<BoxCollider2D>();
    SceneObject& obj = bug.gameObject();
    Steps(1);
    // Switched off while pooled: once back, the bug flies through the right wall.
    obj.SetActive(false);
    box.SetEnabled(false);
    obj.SetActive(true);
    Steps(30);
    EXPECT_TRUE(HitsOf(bug).empty());
    EXPECT_GT(obj.position().x, kHalfWidth);

    // Switched on while pooled: once back, it hits the wall again.
    obj.SetActive(false);
    box.SetEnabled(true);
    obj.SetPosition({kHalfWidth - 0.5f, 1.5f, 0});
    obj.SetActive(true);
    Steps(30);
    ASSERT_EQ(HitsOf(bug).size(), 1u);
    EXPECT_EQ(HitsOf(bug)[0].name, "R");
}

TEST_P(BothPaths, TransformsSyncBothWays) {
    BuildBoard();
    SceneObject& root = scene.CreateObject("Root");
    root.SetPosition({0.5f, 0.25f, 0});
    root.SetLocalScale({2, 2, 2});
    RigidBody2D& bug = Spawn("Bug", {1.0f, 1.0f}, 0.1f, kBugFilter, {1.2f, 0}, &root);
    Steps(5);
    // Physics to transform: world position through a scaled parent.
    EXPECT_NEAR(bug.gameObject().position().x, 1.0f + 1.2f * 0.1f, 1e-4f);
    EXPECT_EQ(bug.gameObject().position().XY(), bug.position());
    EXPECT_NEAR(bug.gameObject().localPosition().x, (1.12f - 0.5f) / 2, 1e-4f);

    // Transform to physics: game code moves the object, then its parent.
    bug.gameObject().SetPosition({-1.0f, -1.0f, 0});
    Steps(1);
    EXPECT_NEAR(bug.position().x, -1.0f + 0.024f, 1e-4f);
    root.SetPosition({1.5f, 0.25f, 0});
    Steps(1);
    EXPECT_NEAR(bug.position().x, -1.0f + 0.048f + 1.0f, 1e-4f);
    EXPECT_NEAR(bug.position().y, -1.0f, 1e-4f);

    // A rescaled object gets a bigger box: 0.8 wide now reaches a wall 0.3 away.
    bug.SetVelocity({});
    bug.gameObject().SetPosition({kHalfWidth - 0.3f, 0, 0});
    Steps(2);
    EXPECT_TRUE(HitsOf(bug).empty());
    bug.gameObject().SetLocalScale({0.4f, 0.4f, 0.4f});
    Steps(1);
    ASSERT_EQ(HitsOf(bug).size(), 1u);
    EXPECT_EQ(HitsOf(bug)[0].name, "R");
}

TEST_P(BothPaths, AMovedWallIsWhereBodiesHitIt) {
    BuildBoard();
    SceneObject& left = *board.Find("L");
    RigidBody2D& bug = Bug("Bug", {0, 2.0f}, {-1.2f, 0});
    Steps(5);
    // The board's layout moves and resizes the wall after the bodies exist.
    left.SetPosition({-1.0f, 0, 0});
    left.GetComponent<BoxCollider2D>()->SetSize({kWallThickness, 5.0f});
    Steps(60);
    ASSERT_FALSE(HitsOf(bug).empty());
    EXPECT_EQ(HitsOf(bug)[0].name, "L");
    EXPECT_NEAR(HitsOf(bug)[0].point.x, -1.0f + 0.01f, 0.02f);
}

TEST_P(BothPaths, DestroyingBodiesAndWallsReleasesThem) {
    BuildBoard();
    RigidBody2D& bug = Bug("Bug", {0, 2.0f}, {-1.2f, 0});
    RigidBody2D& doomed = Bug("Doomed", {0, -2.0f}, {1.2f, 0});
    // A handler destroying its own object and the wall it hit.
    RecorderOf(doomed).onHit = [&](const Collision2D& c) {
        c.gameObject->Destroy();
        doomed.gameObject().Destroy();
    };
    Handle<RigidBody2D> doomedHandle = &doomed;
    Steps(150);
    EXPECT_FALSE(doomedHandle);
    EXPECT_EQ(board.Find("R"), nullptr);
    size_t before = world->stats().box2dBodies + world->stats().fastBodies;
    bug.gameObject().Destroy();
    Steps(1);
    EXPECT_EQ(world->stats().box2dBodies + world->stats().fastBodies, before - 1);
    // Without its right wall the board lets a new bug out.
    RigidBody2D& escapee = Bug("Escapee", {2.0f, 0.5f}, {1.2f, 0});
    Steps(60);
    EXPECT_TRUE(HitsOf(escapee).empty());
    EXPECT_GT(escapee.position().x, kHalfWidth);
}

TEST_P(BothPaths, ATriggerReportsToBothSidesAndLetsTheBodyThrough) {
    BuildBoard();
    SceneObject& catcher = Wall("Catcher", {0, 2.0f}, {0.5f, 0.5f});
    catcher.GetComponent<BoxCollider2D>()->SetTrigger(true);
    RigidBody2D& bug = Bug("Bug", {-2.0f, 2.0f}, {1.2f, 0});
    Steps(250);
    EXPECT_EQ(RecorderOf(bug).triggers, std::vector<std::string>{"Catcher"});
    EXPECT_EQ(catcher.GetComponent<Recorder>()->triggers, std::vector<std::string>{"Bug"});
    ASSERT_FALSE(HitsOf(bug).empty());
    EXPECT_EQ(HitsOf(bug)[0].name, "R");
}

TEST_F(Physics, BodiesTakeTheFastPathOnlyWhileTheirFiltersAllowIt) {
    BuildBoard();
    for (int i = 0; i < 10; ++i) {
        Bug("Bug", {0, 0}, Direction(static_cast<float>(36 * i + 5)) * 1.2f);
    }
    Employee("Employee", {-1.68f, -1.56f}, Direction(40) * 2.0f);
    Steps(1);
    EXPECT_EQ(world->stats().fastBodies, 11u);
    EXPECT_EQ(world->stats().box2dBodies, 5u);  // the walls and the terminal

    // Something moving that bugs may touch sends them all to Box2D; the employee stays.
    RigidBody2D& net = Spawn("Net", {2.0f, 2.0f}, 0.5f, {kWall, kBug}, {});
    Steps(1);
    EXPECT_EQ(world->stats().fastBodies, 1u);
    net.gameObject().Destroy();
    Steps(2);
    EXPECT_EQ(world->stats().fastBodies, 11u);

    // A rotated wall is no box for the fast path: whoever may hit it goes to Box2D.
    board.Find("T")->SetLocalRotation(10);
    Steps(1);
    EXPECT_EQ(world->stats().fastBodies, 0u);
    board.Find("T")->SetLocalRotation(0);
    Steps(1);
    EXPECT_EQ(world->stats().fastBodies, 11u);

    // So is a rotated body.
    scene.Find("Employee")->SetLocalRotation(30);
    Steps(2);
    EXPECT_EQ(world->stats().fastBodies, 10u);
}

TEST_F(Physics, BodiesChangingPathKeepTheirMotionAndContacts) {
    BuildBoard();
    world->SetFastPathEnabled(false);
    RigidBody2D& resting = Bug("Resting", {0, kHalfHeight}, {});
    RigidBody2D& mover = Bug("Mover", {0, 0}, {1.2f, 0});
    Steps(5);
    ASSERT_EQ(HitsOf(resting).size(), 1u);
    world->SetFastPathEnabled(true);
    Steps(5);
    EXPECT_EQ(world->stats().fastBodies, 2u);
    EXPECT_EQ(HitsOf(resting).size(), 1u);  // Box2D's touching contact stays begun
    EXPECT_NEAR(mover.position().x, 0.24f, 1e-4f);
    world->SetFastPathEnabled(false);
    Steps(5);
    EXPECT_EQ(world->stats().fastBodies, 0u);
    EXPECT_NEAR(mover.position().x, 0.36f, 1e-4f);
    EXPECT_EQ(mover.velocity(), (Vec2{1.2f, 0}));
}

/// Both worlds are fed the same launches; each body's first contact must agree.
TEST(PhysicsAgreement, FastPathAndBox2DAgreeOnEachLaunchsFirstContact) {
    struct Launch {
        Vec2 at;
        Vec2 velocity;
        bool employee;
    };
    std::mt19937 random(20240601);
    std::uniform_real_distribution<float> jitter(-0.4f, 0.4f);
    std::uniform_int_distribution<int> degrees(1, 360);
    std::uniform_real_distribution<float> speed(1.0f, 30.0f);
    std::vector<Launch> launches;
    for (int i = 0; i < 300; ++i) {
        launches.push_back(
            {{jitter(random), jitter(random)}, Direction(static_cast<float>(degrees(random))) * 1.2f, false});
    }
    for (int i = 0; i < 150; ++i) {
        Vec2 at{1.6f + jitter(random), 1.8f + jitter(random)};
        launches.push_back({at, Direction(static_cast<float>(degrees(random))) * speed(random), true});
    }

    struct World : Physics {
        explicit World(bool fastPath) : Physics(fastPath) {}
        void TestBody() override {}
    };
    // Per world and launch, the contacts of the body's first contact step: in a corner two begin at
    // once, and the two worlds may list them in either order.
    std::vector<std::vector<std::vector<Hit>>> firsts;
    for (bool fastPath : {true, false}) {
        World w(fastPath);
        w.BuildBoard();
        std::vector<RigidBody2D*> bodies;
        for (const Launch& l : launches) {
            bodies.push_back(l.employee ? &w.Employee("E", l.at, l.velocity) : &w.Bug("B", l.at, l.velocity));
        }
        w.Steps(250);
        ASSERT_EQ(w.world->stats().fastBodies, fastPath ? launches.size() : 0u);
        std::vector<std::vector<Hit>> first;
        for (RigidBody2D* body : bodies) {
            const auto& hits = Physics::HitsOf(*body);
            ASSERT_FALSE(hits.empty());
            std::vector<Hit> sameStep;
            for (const Hit& h : hits) {
                if (h.step == hits.front().step) {
                    sameStep.push_back(h);
                }
            }
            std::sort(sameStep.begin(), sameStep.end(),
                      [](const Hit& a, const Hit& b) { return a.name < b.name; });
            first.push_back(sameStep);
        }
        firsts.push_back(first);
    }
    for (size_t i = 0; i < launches.size(); ++i) {
        SCOPED_TRACE("launch " + std::to_string(i));
        const auto& fastHits = firsts[0][i];
        const auto& box2dHits = firsts[1][i];
        ASSERT_EQ(fastHits.size(), box2dHits.size());
        for (size_t k = 0; k < fastHits.size(); ++k) {
            EXPECT_EQ(fastHits[k].name, box2dHits[k].name);
            EXPECT_EQ(fastHits[k].step, box2dHits[k].step);
            // Box2D's time of impact is found to a tolerance, which a glancing fast body turns into
            // a few thousandths along the face.
            EXPECT_NEAR(fastHits[k].point.x, box2dHits[k].point.x, 0.01f);
            EXPECT_NEAR(fastHits[k].point.y, box2dHits[k].point.y, 0.01f);
            EXPECT_NEAR(fastHits[k].normal.x, box2dHits[k].normal.x, 1e-4f);
            EXPECT_NEAR(fastHits[k].normal.y, box2dHits[k].normal.y, 1e-4f);
        }
    }
}

}  // namespace
}  // namespace mirevo
