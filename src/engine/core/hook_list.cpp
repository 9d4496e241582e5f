/*
 * Maintains one phase's component pointers, sorted by order_, for the walk that calls their hooks.
 * Each insertion or removal bumps version_, which tells a running walk that its index may be off
 * and must be found again from the last order. A component's listed_ bit mirrors its membership,
 * so adding twice does nothing.
 */
#include "engine/core/hook_list.h"

#include <algorithm>

#include "engine/core/component.h"

namespace sp {

bool HookList::qualifies(const Component& c) {
    return c.started_ && c.is_active_and_enabled();
}

std::uint64_t HookList::order_of(const Component& c) {
    return c.order_;
}

void HookList::add(Component& component) {
    if ((component.hooks_ & bit_) == 0 || (component.listed_ & bit_) != 0) return;
    component.listed_ |= bit_;
    // With capacity 4 and potential_ 10 this reserves max(8, 10) = 10 slots, so later additions
    // need no further growth.
    if (items_.size() == items_.capacity())
        items_.reserve(std::max(items_.capacity() * 2, potential_));
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(position_after(component.order_)),
                  &component);
    ++version_;
}

void HookList::note_created(const Component& component) {
    if ((component.hooks_ & bit_) != 0) ++potential_;
}

void HookList::note_freed(const Component& component) {
    // The check keeps the unsigned count from wrapping below zero.
    if ((component.hooks_ & bit_) != 0 && potential_ > 0) --potential_;
}

void HookList::clear() {
    potential_ = 0;
    for (Component* c : items_)
        unlist(*c);
    items_.clear();
    ++version_;
}

std::size_t HookList::position_after(std::uint64_t order) const {
    // For listed orders 3, 5, 9 and order 5 this gives index 2, whether or not 5 is still listed.
    const auto at =
        std::upper_bound(items_.begin(), items_.end(), order,
                         [](std::uint64_t o, const Component* c) { return o < c->order_; });
    return static_cast<std::size_t>(at - items_.begin());
}

void HookList::drop_stale() {
    std::size_t kept = 0;
    for (Component* c : items_) {
        if (qualifies(*c))
            items_[kept++] = c;
        else
            unlist(*c);
    }
    items_.resize(kept);
    ++version_;
}

// Without clearing the bit, add would refuse the component when it comes back.
void HookList::unlist(Component& c) {
    c.listed_ &= static_cast<std::uint8_t>(~bit_);
}

}  // namespace sp
