/*
 * Keeps name and builder in one immutable shared block, so copying a prefab shares the block
 * instead of duplicating the builder. A default-made prefab has no block: it tests false and
 * builds nothing.
 */
#pragma once
// An object template: a named factory that fills a fresh root object with its tree.
#include <functional>
#include <memory>
#include <string>

namespace sp {

class GameObject;

class Prefab {
  public:
    using Builder = std::function<void(GameObject& root)>;

    Prefab() = default;
    Prefab(std::string name, Builder builder)
        : data_(std::make_shared<const Data>(Data{std::move(name), std::move(builder)})) {}

    explicit operator bool() const { return data_ != nullptr; }
    const std::string& name() const {
        static const std::string unnamed = "Prefab";
        return data_ ? data_->name : unnamed;
    }
    void build(GameObject& root) const {
        if (data_ && data_->builder) data_->builder(root);
    }
    // Compares identity, not content: copies are equal, two prefabs made separately from the same
    // name and builder are not.
    friend bool operator==(const Prefab& a, const Prefab& b) { return a.data_ == b.data_; }

  private:
    struct Data {
        std::string name;
        Builder builder;
    };
    std::shared_ptr<const Data> data_;
};

}  // namespace sp
