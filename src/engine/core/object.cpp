/*
 * Numbers objects upward from 1 and flags their shared liveness token on destruction.
 */
#include "engine/core/object.h"

namespace sp {

namespace {
uint64_t next_instance_id = 1;
}

Object::Object() : liveness_(std::make_shared<Liveness>()), id_(next_instance_id++) {}

Object::~Object() {
    liveness_->alive = false;
}

}  // namespace sp
