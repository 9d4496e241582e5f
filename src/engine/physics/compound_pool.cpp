/*
 * Serves Bullet's requests for a compound pair from a free list of algorithms. When the dispatcher
 * needs one, a create function takes an inner algorithm, resets it for the pair and wraps it in a
 * small object placed in the dispatcher's memory. Bullet drives the wrapper, which forwards to the
 * inner one; destroying the wrapper empties the inner algorithm and puts it back on the list. The
 * dispatcher keeps raw pointers to the create functions and each wrapper refers to the pool, so
 * the pool must outlive both uses.
 */
#include "engine/physics/compound_pool.h"

#include <new>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>

namespace sp {

// Bullet's compound algorithm with the two steps its constructor and destructor take made
// callable, so one object can serve pair after pair.
class ReusableCompoundAlgorithm : public btCompoundCollisionAlgorithm {
  public:
    ReusableCompoundAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                              const btCollisionObjectWrapper* body0,
                              const btCollisionObjectWrapper* body1, bool swapped)
        : btCompoundCollisionAlgorithm(ci, body0, body1, swapped) {}

    // What the constructor does, into the arrays already there.
    void start(const btCollisionAlgorithmConstructionInfo& ci,
               const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
               bool swapped) {
        // These fields come before preallocateChildAlgorithms, which reads the dispatcher, the
        // swap flag and the shared manifold to create the children.
        m_dispatcher = ci.m_dispatcher1;
        m_isSwapped = swapped;
        m_sharedManifold = ci.m_manifold;
        m_ownsManifold = false;
        const btCollisionObjectWrapper* compound = swapped ? body1 : body0;
        // Bullet rebuilds the children when this differs from the shape's revision, so a value
        // left from the previous pair must not survive.
        m_compoundShapeRevision =
            static_cast<const btCompoundShape*>(compound->getCollisionShape())->getUpdateRevision();
        preallocateChildAlgorithms(body0, body1);
    }

    // What the destructor does, keeping the arrays' room.
    void stop() {
        removeChildAlgorithms();
        // removeChildAlgorithms frees the children but leaves their pointers in the array; without
        // this the next removal would free them again. Resizing to 0 keeps the capacity.
        m_childCollisionAlgorithms.resize(0);
    }
};

namespace {

// What Bullet holds for a pair: hands the work to a pooled algorithm and returns it at the end.
class PooledCompound : public btCollisionAlgorithm {
  public:
    PooledCompound(const btCollisionAlgorithmConstructionInfo& ci, CompoundAlgorithmPool& pool,
                   ReusableCompoundAlgorithm& inner)
        : btCollisionAlgorithm(ci), pool_(pool), inner_(inner) {}
    ~PooledCompound() override { pool_.give_back(&inner_); }
    PooledCompound(const PooledCompound&) = delete;
    PooledCompound& operator=(const PooledCompound&) = delete;

    void processCollision(const btCollisionObjectWrapper* body0,
                          const btCollisionObjectWrapper* body1, const btDispatcherInfo& info,
                          btManifoldResult* result) override {
        inner_.processCollision(body0, body1, info, result);
    }
    btScalar calculateTimeOfImpact(btCollisionObject* body0, btCollisionObject* body1,
                                   const btDispatcherInfo& info,
                                   btManifoldResult* result) override {
        return inner_.calculateTimeOfImpact(body0, body1, info, result);
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override {
        inner_.getAllContactManifolds(manifolds);
    }

  private:
    CompoundAlgorithmPool& pool_;
    ReusableCompoundAlgorithm& inner_;
};

}  // namespace

CompoundAlgorithmPool::CompoundAlgorithmPool() {
    create_.pool = this;
    create_swapped_.pool = this;
    // Marks pairs whose compound is body1, so a (sphere, compound) pair reads its children from
    // the second body.
    create_swapped_.m_swapped = true;
}

// Defined here because unique_ptr needs the complete ReusableCompoundAlgorithm to delete it.
CompoundAlgorithmPool::~CompoundAlgorithmPool() = default;

void CompoundAlgorithmPool::install(btCollisionDispatcher& dispatcher) {
    for (int other = 0; other < MAX_BROADPHASE_COLLISION_TYPES; ++other) {
        if (other == COMPOUND_SHAPE_PROXYTYPE) continue;
        dispatcher.registerCollisionCreateFunc(COMPOUND_SHAPE_PROXYTYPE, other, &create_);
        dispatcher.registerCollisionCreateFunc(other, COMPOUND_SHAPE_PROXYTYPE, &create_swapped_);
    }
}

ReusableCompoundAlgorithm* CompoundAlgorithmPool::take(
    const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1, bool swapped) {
    if (free_.empty()) {
        all_.push_back(std::make_unique<ReusableCompoundAlgorithm>(ci, body0, body1, swapped));
        return all_.back().get();
    }
    ReusableCompoundAlgorithm* algorithm = free_.back();
    // Popped before start(), since creating children can re-enter take() when a child is itself a
    // compound, and that call must not get this same object.
    free_.pop_back();
    algorithm->start(ci, body0, body1, swapped);
    return algorithm;
}

void CompoundAlgorithmPool::give_back(ReusableCompoundAlgorithm* algorithm) {
    algorithm->stop();
    // Only the list entry moves: all_ keeps ownership throughout, so the pool grows to the peak
    // number in use at once and stays there.
    free_.push_back(algorithm);
}

btCollisionAlgorithm* CompoundAlgorithmPool::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
    ReusableCompoundAlgorithm* inner = pool->take(ci, body0, body1, m_swapped);
    void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(PooledCompound));
    // Placement new, because Bullet itself runs the destructor and then releases the memory to the
    // dispatcher.
    return new (memory) PooledCompound(ci, *pool, *inner);
}

}  // namespace sp
