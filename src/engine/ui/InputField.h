// A one-line text input: focus on press, typed text (Chinese included), backspace, a length limit in UTF-16
// units.
#pragma once

#include <string>

#include "engine/ui/Event.h"
#include "engine/ui/PartRef.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Text;

// Parts (paths below the field's object): the text that shows the value ("Text", drawn without tags) and the
// placeholder shown while the value is empty ("Placeholder"); a caret image ("Caret") is made under the text
// when first needed.
//
// Pressing the field selects it, which starts editing; pressing elsewhere or Enter ends it (onEndEdit; Enter
// also onSubmit). While editing, text typed this frame (Input::typedText) is inserted at the end, control
// characters dropped; Backspace removes the last character (a whole code point, so a character outside the
// Basic Multilingual Plane goes at once). While the field is focused, the input method's composition
// (Input::editingText) is shown after the value in grey and is neither counted nor stored until committed, and
// the field tells the platform where its candidate window goes (Input::SetTextInputRect). The limit counts UTF-16
// units, as the game's data do: a Chinese character counts 1, a character outside the BMP counts 2 and is refused whole
// when only 1 unit is left.
class InputField : public Selectable {
 public:
  enum class ContentType { Standard, IntegerNumber };

  const std::string& text() const { return text_; }
  // Sets the value (invalid UTF-8 replaced, cut to the limit); onValueChanged runs when it changed.
  void SetText(std::string text);
  void SetTextWithoutNotify(std::string text);
  // 0: no limit.
  int characterLimit() const { return limit_; }
  void SetCharacterLimit(int units);
  ContentType contentType() const { return contentType_; }
  void SetContentType(ContentType type) { contentType_ = type; }
  // Multi-line: the text wraps in the field and Enter inserts a line break instead of submitting.
  bool multiLine() const { return multiLine_; }
  void SetMultiLine(bool on) { multiLine_ = on; }
  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();

  void SetTextPath(std::string path) { textPart_ = PartRef::To(std::move(path)); }
  void SetPlaceholderPath(std::string path) { placeholderPart_ = PartRef::To(std::move(path)); }
  Text* textComponent() const;
  Text* placeholder() const;

  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;
  Event<const std::string&> onSubmit;

  // Takes this frame's typing; the UI pass calls it while the field is focused.
  void ProcessKeyboard();
  // Inserts text as if typed (filtered and limited like typing).
  void Insert(std::string_view typed);

  void OnSelect() override;
  void OnDeselect() override;

 private:
  void ShowText();
  void ShowCaret(bool visible);

  std::string text_;
  int limit_ = 0;
  ContentType contentType_ = ContentType::Standard;
  bool focused_ = false;
  bool multiLine_ = false;
  std::string composition_;  // the input method's text shown after the value, never part of it
  PartRef textPart_ = PartRef::To("Text");
  PartRef placeholderPart_ = PartRef::To("Placeholder");
};

}  // namespace engine::ui
