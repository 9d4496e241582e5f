// A mover's own shapes left out of its queries from the start must move it exactly as the own
// check on every hit does: in a crowd of bot-shaped movers (a head above the capsule, a torso and
// a gun poking out of it), by ledges, a wall, a ramp and a low ceiling.
#include <cmath>
#include <random>
#include <vector>

#include "engine/physics/capsule_mover.h"
#include "engine/physics/physics_fixture.h"

namespace sp::test {
namespace {

using CapsuleMoverOwnShapes = PhysicsTest;

constexpr float kRadius = 0.35f;
constexpr float kHeight = 1.5f;

CharacterController& bot(Scene& scene, glm::vec3 feet) {
    GameObject& root = scene.create("Bot");
    root.transform().set_position(feet);
    auto& mover = root.add_component<CharacterController>();
    mover.set_radius(kRadius);
    mover.set_height(kHeight);
    mover.set_center({0, kHeight / 2, 0});
    GameObject& head = scene.create("Head", &root);
    head.transform().set_local_position({0, kHeight + 0.16f, 0});
    head.add_component<SphereCollider>().set_radius(0.16f);
    GameObject& torso = scene.create("Torso", &root);
    torso.transform().set_local_position({0, kHeight * 0.65f, 0});
    torso.add_component<BoxCollider>().set_size({0.63f, 0.75f, 0.42f});
    GameObject& gun = scene.create("Gun", &root);
    gun.transform().set_local_position({0.15f, 1.3f, 0.45f});
    gun.add_component<BoxCollider>().set_size({0.08f, 0.1f, 0.6f});
    return mover;
}

// The scene's shapes copied into a collision world of their own, so that both kinds of move can
// be asked from the same state.
struct Mirror {
    CollisionWorld world;
    std::vector<std::pair<Collider*, ShapeId>> shapes;

    void add(Collider& c) {
        shapes.emplace_back(
            &c, world.add(c.world_shape(), static_cast<std::uint32_t>(c.game_object().layer()),
                          c.is_trigger(), &c));
    }
    // Follows the colliders on `root`; returns their ids.
    std::vector<ShapeId> follow(const GameObject& root) {
        std::vector<ShapeId> ids;
        for (auto& [c, id] : shapes)
            if (&c->transform().root() == &root.transform()) {
                world.update(id, c->world_shape());
                ids.push_back(id);
            }
        return ids;
    }
};

TEST_F(CapsuleMoverOwnShapes, MoveAsTheOwnCheckOnEveryHit) {
    ground();
    box("Step", {3, 0.125f, 0}, {2, 0.25f, 4});
    box("Block", {-3, 0.3f, 0}, {2, 0.6f, 4});
    box("Wall", {0, 1.5f, 3.5f}, {8, 3, 0.3f});
    box("Ceiling", {0, 2.0f, -2.5f}, {4, 0.2f, 2});
    GameObject& ramp = box("Ramp", {0, 0, -5}, {3, 0.2f, 4});
    ramp.transform().set_rotation(glm::angleAxis(glm::radians(25.0f), glm::vec3(1, 0, 0)));
    std::vector<CharacterController*> bots;
    for (int i = 0; i < 12; ++i)
        bots.push_back(&bot(scene(), {0.8f * static_cast<float>(i % 4) - 1.2f, 0.0f,
                                      0.8f * static_cast<float>(i / 4) - 0.8f}));
    frames(1);

    Mirror mirror;
    for (GameObject* go : scene().root_objects())
        for (Collider* c : go->get_components_in_children<Collider>(true))
            mirror.add(*c);

    MoverSettings s;
    s.radius = kRadius;
    s.half_segment = kHeight / 2 - kRadius;
    s.cos_slope = std::cos(glm::radians(45.0f));
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    std::vector<ShapeId> scratch;
    std::vector<ShapeId> skip;
    const float verticals[] = {0.0f, -0.02f, -0.3f, 0.25f};
    int touched_sides = 0;
    int touched_above = 0;
    for (int trial = 0; trial < 600; ++trial) {
        CharacterController& self = *bots[static_cast<std::size_t>(trial) % bots.size()];
        const glm::vec3 feet(4.0f * u(rng), 0.3f + 0.3f * u(rng), 4.0f * u(rng));
        self.transform().set_position(feet);
        self.transform().set_rotation(glm::angleAxis(3.0f * u(rng), glm::vec3(0, 1, 0)));
        const std::vector<ShapeId> own = mirror.follow(self.game_object());
        ASSERT_EQ(own.size(), 4u);
        const glm::vec3 centre = feet + glm::vec3(0, kHeight / 2, 0);
        const glm::vec3 motion(0.3f * u(rng), verticals[trial % 4], 0.3f * u(rng));
        const bool grounded = trial % 3 != 0;

        CapsuleMover left_out(mirror.world, self, s, scratch, own, skip);
        const CapsuleMover::Result a = left_out.move(centre, motion, grounded);
        CapsuleMover checked(mirror.world, self, s, scratch, {}, skip);
        const CapsuleMover::Result b = checked.move(centre, motion, grounded);
        ASSERT_EQ(a.centre, b.centre) << "trial " << trial;
        ASSERT_EQ(a.flags, b.flags) << "trial " << trial;
        ASSERT_EQ(a.grounded, b.grounded) << "trial " << trial;
        touched_sides += has(a.flags, CollisionFlags::Sides);
        touched_above += has(a.flags, CollisionFlags::Above);
    }
    // The trials met walls, other bots and the ceiling, not just open floor.
    EXPECT_GT(touched_sides, 50);
    EXPECT_GT(touched_above, 5);
}

}  // namespace
}  // namespace sp::test
