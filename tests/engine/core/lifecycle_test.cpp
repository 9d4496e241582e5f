/*
 * Checks the order in which components wake, start, get enabled or disabled and are destroyed.
 * Probe components write labelled lines into one journal per test, and the tests compare that
 * journal with the exact sequence they expect after building, activating or destroying objects.
 * Creation inside a build scope holds awake back until the scope closes, while a component added
 * outside one wakes at once if its object is active. Weak references and object counts show when
 * destroyed things are really gone.
 */
#include <gtest/gtest.h>

#include "engine/engine_fixture.h"

namespace sp::test {
namespace {

using Journal = std::vector<std::string>;

class Lifecycle : public EngineTest {
  protected:
    Journal journal;
    // The probes of a test share one journal, so its lines show the order between components and
    // not just within one.
    Probe& probe(GameObject& go, const std::string& label) {
        return go.add_component<Probe>(&journal, label);
    }
};

TEST_F(Lifecycle, BuildRunsEveryAwakeBeforeAnyStartAndStartBeforeUpdate) {
    {
        Scene::BuildScope build(scene());
        GameObject& a = scene().create("a");
        probe(a, "a");
        EXPECT_TRUE(journal.empty()) << "awake waits for the build to close";
        GameObject& b = scene().create("b", &a);
        probe(b, "b");
    }
    // Closing the scope wakes the components in creation order, with awake and enable in a pair
    // for one before the next begins.
    EXPECT_EQ(journal, (Journal{"a:awake", "a:enable", "b:awake", "b:enable"}));
    frames(2);
    // Both starts come before the first update. Two frames ran but one update line per probe is
    // expected, so repeated updates have to be read from the updates count instead.
    EXPECT_EQ(journal, (Journal{"a:awake", "a:enable", "b:awake", "b:enable", "a:start", "b:start",
                                "a:update", "b:update"}));
}

TEST_F(Lifecycle, ComponentAddedAtRunTimeAwakesAtOnceAndStartsNextFrame) {
    GameObject& go = scene().create("go");
    Probe& p = probe(go, "p");
    EXPECT_EQ(journal, (Journal{"p:awake", "p:enable"}));
    frames(1);
    // Start and the first update fall in the same frame.
    EXPECT_EQ(p.updates, 1);
}

TEST_F(Lifecycle, DisabledComponentAwakesButDoesNotStartUntilEnabled) {
    GameObject& go = scene().create("go");
    Probe* p;
    {
        Scene::BuildScope build(scene());
        p = &probe(go, "p");
        // Disabled before the scope closes, so awake still runs but enable does not, and no
        // disable line is written either.
        p->set_enabled(false);
    }
    frames(3);
    EXPECT_EQ(journal, (Journal{"p:awake"}));
    EXPECT_EQ(p->updates, 0);
    // Enable follows at once; start waits for the next frame and comes right before the first
    // update.
    p->set_enabled(true);
    frames(1);
    EXPECT_EQ(journal, (Journal{"p:awake", "p:enable", "p:start", "p:update"}));
}

TEST_F(Lifecycle, InactiveObjectAwakesOnFirstActivation) {
    GameObject& go = scene().create("go");
    // An inactive object holds back even awake, which a disabled component on an active object
    // does get.
    go.set_active(false);
    Probe& p = probe(go, "p");
    frames(2);
    EXPECT_TRUE(journal.empty());
    go.set_active(true);
    frames(1);
    EXPECT_EQ(journal, (Journal{"p:awake", "p:enable", "p:start", "p:update"}));
    EXPECT_EQ(p.updates, 1);
}

TEST_F(Lifecycle, DeactivationDisablesActiveDescendantsOnly) {
    GameObject& root = scene().create("root");
    GameObject& child = scene().create("child", &root);
    GameObject& sleeping = scene().create("sleeping", &root);
    probe(root, "root");
    probe(child, "child");
    // Switched off before its probe is added, so that probe never wakes and must add no line when
    // the root goes off or comes back.
    sleeping.set_active(false);
    probe(sleeping, "sleeping");
    frames(1);
    journal.clear();
    root.set_active(false);
    // The parent's components hear it before the child's.
    EXPECT_EQ(journal, (Journal{"root:disable", "child:disable"}));
    EXPECT_FALSE(child.active_in_hierarchy());
    // The child's own flag is untouched, which is how it knows to come back with the root while
    // "sleeping" stays off.
    EXPECT_TRUE(child.active_self());
    journal.clear();
    root.set_active(true);
    EXPECT_EQ(journal, (Journal{"root:enable", "child:enable"}));
    EXPECT_FALSE(sleeping.active_in_hierarchy());
}

TEST_F(Lifecycle, DestroyTakesEffectAtFrameEndAndEmptiesRefs) {
    GameObject& parent = scene().create("parent");
    GameObject& child = scene().create("child", &parent);
    Probe& p = probe(child, "child");
    Ref<GameObject> parent_ref(parent);
    Ref<Probe> probe_ref(p);
    frames(1);
    journal.clear();
    destroy(parent);
    EXPECT_TRUE(parent_ref) << "still there until the end of the frame";
    frames(1);
    EXPECT_FALSE(parent_ref);
    EXPECT_FALSE(probe_ref);
    // Only the child has a probe. Destroying the parent takes it along, and disable comes before
    // destroy.
    EXPECT_EQ(journal, (Journal{"child:disable", "child:destroy"}));
    EXPECT_EQ(scene().object_count(), 0u);
}

TEST_F(Lifecycle, ImmediateDestroyLeavesObjectsQueuedForTheFrameEndAlone) {
    GameObject& queued = scene().create("queued");
    Probe& queued_probe = probe(queued, "queued");
    GameObject& now = scene().create("now");
    probe(now, "now");
    Ref<Probe> queued_ref(queued_probe);
    frames(1);
    journal.clear();
    destroy(queued);
    // Must remove just this object and not carry out the waiting destroys early.
    scene().destroy_immediate(now);
    EXPECT_EQ(journal, (Journal{"now:disable", "now:destroy"}));
    EXPECT_TRUE(queued_ref) << "still waiting for the end of the frame";
    frames(1);
    EXPECT_FALSE(queued_ref);
    EXPECT_EQ(journal, (Journal{"now:disable", "now:destroy", "queued:disable", "queued:destroy"}));
    EXPECT_EQ(scene().object_count(), 0u);
}

TEST_F(Lifecycle, DelayedDestroyFollowsScaledTime) {
    GameObject& go = scene().create("go");
    Ref<GameObject> ref(go);
    destroy(go, 0.5f);
    // 0.5 s is 30 frames, so the object is still there after 29.
    frames(29);
    EXPECT_TRUE(ref);
    frames(1);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, DestroyingOneComponentKeepsTheObject) {
    GameObject& go = scene().create("go");
    Probe& a = probe(go, "a");
    probe(go, "b");
    Ref<Probe> ref(a);
    destroy(a);
    frames(1);
    EXPECT_FALSE(ref);
    // Destroying a component goes by instance, not by type: the second Probe stays and is the one
    // found below.
    EXPECT_EQ(go.components().size(), 1u);
    EXPECT_NE(go.get_component<Probe>(), nullptr);
}

TEST_F(Lifecycle, InstantiateBuildsThePrefabTreeBeforeAwake) {
    struct Holder : Component {
        int value = 0;
        // Tells the outcomes apart: -1 if awake never ran, 0 if it ran before the builder set the
        // value, 7 if it ran after.
        int seen_in_awake = -1;
        void awake() override { seen_in_awake = value; }
    };
    Prefab prefab("crate", [](GameObject& root) {
        root.set_tag("Crate");
        GameObject& lid = root.scene().create("lid", &root);
        // Local to the root, so with the instance at (5, 0, 0) the lid ends up at (5, 1, 0).
        lid.transform().set_local_position({0, 1, 0});
        root.add_component<Holder>().value = 7;
    });
    GameObject& a = instantiate(prefab, {5, 0, 0});
    EXPECT_EQ(a.name(), "crate(Clone)");
    EXPECT_EQ(a.get_component<Holder>()->seen_in_awake, 7);
    Transform* lid = a.transform().find("lid");
    ASSERT_NE(lid, nullptr);
    EXPECT_EQ(lid->position(), glm::vec3(5, 1, 0));
    // Just the instance is found, so defining a prefab puts no tagged object into the scene by
    // itself.
    EXPECT_EQ(find_objects_with_tag("Crate").size(), 1u);
}

}  // namespace
}  // namespace sp::test
