#pragma once
// Raises a flag for a scope and puts back what it was, so a walk entered again from inside
// itself knows it is nested, and the outer walk still sees its own state afterwards.
namespace sp {

class ScopedFlag {
  public:
    explicit ScopedFlag(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
    ~ScopedFlag() { flag_ = was_; }
    ScopedFlag(const ScopedFlag&) = delete;
    ScopedFlag& operator=(const ScopedFlag&) = delete;

  private:
    bool& flag_;
    bool was_;
};

}  // namespace sp
