/*
 * Checks the transform hierarchy: axis conventions, world and local poses, child order, change
 * versions, observers and the stored world pose. Expected values are mostly small hand-worked
 * poses, compared within a tolerance. The stored pose is tested differently, by giving two
 * identical trees the same change, one read beforehand and one not, and comparing results bit for
 * bit. Changes to a transform reach its descendants as the hierarchy stands at that moment, so
 * many tests re-parent first and then move an ancestor to see who is affected.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/engine_fixture.h"

namespace sp::test {
namespace {

// Compares component by component, so a failure names the axis. EXPECT lets the remaining axes be
// checked after one fails.
void expect_near(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class Transforms : public EngineTest {
  protected:
    // Base members are built before these initialisers run, so the engine and its scene already
    // exist here. The child needs its parent declared first.
    Transform& parent = scene().create("parent").transform();
    Transform& child = scene().create("child", &parent.game_object()).transform();
};

TEST_F(Transforms, EulerAxesFollowTheGameConvention) {
    struct Case {
        glm::vec3 euler, forward;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 1}},
        {{0, 90, 0}, {1, 0, 0}},   // yaw right
        {{90, 0, 0}, {0, -1, 0}},  // pitch down
        {{0, -90, 0}, {-1, 0, 0}},
    };
    for (const auto& c : cases) {
        parent.set_euler_angles(c.euler);
        expect_near(parent.forward(), c.forward);
    }
    parent.set_euler_angles({0, 90, 0});
    // With no rotation, forward is +z and right is +x. A 90 degree yaw takes forward to +x and
    // right to -z.
    expect_near(parent.right(), {0, 0, -1});
    // The tolerance is looser because the angles are worked back from the stored rotation.
    expect_near(parent.euler_angles(), {0, 90, 0}, 1e-3f);
}

TEST_F(Transforms, ChildrenFollowParentPositionRotationAndScale) {
    parent.set_position({10, 0, 0});
    parent.set_euler_angles({0, 90, 0});
    parent.set_local_scale({2, 2, 2});
    child.set_local_position({0, 0, 1});
    // Scale comes first, then rotation, then position: (0, 0, 1) doubles to (0, 0, 2), the yaw
    // turns it to (2, 0, 0), and the parent's position makes it (12, 0, 0).
    expect_near(child.position(), {12, 0, 0});
    expect_near(child.forward(), {1, 0, 0});
    child.set_position({10, 5, 0});
    // The world offset from the parent is (0, 5, 0). The yaw leaves the y axis alone and the scale
    // of 2 halves it to 2.5.
    expect_near(child.local_position(), {0, 2.5f, 0});
    expect_near(parent.inverse_transform_point(child.position()), child.local_position());
}

TEST_F(Transforms, ReparentingKeepsTheWorldPose) {
    parent.set_position({1, 2, 3});
    Transform& other = scene().create("other").transform();
    other.set_position({-5, 0, 0});
    other.set_euler_angles({0, 45, 0});
    child.set_position({4, 4, 4});
    // The new parent is both moved and turned, so keeping the world position means working out a
    // new local one.
    child.set_parent(&other);
    expect_near(child.position(), {4, 4, 4});
    EXPECT_EQ(parent.child_count(), 0);
    child.set_parent(nullptr);
    expect_near(child.position(), {4, 4, 4});
    // Child has no parent at this point, so hanging parent under it is allowed; that is what makes
    // the next call a cycle.
    parent.set_parent(&child);
    child.set_parent(&parent);  // would be a cycle: refused
    EXPECT_EQ(child.parent(), nullptr);
}

// Children keep their order past the few held inline, through removals, re-insertions and
// sibling moves.
TEST_F(Transforms, ChildrenKeepTheirOrderAsTheListGrowsAndShrinks) {
    // The existing child takes slot 0, so kids[i] is the transform named k followed by i for every
    // later slot.
    std::vector<Transform*> kids{&child};
    for (int i = 1; i < 11; ++i) {
        // snprintf, not "k" + to_string: GCC 12's Release build reports a false overlap there.
        char name[8];
        std::snprintf(name, sizeof name, "k%d", i);
        kids.push_back(&scene().create(name, &parent.game_object()).transform());
    }
    auto names = [&] {
        std::string out;
        for (const Transform* t : parent.children())
            out += t->game_object().name() + " ";
        return out;
    };
    EXPECT_EQ(names(), "child k1 k2 k3 k4 k5 k6 k7 k8 k9 k10 ");
    // Removes from the middle, the front and the end, since each shifts the remaining entries
    // differently.
    kids[3]->set_parent(nullptr);
    kids[0]->set_parent(nullptr);
    kids[10]->set_parent(nullptr);
    EXPECT_EQ(names(), "k1 k2 k4 k5 k6 k7 k8 k9 ");
    // Moves k9 from last to first, giving k9 k1 k2 k4 and so on.
    kids[9]->set_sibling_index(0);
    // An index past the end is clamped, so k1 lands last instead of being refused.
    kids[1]->set_sibling_index(99);
    EXPECT_EQ(names(), "k9 k2 k4 k5 k6 k7 k8 k1 ");
    EXPECT_EQ(kids[4]->sibling_index(), 2);
    // A child that comes back is appended, not returned to its old place: eight children remain,
    // so k3 gets index 8.
    kids[3]->set_parent(&parent);
    EXPECT_EQ(parent.child(8), kids[3]);
    EXPECT_EQ(parent.child(9), nullptr);
    // Starts at 1 because child left earlier. k10 has no parent either, so the loop also repeats a
    // detach that has nothing to do.
    for (int i = 1; i < 11; ++i)
        kids[static_cast<size_t>(i)]->set_parent(nullptr);
    EXPECT_TRUE(parent.children().empty());
    // A list that was emptied must accept children again.
    kids[5]->set_parent(&parent);
    EXPECT_EQ(names(), "k5 ");
}

TEST_F(Transforms, LookAtPointsForwardAtTheTarget) {
    parent.set_position({0, 0, 0});
    parent.look_at({3, 0, 3});
    expect_near(parent.forward(), glm::normalize(glm::vec3(1, 0, 1)));
    expect_near(parent.up(), {0, 1, 0});
    // Here the direction is parallel to the world's up axis, so up alone cannot settle which way
    // is sideways.
    parent.look_at({0, 10, 0});  // straight up: still a valid rotation
    expect_near(parent.forward(), {0, 1, 0});
    parent.look_at(parent.position());  // no direction: unchanged
    expect_near(parent.forward(), {0, 1, 0});
}

TEST_F(Transforms, NonFiniteInputIsIgnored) {
    parent.set_position({1, 1, 1});
    // One bad component rejects the whole vector; y and z must not be taken over as 0.
    parent.set_position({std::nanf(""), 0, 0});
    expect_near(parent.position(), {1, 1, 1});
    // The version is read from the child while only the parent is moved, so a rise proves the
    // change travelled down.
    uint32_t v = child.version();
    parent.set_position({2, 2, 2});
    EXPECT_GT(child.version(), v) << "moving a parent marks its children";
}

}  // namespace
}  // namespace sp::test

namespace sp::test {
namespace {

// Notes the name of every transform it hears about.
struct Listener : TransformObserver {
    std::vector<std::string> heard;
    // Takes the name from the transform passed in, so one listener can observe several transforms
    // and still tell them apart.
    void transform_changed(Transform& t) override { heard.push_back(t.game_object().name()); }
};

class TransformChanges : public EngineTest {
  protected:
    Transform& make(const char* name, Transform* parent = nullptr) {
        return scene().create(name, parent ? &parent->game_object() : nullptr).transform();
    }
    Transform& root = make("root");
    Transform& arm = make("arm", &root);
    Transform& hand = make("hand", &arm);
    Transform& other = make("other");
    // The engine is released in TearDown, before this member is destroyed, so transforms never
    // outlive the listener they point to.
    Listener listener;
};

TEST_F(TransformChanges, AMoveChangesTheVersionOfItselfAndItsDescendantsOnly) {
    struct Case {
        const char* what;
        std::function<void()> move;
        std::vector<const Transform*> changed;
    };
    // The cases share one hierarchy and run in order, each starting from what the last left
    // behind. By the final case the chain is root, arm, other, hand, which is why moving root
    // changes all four. Reordering or removing a re-parenting case changes the expected lists
    // after it.
    const std::vector<Case> cases{
        {"the root",
         [&] {
             root.set_position({1, 0, 0});
         },
         {&root, &arm, &hand}},
        {"the middle",
         [&] {
             arm.set_local_rotation(glm::quat({0, 1, 0}));
         },
         {&arm, &hand}},
        {"a leaf",
         [&] {
             hand.set_local_scale({2, 2, 2});
         },
         {&hand}},
        {"another tree",
         [&] {
             other.translate({0, 1, 0});
         },
         {&other}},
        {"re-parented", [&] { hand.set_parent(&other); }, {&hand}},
        {"its new parent",
         [&] {
             other.set_position({0, 0, 5});
         },
         {&other, &hand}},
        {"a tree hung under another", [&] { other.set_parent(&arm); }, {&other, &hand}},
        {"the top of the joined tree",
         [&] {
             root.set_position({0, 3, 0});
         },
         {&root, &arm, &other, &hand}},
    };
    // Transforms missing from a case's list are checked as well: their version must stay the same.
    const std::vector<const Transform*> all{&root, &arm, &hand, &other};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint32_t> before;
        for (const Transform* t : all)
            before.push_back(t->version());
        c.move();
        for (size_t i = 0; i < all.size(); ++i) {
            const bool expected =
                std::find(c.changed.begin(), c.changed.end(), all[i]) != c.changed.end();
            EXPECT_EQ(all[i]->version() != before[i], expected) << all[i]->game_object().name();
        }
    }
}

// The world pose is kept between changes. Read before each change or not, every value must keep
// its bits: a twin tree that was never read gets the same change and is compared bit for bit.
class WorldPoseCache : public EngineTest {
  protected:
    // Plain pointers into the scene, which owns the objects. Copying a Tree copies the pointers,
    // not the transforms.
    struct Tree {
        Transform *top, *middle, *leaf, *tip, *elsewhere;
    };
    Tree make_tree() {
        auto make = [&](const char* name, Transform* parent) -> Transform& {
            return scene().create(name, parent ? &parent->game_object() : nullptr).transform();
        };
        // The three null entries are filled just below, because each level needs its parent to
        // exist first.
        Tree t{&make("top", nullptr), nullptr, nullptr, nullptr, &make("elsewhere", nullptr)};
        t.middle = &make("middle", t.top);
        t.leaf = &make("leaf", t.middle);
        t.tip = &make("tip", t.leaf);
        // Uneven positions, angles and scales make rounding visible: a pose computed in another
        // order of operations would differ in its last bits. Round numbers could hide that.
        t.top->set_position({1.5f, -2.25f, 3.1f});
        t.top->set_euler_angles({10.0f, 33.3f, -7.0f});
        t.middle->set_local_position({0.3f, 1.7f, -0.9f});
        t.middle->set_local_euler_angles({-21.0f, 4.0f, 60.0f});
        t.middle->set_local_scale({1.1f, 0.7f, 1.3f});
        t.leaf->set_local_position({-0.45f, 0.2f, 2.2f});
        t.leaf->set_local_euler_angles({5.0f, -80.0f, 12.5f});
        t.tip->set_local_position({0.05f, -0.6f, 0.33f});
        t.elsewhere->set_position({-4.0f, 0.5f, 9.0f});
        t.elsewhere->set_euler_angles({0.0f, 123.0f, 3.0f});
        return t;
    }
    // Reads everything below the top, so world poses are already worked out when the change comes.
    // The results are dropped on purpose.
    static void read_all(const Tree& t) {
        for (const Transform* x : {t.middle, t.leaf, t.tip}) {
            (void)x->position();
            (void)x->rotation();
            (void)x->lossy_scale();
            (void)x->version();
        }
    }
    // Turns the pose into raw bits so the comparison is exact. Float equality would treat 0 and -0
    // as the same, and a tolerance would accept a slightly stale value. The list holds 19 entries:
    // four for the rotation and three for each of the other five vectors.
    static std::vector<uint32_t> bits(const Transform& t) {
        std::vector<uint32_t> out;
        // Generic because it takes both three-component vectors and the four-component quaternion;
        // length() gives the right count for either.
        auto add = [&](auto v) {
            for (int i = 0; i < v.length(); ++i)
                out.push_back(std::bit_cast<uint32_t>(v[i]));
        };
        add(t.position());
        add(t.rotation());
        add(t.lossy_scale());
        add(t.forward());
        add(t.transform_point({0.25f, -1.0f, 0.5f}));
        add(t.inverse_transform_direction({0.0f, 0.6f, 0.8f}));
        return out;
    }
};

TEST_F(WorldPoseCache, AnyChangeAboveReachesWhatWasReadBelow) {
    struct Case {
        const char* what;
        // Takes the tree as a parameter so that exactly the same change can be applied to both
        // twins.
        std::function<void(const Tree&)> change;
    };
    const Case cases[] = {
        {"the top moves",
         [](const Tree& t) {
             t.top->set_position({-3.0f, 0.25f, 7.5f});
         }},
        {"the top turns",
         [](const Tree& t) {
             t.top->rotate({0.0f, 1.0f, 0.2f}, 47.0f, Space::World);
         }},
        {"a middle scale",
         [](const Tree& t) {
             t.middle->set_local_scale({0.5f, 2.0f, 1.0f});
         }},
        {"a middle turn",
         [](const Tree& t) {
             t.middle->set_local_euler_angles({90.0f, 0.0f, 1.0f});
         }},
        {"the leaf moves in the world",
         [](const Tree& t) {
             t.leaf->set_position({2.0f, 2.0f, 2.0f});
         }},
        {"the leaf moves to another tree", [](const Tree& t) { t.leaf->set_parent(t.elsewhere); }},
        {"the leaf moves over, keeping its local pose",
         [](const Tree& t) { t.leaf->set_parent(t.elsewhere, false); }},
        {"the middle becomes a top", [](const Tree& t) { t.middle->set_parent(nullptr); }},
        {"the whole tree hangs under another",
         [](const Tree& t) {
             // Two steps: the second moves the new ancestor, so it must reach the leaf through a
             // link made a moment earlier.
             t.top->set_parent(t.elsewhere, false);
             t.elsewhere->set_euler_angles({0.0f, -30.0f, 0.0f});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh twins for each case keep one case's changes out of the next.
        const Tree read = make_tree();
        const Tree unread = make_tree();
        read_all(read);
        c.change(read);
        c.change(unread);
        // Tip is compared first because it lies furthest from most changes and depends on the
        // whole chain above it.
        EXPECT_EQ(bits(*read.tip), bits(*unread.tip));
        EXPECT_EQ(bits(*read.leaf), bits(*unread.leaf));
        EXPECT_EQ(bits(*read.middle), bits(*unread.middle));
        read_all(read);
        // Some changes add up when repeated: the world turn of 47 degrees makes 94 in all. Setting
        // an absolute pose again gives the same pose.
        c.change(read);  // once more, with everything below read since
        c.change(unread);
        EXPECT_EQ(bits(*read.tip), bits(*unread.tip));
    }
}

TEST_F(TransformChanges, ObserversHearTheirAncestorsMoveWhereverTheyHang) {
    hand.set_observer(&listener);
    other.set_observer(&listener);
    root.set_position({1, 0, 0});
    // Other is observed too but hangs in a separate tree, so it stays silent.
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"hand"}));
    listener.heard.clear();
    // Hand is not re-parented itself, yet it hears this because its parent arm is.
    arm.set_parent(&other);
    other.set_position({0, 2, 0});
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"hand", "other", "hand"}))
        << "the re-parent, then the new parent's move";
    listener.heard.clear();
    root.set_position({3, 0, 0});
    EXPECT_TRUE(listener.heard.empty()) << "the old parent's moves no longer reach it";
    hand.set_observer(nullptr);
    other.set_position({0, 4, 0});
    // Dropping hand's observer leaves the one on other in place.
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"other"}));
}

TEST_F(TransformChanges, ADestroyedObservedChildStopsCountingForItsParent) {
    hand.set_observer(&listener);
    // Hand hangs under arm and goes with it, so neither reference may be used after this line.
    scene().destroy_immediate(arm.game_object());
    root.set_position({1, 0, 0});
    EXPECT_TRUE(listener.heard.empty());
    // A new observed child must be heard again, which shows that the destruction did not leave
    // root deaf to later ones.
    Transform& late = make("late", &root);
    late.set_observer(&listener);
    root.set_position({2, 0, 0});
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"late"}));
}

}  // namespace
}  // namespace sp::test
