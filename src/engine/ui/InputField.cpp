/*
 * Keeps one UTF-8 string, edits it at its end only, and mirrors it into child objects for the
 * text, the placeholder and the caret. Selection drives the focus: OnSelect leads to
 * ActivateInputField and OnDeselect to DeactivateInputField, and ProcessKeyboard does nothing
 * unless the field is focused. Typing goes through Insert, which filters and limits it, while
 * values set by code are only sanitized and cut. Whatever changes the string calls ShowText before
 * any event runs, so handlers find the display up to date.
 */
#include "engine/ui/InputField.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/Utf8.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui {
namespace {

// Newline falls in the first range too, so Insert has to let it through by itself for multi-line
// fields.
bool IsControl(char32_t c) { return c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F); }

// Does nothing while SDL's video subsystem is down; the field can still take focus then.
void TextInput(bool on) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  if (on)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
}

}  // namespace

Text* InputField::textComponent() const { return textPart_.Get<Text>(GetObject()); }
Text* InputField::placeholder() const { return placeholderPart_.Get<Text>(GetObject()); }

void InputField::SetTextWithoutNotify(std::string text) {
  std::string clean = Utf8::Sanitize(text);
  if (limit_ > 0) clean = std::string(Utf8::TruncateUtf16(clean, static_cast<size_t>(limit_)));
  text_ = std::move(clean);
  ShowText();
}

void InputField::SetText(std::string text) {
  // Compared after cleaning and cutting: with a limit of 3, setting "abcd" over "abc" changes
  // nothing and raises no event.
  std::string before = text_;
  SetTextWithoutNotify(std::move(text));
  if (text_ != before) onValueChanged.Invoke(text_);
}

void InputField::SetCharacterLimit(int units) {
  limit_ = std::max(0, units);
  // Setting the value to itself makes it pass the new limit, and onValueChanged reports the cut.
  if (limit_ > 0 && Utf8::Utf16Length(text_) > static_cast<size_t>(limit_)) SetText(text_);
}

void InputField::Insert(std::string_view typed) {
  std::string clean;
  for (char32_t c : Utf8::Decode(typed)) {
    if (IsControl(c) && !(multiLine_ && c == U'\n')) continue;
    if (contentType_ == ContentType::IntegerNumber) {
      bool digit = c >= U'0' && c <= U'9';
      // A minus counts only as the very first character: "-5" typed into an empty field is kept,
      // but "-" after "5" is dropped. Both strings are checked because earlier characters of the
      // same input are still in clean.
      bool sign = c == U'-' && text_.empty() && clean.empty();
      if (!digit && !sign) continue;
    }
    Utf8::Append(clean, c);
  }
  if (limit_ > 0) {
    size_t used = Utf8::Utf16Length(text_);
    // The sizes are unsigned, so a full field is handled first; the subtraction would wrap
    // otherwise. With a limit of 5 and 4 units used, 1 is left.
    size_t room = used >= static_cast<size_t>(limit_) ? 0 : static_cast<size_t>(limit_) - used;
    clean = std::string(Utf8::TruncateUtf16(clean, room));
  }
  if (clean.empty()) return;
  text_ += clean;
  ShowText();
  onValueChanged.Invoke(text_);
}

void InputField::ProcessKeyboard() {
  if (!focused_) return;
  if (!IsInteractable()) {
    // A field disabled during editing gives up the selection, and OnDeselect then ends the edit
    // with onEndEdit.
    EventSystem::SetSelected(nullptr);
    return;
  }
  // The input method's candidate window opens beside the field.
  if (auto* rt = GetObject().GetBehaviour<RectTransform>())
    if (auto rect = rt->screenRect()) Input::SetTextInputRect(rect->x0, rect->y0, rect->x1, rect->y1);
  if (const std::string& typed = Input::typedText(); !typed.empty()) Insert(typed);
  // Insert has already stored the current composition through ShowText, so this redraws only for a
  // change that came without accepted text.
  if (Input::editingText() != composition_) ShowText();
  if (Input::GetKeyDown(SDLK_BACKSPACE) && !text_.empty()) {
    text_ = std::string(Utf8::DropLast(text_));
    ShowText();
    onValueChanged.Invoke(text_);
  }
  if (Input::GetKeyDown(SDLK_RETURN) || Input::GetKeyDown(SDLK_KP_ENTER)) {
    if (multiLine_) {
      Insert("\n");
      return;
    }
    onSubmit.Invoke(text_);
    // The onSubmit handler may have moved the selection. If it has not, deselecting ends the edit
    // through OnDeselect; if it has, the field is closed directly, which does nothing when it is
    // already closed.
    if (EventSystem::selected() == object())
      EventSystem::SetSelected(nullptr);
    else
      DeactivateInputField();
    return;
  }
  // Shown for the first half of each second: at 12.3 s the remainder 0.3 shows it, at 12.7 s it is
  // hidden. Unscaled time keeps it blinking whatever the game's time scale.
  ShowCaret(std::fmod(Time::unscaledTime(), 1.0) < 0.5);
}

void InputField::ActivateInputField() {
  if (focused_ || !object() || !IsInteractable()) return;
  // Editing goes with the selection: the selected field is the one that gets the keyboard.
  if (EventSystem::selected() != object()) {
    EventSystem::SetSelected(&GetObject());  // its OnSelect comes back here
    return;
  }
  // Set before ShowText, which reads the composition only for a focused field.
  focused_ = true;
  TextInput(true);
  ShowText();
  ShowCaret(true);
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared first, so that ShowText drops the composition and an onEndEdit handler that calls this
  // again returns at once.
  focused_ = false;
  TextInput(false);
  ShowText();  // without the composition
  ShowCaret(false);
  onEndEdit.Invoke(text_);
}

void InputField::OnSelect() {
  Selectable::OnSelect();
  if (IsInteractable()) ActivateInputField();
}

void InputField::OnDeselect() {
  Selectable::OnDeselect();
  DeactivateInputField();
}

void InputField::ShowText() {
  if (!object()) return;
  composition_ = focused_ ? Input::editingText() : std::string();
  if (Text* t = textComponent()) {
    // The composition follows the text in grey; with a "<" in either, tags could be read from the player's
    // text, so it is shown plain instead.
    const bool grey =
        !composition_.empty() && text_.find('<') == std::string::npos && composition_.find('<') == std::string::npos;
    t->SetRichText(grey);
    t->SetText(grey ? text_ + "<color=#9A9A9A>" + composition_ + "</color>" : text_ + composition_);
  }
  // A placeholder path that leads to the field's own object is skipped, or typing the first
  // character would switch the whole field off.
  if (Text* p = placeholder(); p && &p->GetObject() != &GetObject()) p->GetObject().SetActive(text_.empty());
}

void InputField::ShowCaret(bool visible) {
  if (!object()) return;
  Text* t = textComponent();
  if (!t) return;
  Object& textObject = t->GetObject();
  Object* caret = textObject.Find("Caret");
  if (!caret) {
    // Hiding a caret that was never made must not create one.
    if (!visible) return;
    caret = Object::Create("Caret", &textObject);
    caret->AddBehaviour<RectTransform>();
    caret->AddBehaviour<Image>()->SetRaycastTarget(false);
  }
  if (visible) {
    if (RectTransform* rt = caret->GetBehaviour<RectTransform>())
      rt->SetSize({2, static_cast<float>(t->fontSize()) * 1.1f});
    if (Image* img = caret->GetBehaviour<Image>()) img->SetColor(t->color());
    Vec2 end = t->EndOfText();
    caret->SetLocalPosition({end.x + 1, end.y, 0});
  }
  caret->SetActive(visible);
}

}  // namespace engine::ui
