#pragma once
// Internal to the physics module: Bullet's algorithm for a compound shape (every rigid body is
// one) against any other shape, kept for reuse. Bullet builds one, with heap arrays for its
// children and their manifolds, each time a body starts touching something and frees it when
// they part; a body rolling over a floor of boxes, or a pooled pick-up dropped again, would
// allocate on every new pair. Here the algorithm Bullet holds is a small wrapper from its own
// pool, and the compound algorithm inside goes back to this pool, arrays and all, when the
// pair ends. A reused one is reset to the state a new one starts in, so contacts are the same.
#include <memory>
#include <vector>

#include <btBulletCollisionCommon.h>

namespace sp {

class ReusableCompoundAlgorithm;

class CompoundAlgorithmPool {
  public:
    CompoundAlgorithmPool();
    ~CompoundAlgorithmPool();
    CompoundAlgorithmPool(const CompoundAlgorithmPool&) = delete;
    CompoundAlgorithmPool& operator=(const CompoundAlgorithmPool&) = delete;

    // Makes the dispatcher use the pool for compound against non-compound pairs (two compounds
    // keep Bullet's own algorithm).
    void install(btCollisionDispatcher& dispatcher);

    ReusableCompoundAlgorithm* take(const btCollisionAlgorithmConstructionInfo& ci,
                                    const btCollisionObjectWrapper* body0,
                                    const btCollisionObjectWrapper* body1, bool swapped);
    void give_back(ReusableCompoundAlgorithm* algorithm);

  private:
    struct CreateFunc : btCollisionAlgorithmCreateFunc {
        CompoundAlgorithmPool* pool = nullptr;
        btCollisionAlgorithm* CreateCollisionAlgorithm(
            btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
            const btCollisionObjectWrapper* body1) override;
    };

    std::vector<std::unique_ptr<ReusableCompoundAlgorithm>> all_;
    std::vector<ReusableCompoundAlgorithm*> free_;
    CreateFunc create_;
    CreateFunc create_swapped_;
};

}  // namespace sp
