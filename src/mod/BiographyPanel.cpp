// The biography pop-up.
#include "mod/BiographyPanel.h"

#include "mod/GeneralPanelKit.h"

namespace ModScene {

using namespace GeneralPanelKit;

// Copies the edited general's portrait, name and biography into the pop-up and writes typed text
// back to the general. The portrait isn't loaded here but taken from the information page's face
// image, so that page has to show its face first. InfoPanel::SetGeneral calls this too, which
// keeps the pop-up in step after an edit.
void BiographyPanel::SetGeneral() {
  const General* g = Current();
  if (!g) return;
  GeneralPanel* owner = generalPanel.Get();
  InfoPanel* info = owner ? owner->infoPanel.Get() : nullptr;
  const engine::ui::Image* face =
      info && info->faceLoader.Get() ? info->faceLoader->GetObject().GetBehaviour<engine::ui::Image>() : nullptr;
  // Colour goes along with the sprite because the builder creates this image with alpha 0, and a
  // sprite alone would stay invisible.
  if (engine::ui::Image* mine = faceImage.Get(); mine && face) {
    mine->SetSprite(face->sprite());
    mine->SetColor(face->color());
  }
  SetText(nameTmp, campaign::Controller::AddTextLength(g->Name));
  // Filling the field without notice keeps the listener from InitPanel from writing the text
  // straight back into the general.
  if (engine::ui::InputField* field = textIpf.Get()) field->SetTextWithoutNotify(g->Biography);
}

void BiographyPanel::InitPanel() {
  if (engine::ui::InputField* field = textIpf.Get())
    field->onValueChanged.AddListener([](const std::string& text) {
      // The general is looked up at each change, so one binding serves whichever general is being
      // edited.
      if (General* g = Current()) g->Biography = text;
    });
}

BiographyPanel* GeneralPanelKit::BuildBiography(Object* parent, GeneralPanel& owner) {
  const Vec2 size{800, 460};
  Object* pop = Framed(parent, "BiographyPanel", {0, 0}, size);
  auto* bio = parent->AddBehaviour<BiographyPanel>();
  Plain(pop, "FaceFrame", {-290, 90}, {168, 200}, kFrame);
  bio->faceImage = Widgets::CreateImage(pop, "Face", {-290, 90}, {160, 192}, nullptr, {1, 1, 1, 0});
  bio->faceImage->SetRaycastTarget(false);
  bio->nameTmp = Label(pop, "Name", {-290, -40}, {200, 40}, "", 26, kGold);
  Label(pop, "Title", {90, 200}, {400, 36}, "列传", 26, kGold);
  engine::ui::InputField* field = Widgets::CreateInputField(pop, "Text", {90, -10}, {560, 380}, "在此输入列传", 20);
  field->SetCharacterLimit(BiographyPanel::kLimit);
  field->SetMultiLine(true);
  if (Text* shown = field->textComponent()) {
    shown->SetWrap(true);
    shown->SetAlignment(Text::Alignment::UpperLeft);
  }
  bio->textIpf = field;
  bio->generalPanel = &owner;
  return bio;
}

}  // namespace ModScene
