#pragma once
// An editable line of text. A tap focuses it; type() adds text while focused; submit() ends
// the edit. Setting the text from code (or typing) calls on_value_changed when the text
// changes; set_text_without_notify does not. The character limit counts UTF-8 characters.
#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"

namespace sp {

class InputField : public Selectable {
  public:
    UiEvent<std::string> on_value_changed;
    UiEvent<std::string> on_end_edit;
    // Shows the text when set; the placeholder shows while the text is empty.
    Ref<Text> text_component;
    Ref<Text> placeholder;

    const std::string& text() const { return text_; }
    void set_text(std::string text);
    void set_text_without_notify(std::string text);

    int character_limit() const { return limit_; }
    // 0 means no limit; a negative limit logs and gives 0. Cuts the current text to fit.
    void set_character_limit(int limit);

    bool is_focused() const { return focused_; }
    void activate();    // focuses, when interactable
    void deactivate();  // loses focus without calling on_end_edit
    // Appends typed text while focused and interactable; returns whether anything was taken.
    bool type(std::string_view typed);
    // Removes the last character while focused and interactable.
    bool backspace();
    // Ends the edit: loses focus and calls on_end_edit with the text. Does nothing when not
    // interactable.
    bool submit();

    // The first `limit` UTF-8 characters of text (all of it for limit 0).
    static std::string truncate_utf8(std::string text, int limit);

  protected:
    void on_tap(glm::vec2 screen_point) override;
    void on_enable() override;
    void on_disable() override;

  private:
    void store(std::string text, bool notify);
    void show_text();

    std::string text_;
    int limit_ = 0;
    bool focused_ = false;
};

}  // namespace sp
