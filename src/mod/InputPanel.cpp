// The pop-up for a text or number of the general.
#include "mod/InputPanel.h"

#include "mod/GeneralPanelKit.h"

namespace ModScene {

using namespace GeneralPanelKit;

std::string InputPanel::TitleOf(InputType type) {
  switch (type) {
    case InputType::Name: return "输入姓名";
    case InputType::Str: return "输入武力";
    case InputType::Int: return "输入智力";
    case InputType::Health: return "输入体力";
    case InputType::Mana: return "输入技力";
  }
  return {};
}

// The character rule is tested before the two searches, so a name that is both malformed and taken
// reports kBadName. The searches compare exactly, first against the loaded scenario, then against
// the rows last read from the mod file.
std::string InputPanel::NameRefusal(const std::string& name) {
  if (!data::ModFile::IsPlainFileName(name)) return kBadName;
  data::Info& info = data::Info::Instance();
  for (int i = 0; i < info.GeneralCount(); ++i)
    if (info.GetGeneralInfo(i).Name == name) return kTakenName;
  for (const General& g : EditState::Instance().generalList)
    if (g.Name == name) return kTakenName;
  return {};
}

// Takes the leading integer and ignores what follows it, so "12a" gives 12. A number too large for
// int is an error as well and gives 0; the field's limit of four characters keeps typed values
// between -999 and 9999.
int InputPanel::ReadNumber(const std::string& text) {
  int value = 0;
  const char* begin = text.data();
  const char* end = begin + text.size();
  if (std::from_chars(begin, end, value).ec != std::errc()) return 0;
  return value;
}

void InputPanel::OpenPanel() {
  GeneralPanel* owner = generalPanel.Get();
  InputType type = owner ? owner->inputType : InputType::Name;
  if (engine::ui::InputField* field = textIpf.Get()) {
    // One pop-up serves five input types, so text, kind and limit are reset at each opening;
    // otherwise the previous entry's would carry over.
    field->SetTextWithoutNotify("");
    const bool name = type == InputType::Name;
    field->SetContentType(name ? engine::ui::InputField::ContentType::Standard
                               : engine::ui::InputField::ContentType::IntegerNumber);
    field->SetCharacterLimit(name ? kNameLimit : kNumberLimit);
  }
  SetText(titleTmp, TitleOf(type));
  PanelBase::OpenPanel();
  if (engine::ui::InputField* field = textIpf.Get()) field->ActivateInputField();
}

void InputPanel::InitPanel() {
  Bind(sureBtn, *this, &InputPanel::OnSure);
  Bind(cancelBtn, *this, &InputPanel::OnCancel);
}

void InputPanel::OnSure() {
  engine::ui::InputField* field = textIpf.Get();
  GeneralPanel* owner = generalPanel.Get();
  General* g = Current();
  // An empty entry is not read as zero or as a cleared name: the press is ignored and the pop-up
  // stays open.
  if (!field || !owner || !g || field->text().empty()) return;
  Click();
  const std::string& text = field->text();
  switch (owner->inputType) {
    case InputType::Name:
      // A refused name puts the reason in the title and returns before anything is stored, leaving
      // the pop-up open for another try.
      if (std::string why = NameRefusal(text); !why.empty()) {
        SetText(titleTmp, why);
        return;
      }
      g->Name = text;
      break;
    case InputType::Str: g->BaseSTR = ReadNumber(text); break;
    case InputType::Int: g->BaseINT = ReadNumber(text); break;
    // Current and maximum value are set together: typing 120 leaves the general at 120 of 120.
    case InputType::Health: g->HPMax = g->HP = ReadNumber(text); break;
    case InputType::Mana: g->MPMax = g->MP = ReadNumber(text); break;
  }
  field->DeactivateInputField();
  ClosePanel();
  // The record already holds the new value here, so the info page can refill its texts from it.
  if (InfoPanel* info = owner->infoPanel.Get()) info->SetGeneral();
  owner->CheckSureBtn();
}

void InputPanel::OnCancel() {
  Click();
  if (engine::ui::InputField* field = textIpf.Get()) field->DeactivateInputField();
  ClosePanel();
}

InputPanel* GeneralPanelKit::BuildInput(Object* parent, GeneralPanel& owner) {
  Object* pop = Framed(parent, "InputPanel", {0, 0}, {520, 260});
  auto* input = parent->AddBehaviour<InputPanel>();
  input->titleTmp = Label(pop, "Title", {0, 90}, {480, 40}, "", 24, kGold);
  input->textIpf = Widgets::CreateInputField(pop, "Field", {0, 20}, {420, 56}, "", 26);
  SureAndCancel(pop, -80, input->sureBtn, input->cancelBtn);
  // OpenPanel reads the input type through this handle, and OnSure stores nothing without it.
  input->generalPanel = &owner;
  return input;
}

}  // namespace ModScene
