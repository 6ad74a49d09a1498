#pragma once

#include "platform/ui/EventBinding.h"
#include "platform/ui/Label.h"
#include "platform/ui/Selectable.h"

#include <string>
#include <string_view>
#include <vector>

namespace rd {

// A one-line text field. Pressing it gives it the keyboard (a blinking caret shows it); typed
// text is added at the end, backspace takes off the last character, return or pressing
// elsewhere ends the editing. `placeholder` shows while the text is empty and
// `characterLimit` (0: none) caps the text's length in characters. Each change of the text
// calls the `onValueChanged` bindings and the listeners of `valueChanged`; the end of an edit
// calls `onEndEdit` and `editEnded`, each with the text.
class InputField : public Selectable {
public:
    std::string text;
    std::string placeholder;
    int characterLimit = 0;
    float fontSize = 28;
    Color textColor{0.945f, 0.980f, 0.933f, 1};
    Color placeholderColor{0.620f, 0.690f, 0.780f, 1};
    TextAlignment alignment = TextAlignment::MiddleLeft;
    std::vector<EventBinding> onValueChanged;
    std::vector<EventBinding> onEndEdit;
    UiEvent<const std::string&> valueChanged;
    UiEvent<const std::string&> editEnded;

    // Replaces the text (cut to the limit), telling when it changes.
    void setText(std::string newText);
    void setTextWithoutNotify(std::string newText);
    // The keyboard's text of one frame, as Input gives it ("\b" backspace, "\n" return).
    void receiveTyping(std::string_view typed);
    // What typing the whole text and pressing return does: the text is replaced, then the edit ends.
    void typeText(const std::string& newText);

    bool isFocused() const { return focused_; }
    // Gives this field the keyboard; the field that had it ends its edit.
    void focus();
    void endEdit();
    // The field that has the keyboard, or null.
    static InputField* focused();
    // Whether the caret shows now: it blinks on the real clock while the field is focused.
    bool caretVisible() const;

    void onPointerDown(const PointerEvent& event) override;
    void onDisable() override;

private:
    void tellTextChanged();

    bool focused_ = false;
    double blinkStart_ = 0;
};

} // namespace rd
