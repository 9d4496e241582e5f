/*
 * Passes button clicks on to one of two carousels: an item click snaps to that item, next and
 * previous step from the present one. Either carousel may be left unset, and its clicks then do
 * nothing. No state is kept here.
 */
#include "frontend/SimpleScroll.h"

namespace sp {

void SimpleScroll::OnClickHorizontalItem(GameObject& item) {
    if (horizontalScrollCarrousel) horizontalScrollCarrousel->snap_to(item);
}

void SimpleScroll::OnClickVerticalItem(GameObject& item) {
    if (verticalScrollCarrousel) verticalScrollCarrousel->snap_to(item);
}

void SimpleScroll::OnClickHorizontalNext() {
    if (horizontalScrollCarrousel) horizontalScrollCarrousel->next();
}

void SimpleScroll::OnClickHorizontalPrev() {
    if (horizontalScrollCarrousel) horizontalScrollCarrousel->previous();
}

void SimpleScroll::OnClickVerticalNext() {
    if (verticalScrollCarrousel) verticalScrollCarrousel->next();
}

void SimpleScroll::OnClickVerticalPrev() {
    if (verticalScrollCarrousel) verticalScrollCarrousel->previous();
}

}  // namespace sp
