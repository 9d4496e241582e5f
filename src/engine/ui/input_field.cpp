/*
 * Edits a UTF-8 string under a character limit and mirrors it into the text and placeholder
 * widgets. Typing, deleting and setting text all go through store(), which trims, compares, shows
 * and then notifies. Listeners may destroy the field, so nothing touches a member after an invoke.
 */
#include "engine/ui/input_field.h"

#include <utility>

#include "engine/util/log.h"

namespace sp {

namespace {

// Bytes of the form 10xxxxxx continue a character begun earlier.
bool continuation_byte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

std::string InputField::truncate_utf8(std::string text, int limit) {
    if (limit <= 0) return text;
    int chars = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (continuation_byte(text[i])) continue;
        if (chars == limit) {
            // Cuts where the first surplus character begins: "aéb" with limit 2 stops at byte 3
            // and keeps "aé" whole.
            text.resize(i);
            break;
        }
        ++chars;
    }
    return text;
}

void InputField::store(std::string text, bool notify) {
    text = truncate_utf8(std::move(text), limit_);
    // Compared after trimming, so text that differs only beyond the limit notifies nobody.
    if (text == text_) return;
    text_ = std::move(text);
    show_text();
    if (notify) on_value_changed.invoke(text_);  // may destroy this field
}

void InputField::set_text(std::string text) {
    store(std::move(text), true);
}
void InputField::set_text_without_notify(std::string text) {
    store(std::move(text), false);
}

void InputField::set_character_limit(int limit) {
    if (limit < 0) {
        log("InputField '", name(), "': character limit ", limit, " is negative; using 0");
        limit = 0;
    }
    limit_ = limit;
    // Stores the current text again so that a lower limit trims it at once.
    store(text_, true);
}

void InputField::activate() {
    if (is_interactable()) focused_ = true;
}

void InputField::deactivate() {
    focused_ = false;
}

bool InputField::type(std::string_view typed) {
    if (!focused_ || !is_interactable() || typed.empty()) return false;
    std::string next = truncate_utf8(text_ + std::string(typed), limit_);
    // At a full field the trimmed result equals the old text, and the typing is reported as not
    // taken.
    if (next == text_) return false;
    store(std::move(next), true);
    return true;
}

bool InputField::backspace() {
    if (!focused_ || !is_interactable() || text_.empty()) return false;
    size_t cut = text_.size() - 1;
    // Steps back to the character's first byte, so a two-byte "é" goes in one press.
    while (cut > 0 && continuation_byte(text_[cut]))
        --cut;
    store(text_.substr(0, cut), true);
    return true;
}

bool InputField::submit() {
    if (!is_interactable()) return false;
    focused_ = false;
    on_end_edit.invoke(text_);  // may destroy this field
    return true;
}

void InputField::show_text() {
    if (Text* t = text_component.get()) t->text = text_;
    if (Text* p = placeholder.get()) p->set_enabled(text_.empty());
}

void InputField::on_tap(glm::vec2 /*screen_point*/) {
    activate();
}
void InputField::on_enable() {
    show_text();
}
void InputField::on_disable() {
    focused_ = false;
}

}  // namespace sp
