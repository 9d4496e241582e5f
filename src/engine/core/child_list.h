#pragma once
// The children of a transform, in order. The first few live inside the transform itself: most
// objects never have more, so building a hierarchy, or showing an effect on an object for a
// moment, takes no allocation. Storage that grew is kept for the next children.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace sp {

class Transform;

class ChildList {
  public:
    static constexpr std::size_t kInline = 4;

    ChildList() = default;
    ChildList(const ChildList&) = delete;
    ChildList& operator=(const ChildList&) = delete;

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    Transform* const* begin() const { return data(); }
    Transform* const* end() const { return data() + size_; }
    Transform* operator[](std::size_t i) const { return data()[i]; }
    std::span<Transform* const> span() const { return {data(), size_}; }

    void push_back(Transform* child) { insert(size_, child); }

    void insert(std::size_t index, Transform* child) {
        if (size_ == capacity_) grow();
        Transform** d = data();
        index = std::min<std::size_t>(index, size_);
        std::copy_backward(d + index, d + size_, d + size_ + 1);
        d[index] = child;
        ++size_;
    }

    void remove(const Transform* child) {
        Transform** d = data();
        Transform** last = std::remove(d, d + size_, child);
        size_ = static_cast<std::uint32_t>(last - d);
    }

  private:
    Transform** data() { return heap_ ? heap_.get() : inline_; }
    Transform* const* data() const { return heap_ ? heap_.get() : inline_; }

    void grow() {
        const std::size_t wanted = std::size_t{capacity_} * 2;
        auto bigger = std::make_unique<Transform*[]>(wanted);
        std::copy(data(), data() + size_, bigger.get());
        heap_ = std::move(bigger);
        capacity_ = static_cast<std::uint32_t>(wanted);
    }

    std::unique_ptr<Transform*[]> heap_;
    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = kInline;
    Transform* inline_[kInline] = {};
};

}  // namespace sp
