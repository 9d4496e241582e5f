#pragma once
// Base of everything a scene owns. Each object carries a small shared liveness token so that
// Ref<T> can tell, without owning the object, that it has been destroyed.
#include <cstdint>
#include <memory>

namespace sp {

struct Liveness {
    bool alive = true;
};

class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint64_t instance_id() const { return id_; }
    const std::shared_ptr<Liveness>& liveness() const { return liveness_; }
    bool alive() const { return liveness_->alive; }

  protected:
    void mark_dead() { liveness_->alive = false; }

  private:
    std::shared_ptr<Liveness> liveness_;
    uint64_t id_;
};

}  // namespace sp
