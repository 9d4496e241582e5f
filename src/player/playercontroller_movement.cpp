// Ladder, ground and air movement, posture, jump, footsteps, sprint, landing and crouching.
#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/util/mathf.h"
#include "player/playercontroller.h"

namespace sp {

namespace {

constexpr float kMovingRatio = 0.1f;    // of speed: below it the body counts as standing
constexpr float kLadderSnap = 0.05f;    // closer than this to the ladder point: no pull
constexpr float kSprintForward = 0.5f;  // forward speed the sprint needs, own frame
constexpr float kRunPitch = 1.5f;
constexpr float kLandSoundGap = 0.8f;  // seconds between landing sounds
constexpr float kFallDamageScale = 2.0f;
constexpr float kCeilingRay = 2.2f;  // crouch check: free height above the origin
constexpr float kRecrouchDelay = 5.0f;
const glm::vec4 kStandingTint{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kCrouchedTint{0.0f, 1.0f, 0.0f, 1.0f};

// A near-zero vector gives zero instead of dividing into NaN. Two axes at once, (1, 1), come out
// with length 1, so diagonal walking is no faster.
glm::vec3 normalized(glm::vec3 v) {
    const float len = glm::length(v);
    return len > 1e-5f ? v / len : glm::vec3(0.0f);
}

}  // namespace

// Uses localvelocity, which update() reads before this frame's move, so it reflects the previous
// one. At speed 4 the body counts as moving from 0.4 units per second; a speed of zero is handled
// apart to avoid the division.
bool playercontroller::moving() const {
    const float moved = glm::length(localvelocity);
    if (speed <= 0.0f) return moved > 0.0f;
    return moved / speed >= kMovingRatio;
}

// Replaces the whole moveDirection, vertical part included, so no fall speed builds up on the
// ladder. airTime is cleared as well, so a fall from the ladder is timed from where the climb
// ended.
void playercontroller::climb_step(float v) {
    hideweapons = true;
    airTime = 0;
    crouching = false;
    if (myAudioSource) {
        if (moving()) {
            switch_clip(climbloop);
            keep_looping();
        } else {
            myAudioSource->stop();
        }
    }
    const glm::vec3 to_ladder = ladderposition - transform().position();
    // The pull has length 1 until the body is within 0.05 of the ladder point; without that dead
    // zone it would overshoot back and forth.
    addVector = glm::length(to_ladder) > kLadderSnap ? normalized(to_ladder) : glm::vec3(0.0f);
    if (rotatescript) {
        rotatescript->climbing = true;
        rotatescript->ladderforward = ladderforward;
    }
    targetDirection = normalized(climbdirection * v) + addVector;
    moveDirection = targetDirection * climbspeed;
}

void playercontroller::ground_and_air_step(float h, float v) {
    hideweapons = false;
    if (rotatescript) rotatescript->climbing = false;
    targetDirection = normalized(right * h + forward * v);
    targetVelocity = targetDirection;
    if (controller->is_grounded()) {
        grounded_step();
    } else {
        airTime += time().delta_time();
        moveDirection.y -= gravity * time().delta_time();
        // Pushed ahead on each airborne frame, so the wait of jumpinterval counts from the
        // landing.
        nextjump = time().time() + jumpinterval;
        if (myAudioSource) myAudioSource->pause();
    }
    // Runs after grounded_step(), which sets the canrun flags it tests, and before speed is
    // applied below. In the air those flags keep their last grounded values.
    sprint_step();
    if (respondstoInput) {
        targetVelocity *= speed;
        moveDirection.x = targetVelocity.x;
        moveDirection.z = targetVelocity.z;
    } else {
        moveDirection.x = 0;
        moveDirection.z = 0;
    }
}

void playercontroller::grounded_step() {
    airTime = 0;
    // Read before posture_step(), so a toggled crouch resizes the mover in the same frame.
    // CrouchAim is read after it and changes the run and climb flags on the next grounded frame.
    if (input().get_button_down("Crouch")) crouchcheck();
    posture_step();
    if (input().get_button_down("CrouchAim")) aimingandcrouching = !aimingandcrouching;
    jump_step();
    footstep_step();
}

void playercontroller::posture_step() {
    if (crouching) {
        canrun = false;
        // Half the height as centre keeps the feet at the origin: a height of 1 spans 0 to 1, and
        // a height of 2 spans 0 to 2.
        controller->set_center({0.0f, crouchHeight / 2.0f, 0.0f});
        controller->set_height(crouchHeight);
        canrun2 = false;
        canclimb = false;
    } else if (aimingandcrouching) {
        canrun2 = canclimb = running = canrun = false;
        speed = crouchspeed;  // the mover keeps its height
    } else {
        canrun = true;
        controller->set_center({0.0f, normalHeight / 2.0f, 0.0f});
        controller->set_height(normalHeight);
        canrun2 = true;
        canclimb = true;
    }
}

void playercontroller::jump_step() {
    if (input().get_button("Jump") && time().time() > nextjump) {
        nextjump = time().time() + jumpinterval;
        moveDirection.y = jumpHeight;
        if (myAudioSource) myAudioSource->play_one_shot(jumpclip);
        set_jump_parameter(true);
        if (crouching) crouchcheck();  // stand up
    } else {
        set_jump_parameter(false);
    }
}

void playercontroller::set_jump_parameter(bool jump) {
    if (weaponanimator) weaponanimator->set_bool("jump", jump);
    if (headanimator) headanimator->set_bool("jump", jump);
}

void playercontroller::footstep_step() {
    if (!myAudioSource) return;
    AudioSource& source = *myAudioSource;
    if (!moving()) {
        source.pause();
        return;
    }
    auto on = [&source](const AudioClip& c) { return source.clip && *source.clip == c; };
    // Exact comparison works because speed is assigned straight from these fields. sprint_step()
    // has not run yet this frame, so this is the last frame's speed unless crouch-aim has just set
    // it.
    if (speed == runspeed) {
        if (on(walkloop) || on(crouchloop)) {
            switch_clip(runloop);
            source.set_pitch(kRunPitch);
        }
    } else if (speed == crouchspeed) {
        if (on(walkloop) || on(runloop)) switch_clip(crouchloop);
    } else {
        switch_clip(walkloop);
        source.set_pitch(1.0f);
    }
    keep_looping();
}

// A new clip replaces the one sounding, as assigning a clip does on the platform's sources.
void playercontroller::switch_clip(const AudioClip& clip) {
    AudioSource& source = *myAudioSource;
    if (source.clip && *source.clip == clip) return;
    source.clip = clip;
    // Stopped even when paused, so keep_looping() plays the new clip rather than resuming.
    if (source.is_playing() || source.is_paused()) source.stop();
}

void playercontroller::keep_looping() {
    AudioSource& source = *myAudioSource;
    if (source.is_playing()) return;
    source.loop = true;
    if (source.is_paused())
        source.unpause();
    else
        source.play();
}

void playercontroller::sprint_step() {
    // Needs motion that already exists, so holding the button from a standstill walks first and
    // sprints once forward speed passes 0.5.
    const bool forward_motion = localvelocity.z > kSprintForward;
    if (sprintButton) sprintButton->set_active(forward_motion);
    const bool sprint = input().get_button("Fire2") && canrun && canrun2 && forward_motion;
    if (sprint) {
        running = true;
        speed = runspeed;
    } else {
        speed = crouching || aimingandcrouching ? crouchspeed : normalspeed;
        running = false;
    }
    // While sprinting the aim control reads as released.
    if (input().control_enabled(aim_control) == sprint)
        input().set_control_enabled(aim_control, !sprint);
}

// Called after the move, while airTime still holds the whole fall; grounded_step() clears it on
// the next frame.
void playercontroller::ground_contact_step() {
    const bool grounded = controller->is_grounded();
    const float now = time().time();
    if (!prevGrounded && grounded) {
        // A 3 s fall with falldamage 10 costs 3 * 10 * 2 = 60 hit points, shown as 6. death_step()
        // has already run, so it acts on the loss next frame.
        if (airTime > falltreshold) Damage(airTime * falldamage * kFallDamageScale);
        const bool quiet = !myAudioSource || !myAudioSource->is_playing();
        if (quiet && now > nextcheck && myAudioSource2) myAudioSource2->play_one_shot(landclip);
        nextcheck = now + kLandSoundGap;
    } else if (prevGrounded && !grounded) {
        // With the take-off sound of the movement source, a jump sounds twice.
        if (myAudioSource2) myAudioSource2->play_one_shot(jumpclip);
    }
    prevGrounded = grounded;
}

void playercontroller::crouchcheck() {
    const glm::vec3 origin = transform().position();
    // Trigger volumes (pick-ups, ladders) are no ceiling.
    const bool ceiling =
        scene()
            .system<PhysicsWorld>()
            .raycast(origin, {0.0f, 1.0f, 0.0f}, kCeilingRay, mask, QueryTriggers::Ignore)
            .has_value();
    // A ceiling blocks the toggle both ways: the body can neither stand up into it nor start to
    // crouch under it. A timed call refused here is dropped, since only a new crouch queues
    // another.
    if (ceiling || aimingandcrouching) return;
    crouching = !crouching;
    if (!crouching) {
        if (crouchbtn) crouchbtn->color = kStandingTint;
        if (uncrouchbtn) uncrouchbtn->set_active(false);
        return;
    }
    if (uncrouchbtn) uncrouchbtn->set_active(true);
    if (crouchbtn) crouchbtn->color = kCrouchedTint;
    // Not cancelled by a manual stand-up: it toggles the player back into a crouch.
    invoke("crouchcheck", kRecrouchDelay, [this] { crouchcheck(); });
}

}  // namespace sp
