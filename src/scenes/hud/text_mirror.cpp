#include "scenes/hud/text_mirror.h"

namespace sp {

void TextMirror::late_update() {
    if (!source || !target) return;
    const std::string& shown = target->text;
    const std::string& value = source->text;
    // Compared in place: a steady frame builds no string.
    if (shown.size() == prefix.size() + value.size() && shown.starts_with(prefix) &&
        shown.ends_with(value))
        return;
    target->text = prefix + value;
}

}  // namespace sp
