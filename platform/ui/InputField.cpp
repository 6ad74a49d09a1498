/*
 * Edits a line of UTF-8 text and tells scene bindings and code listeners when it changes or when
 * an edit ends. Typed text goes through receiveTyping to setText, which cuts it to the limit and
 * reports only a real change. One static reference, shared by all fields, records which field
 * holds the keyboard; focus and endEdit keep it in step with each field's own flag and with the
 * request for text input.
 */
#include "platform/ui/InputField.h"

#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"

#include <cmath>

namespace rd {

RD_COMPONENT(InputField) {
    type.extends<Selectable>()
        .field("text", &InputField::text)
        .field("placeholder", &InputField::placeholder)
        .field("characterLimit", &InputField::characterLimit)
        .field("fontSize", &InputField::fontSize)
        .field("textColor", &InputField::textColor)
        .field("placeholderColor", &InputField::placeholderColor)
        .field("alignment", &InputField::alignment)
        .field("onValueChanged", &InputField::onValueChanged)
        .field("onEndEdit", &InputField::onEndEdit)
        .operation("SetText", &InputField::setText)
        .check([](const InputField& f, std::vector<std::string>& problems) {
            EventBinding::checkAll(f.onValueChanged, f, "onValueChanged", problems);
            EventBinding::checkAll(f.onEndEdit, f, "onEndEdit", problems);
        });
}

namespace {

constexpr double kBlinkPeriod = 1.0; // seconds of real time: half shown, half hidden

Ref<InputField>& focusedField() {
    static Ref<InputField> field;
    return field;
}

// In UTF-8 the second and later bytes of a character have the form 10xxxxxx, so masking the top
// two bits tells them from a first byte.
bool continuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The length of the UTF-8 sequence that starts at text[i].
std::size_t sequenceLength(std::string_view text, std::size_t i) {
    // At least 1 even for a stray byte, so loops that step by this length always advance.
    std::size_t n = 1;
    while (i + n < text.size() && continuationByte(text[i + n]))
        ++n;
    return n;
}

std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    for (char c : text)
        if (!continuationByte(c)) ++count;
    return count;
}

// Takes off trailing bytes first, then the lead byte: "né" (6E C3 A9) loses A9 and C3 and becomes
// "n".
void dropLastCharacter(std::string& text) {
    while (!text.empty() && continuationByte(text.back()))
        text.pop_back();
    if (!text.empty()) text.pop_back();
}

// Cuts between characters, not bytes: "née" with limit 2 keeps three bytes, "né".
std::string cutToCharacters(std::string text, int limit) {
    if (limit <= 0) return text;
    std::size_t kept = 0, i = 0;
    while (i < text.size() && kept < static_cast<std::size_t>(limit)) {
        i += sequenceLength(text, i);
        ++kept;
    }
    text.resize(i);
    return text;
}

} // namespace

void InputField::setText(std::string newText) {
    newText = cutToCharacters(std::move(newText), characterLimit);
    // Compared after the cut, so with limit 3 setting "abcd" over "abc" tells nobody.
    if (newText == text) return;
    text = std::move(newText);
    tellTextChanged();
}

void InputField::setTextWithoutNotify(std::string newText) {
    text = cutToCharacters(std::move(newText), characterLimit);
}

void InputField::tellTextChanged() {
    EventBinding::callAll(onValueChanged, *this, "onValueChanged", Value(text));
    // Listeners get a copy because one of them may set the text again while the reference is in
    // use.
    const std::string now = text;
    tell(valueChanged, "value-changed listener", now);
}

void InputField::receiveTyping(std::string_view typed) {
    if (!focused_ || typed.empty()) return;
    // Edits a copy, so the listeners hear once of a whole frame's typing rather than once per
    // character.
    std::string edited = text;
    bool finished = false;
    for (std::size_t i = 0; i < typed.size() && !finished;) {
        const std::size_t n = sequenceLength(typed, i);
        const std::string_view character = typed.substr(i, n);
        i += n;
        if (character == "\b")
            dropLastCharacter(edited);
        else if (character == "\n" || character == "\r")
            finished = true;
        else if (static_cast<unsigned char>(character.front()) >= 0x20 && character != "\x7f" &&
                 (characterLimit <= 0 || characterCount(edited) < static_cast<std::size_t>(characterLimit)))
            edited += character;
    }
    blinkStart_ = Time::unscaledTime(); // the caret stays lit while typing
    setText(std::move(edited));
    // Comes after setText so that the end of the edit reports the finished text.
    if (finished) endEdit();
}

void InputField::typeText(const std::string& newText) {
    setText(newText);
    focused_ = true; // typing ends as return ends it: the end of the edit is told
    endEdit();
}

InputField* InputField::focused() {
    InputField* field = focusedField().get();
    return field && field->focused_ ? field : nullptr;
}

void InputField::focus() {
    if (focused_ || !acceptsPointer()) return;
    // The other field's listeners run here, before this field takes the keyboard.
    if (InputField* other = focused()) other->endEdit();
    focusedField() = this;
    focused_ = true;
    blinkStart_ = Time::unscaledTime();
    Input::setTextInputWanted(true);
}

void InputField::endEdit() {
    if (!focused_) return;
    // Cleared before any listener runs, so an endEdit called from one returns at once.
    focused_ = false;
    if (focusedField() == this) focusedField().reset();
    // Another field may hold the keyboard when typeText ends an edit here, and then text input
    // stays on. Done before the listeners, so one that focuses a field keeps its own request.
    if (!focused()) Input::setTextInputWanted(false);
    EventBinding::callAll(onEndEdit, *this, "onEndEdit", Value(text));
    const std::string now = text;
    tell(editEnded, "end-edit listener", now);
}

bool InputField::caretVisible() const {
    if (!focused_) return false;
    // 1.3 s after the start the remainder is 0.3 and the caret shows; at 1.7 s it is 0.7 and the
    // caret is hidden.
    return std::fmod(Time::unscaledTime() - blinkStart_, kBlinkPeriod) < kBlinkPeriod / 2;
}

void InputField::onPointerDown(const PointerEvent& event) {
    Selectable::onPointerDown(event);
    focus();
}

void InputField::onDisable() {
    Selectable::onDisable();
    endEdit();
}

} // namespace rd
