/*
 * Puts the game's rules on top of the engine's key-value store: defaults for absent keys, guarded
 * counters and the first-run values. The menu asks first_run_pending() and then runs the setup,
 * whose own "FirstTime" write ends the pending state.
 */
#include "store/saved_store.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "engine/core/engine.h"
#include "engine/util/mathf.h"

namespace sp::store {

int absent_int(std::string_view key) {
    const bool reads_one = key == keys::FirstTimeMode0 || key == keys::FirstTimeLevelSelection ||
                           key == keys::TdmTutorial;
    return reads_one ? 1 : 0;
}

int read_int(std::string_view key) {
    return prefs().get_int(key, absent_int(key));
}

int add_int(std::string_view key, int delta) {
    const int stored = add_saturated(prefs().get_int(key), delta);
    prefs().set_int(key, stored);
    return stored;
}

float add_float(std::string_view key, float delta) {
    const float old = prefs().get_float(key);
    // A stored NaN would survive every later addition, so such a delta is stopped before it
    // reaches the key.
    if (!std::isfinite(delta)) {
        log("store: refused non-finite change ", delta, " to '", key, "'");
        return old;
    }
    prefs().set_float(key, old + delta);
    // Read back so that the caller gets what the store holds, not the local sum.
    return prefs().get_float(key);
}

// Any non-zero value counts, whatever its kind: a hand-edited "1" must not rerun the first
// run, which would put the coins back to 500.
bool first_run_pending() {
    const PrefsDb::Value* v = prefs().value(keys::FirstTime);
    // A missing key counts as pending, just like a stored zero.
    return !v || !prefs_value::non_zero(*v);
}

void run_first_time_setup() {
    PrefsStore& store = prefs();
    for (const FirstRunWrite& w : FirstRunWrites) {
        std::visit(
            [&](auto v) {
                using V = std::decay_t<decltype(v)>;
                // The type held in the variant picks the setter, so the table's literals decide
                // how a key is stored: 500 goes through set_int, 0.15f through set_float.
                if constexpr (std::is_same_v<V, int>) {
                    store.set_int(w.key, v);
                } else if constexpr (std::is_same_v<V, float>) {
                    store.set_float(w.key, v);
                } else {
                    store.set_string(w.key, v);
                }
            },
            w.value);
    }
}

}  // namespace sp::store
