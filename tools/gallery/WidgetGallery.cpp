/*
 * Builds a scene that exercises world sprites and the UI widgets together. Build lays out the
 * sprites, a panel of controls on the left and a long list on the right, then raises the modal
 * window above them. The list reuses row objects: GalleryList fills a row for an entry, and
 * GalleryRow carries the entry's index to the row's button. The march button and the list's pick
 * buttons write to one status text, which is why the left panel has to be built before the list.
 * Listeners hold handles and check them at each event, so a destroyed widget is skipped.
 */
#include "gallery/WidgetGallery.h"

#include <string>

#include "engine/Assets.h"
#include "engine/Camera.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ListView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"

namespace gallery {
namespace {

using namespace engine;
using namespace engine::ui;
using engine::ui::Image;

constexpr int kRows = 1000;
constexpr Color kPanel{0.08f, 0.1f, 0.16f, 0.88f};

// Remembers which entry a recycled row shows, for its button.
class GalleryRow : public Behaviour {
 public:
  // No entry yet; ProvideData overwrites it as soon as the row is bound.
  int index = -1;
};

class GalleryList : public Behaviour, public ListDataSource {
 public:
  // The text that pick buttons write to. Each row copies it into its listener when first bound, so
  // a later change does not reach rows already bound.
  Handle<Behaviour> status;

  // Fills a row object for the entry at index. It can get the same object again for another entry,
  // so everything that depends on the index is set anew, while the click listener is added once;
  // adding it on each call would pile up listeners.
  void ProvideData(Object& row, int index) override {
    GalleryRow* bound = row.GetBehaviour<GalleryRow>();
    if (!bound) {
      // First time this row object is used: bind its button once.
      bound = row.AddBehaviour<GalleryRow>();
      if (Button* pick = row.Find("Pick") ? row.Find("Pick")->GetBehaviour<Button>() : nullptr) {
        Handle<Behaviour> rowInfo(bound);
        Handle<Behaviour> statusText = status;
        pick->onClick.AddListener([rowInfo, statusText] {
          auto* r = dynamic_cast<GalleryRow*>(rowInfo.Get());
          auto* t = dynamic_cast<Text*>(statusText.Get());
          // The index is read at the click, not captured at binding, so a recycled row reports the
          // entry it shows now. Entry 41 is announced as row 42.
          if (r && t) t->SetText("已选择第 " + std::to_string(r->index + 1) + " 行");
        });
      }
    }
    bound->index = index;
    // Colours follow the entry rather than the row object, so the stripes keep their order while
    // scrolling.
    if (Image* bg = row.GetBehaviour<Image>())
      bg->SetColor(index % 2 ? Color{0.16f, 0.2f, 0.3f, 1} : Color{0.2f, 0.25f, 0.37f, 1});
    // The 40 portraits repeat: entry 39 uses picture 40 and entry 40 starts again at picture 1.
    if (Object* face = row.Find("Face"))
      if (Image* img = face->GetBehaviour<Image>())
        img->SetSprite(Assets::LoadSprite("Arts/Shape/Face/武将" + std::to_string(index % 40 + 1), 36, 36));
    // The troop number is made up from the index and stays between 100 and 5099: entry 0 shows
    // 100, entry 1 shows 137, and entry 136 wraps round to 132 (5032 % 5000 + 100).
    if (Object* label = row.Find("Label"))
      if (Text* t = label->GetBehaviour<Text>())
        t->SetText("第 " + std::to_string(index + 1) + " 行　武将" + std::to_string(index + 1) +
                   "号　<color=#8cff8c>兵 " + std::to_string((index * 37) % 5000 + 100) + "</color>");
  }
};

void BuildWorld() {
  Object* cameraObject = Object::Create("GalleryCamera");
  cameraObject->SetTag(Camera::kViewTag);
  Camera* camera = cameraObject->AddBehaviour<Camera>();
  camera->SetOrthographicSize(3);
  camera->SetBackgroundColor({0.18f, 0.22f, 0.2f, 1});
  // A row of soldiers along the bottom, facing each other, the nearer ones drawn over the farther.
  for (int i = 0; i < 14; ++i) {
    Object* soldier = Object::Create("Soldier" + std::to_string(i));
    // Spreads the 14 soldiers almost evenly about the centre: the first stands at -6, the last at
    // -6 + 13 * 0.92 = 5.96.
    float x = -6.0f + static_cast<float>(i) * 0.92f;
    soldier->SetLocalPosition({x, -2.55f, static_cast<float>(i % 3)});
    bool left = i < 7;
    // The negative x scale mirrors the right-hand seven, which turns them towards the left-hand
    // group.
    soldier->SetLocalScale({left ? 1.0f : -1.0f, 1, 1});
    SpriteRenderer* r = soldier->AddBehaviour<SpriteRenderer>();
    r->SetSprite(Assets::LoadSprite(left ? "Force/6020" : "Force/6000", 64, 64));
    r->SetColor(left ? Color{1, 0.75f, 0.75f, 1} : Color{0.75f, 0.8f, 1, 1});
  }
}

// Builds the controls and the hidden modal window. The status text is handed back through the
// reference, because the list reports its picks there too.
void BuildLeftPanel(Object* canvas, Text*& status) {
  Object* panel = &Widgets::CreatePanel(canvas, "Controls", {-370, 15}, {480, 430}, kPanel)->GetObject();

  status = Widgets::CreateText(panel, "Status", {0, 110}, {440, 30}, "点击次数：0", 20, {1, 0.9f, 0.6f, 1});
  Handle<Behaviour> statusHandle(status);
  // The count lives on the heap, owned by the listener's copy of the pointer, so it survives the
  // end of this function.
  auto clicks = std::make_shared<int>(0);

  Button* march = Widgets::CreateButton(panel, "March", {-150, 165}, {130, 44}, "出征");
  march->onClick.AddListener([statusHandle, clicks] {
    if (auto* t = dynamic_cast<Text*>(statusHandle.Get())) t->SetText("点击次数：" + std::to_string(++*clicks));
  });
  Button* retreat = Widgets::CreateButton(panel, "Retreat", {0, 165}, {130, 44}, "撤退", {0.5f, 0.3f, 0.3f, 1});
  retreat->SetInteractable(false);

  // The modal window: a backdrop over the whole screen keeps every other widget from being clicked.
  Object* modal = Object::Create("Modal", canvas);
  // The window's parent is the canvas, not the panel, so stretching covers the whole screen.
  modal->AddBehaviour<RectTransform>()->StretchToParent();
  Widgets::CreateBackdrop(modal, "Backdrop", {0, 0, 0, 0.55f});
  Object* dialog = &Widgets::CreatePanel(modal, "Dialog", {0, 0}, {520, 220}, {0.15f, 0.17f, 0.26f, 1})->GetObject();
  Widgets::CreateText(dialog, "Message", {0, 30}, {470, 110},
                      "这是一个模态窗口：背后的遮罩挡住了其他控件的点击。<color=#ffd24d>点“关闭”返回。</color>", 22);
  Handle<Object> modalHandle(modal);
  Button* close = Widgets::CreateButton(dialog, "Close", {0, -70}, {140, 44}, "关闭");
  close->onClick.AddListener([modalHandle] {
    // Closing merely deactivates the window, so the open button can show the same object again.
    if (Object* m = modalHandle.Get()) m->SetActive(false);
  });
  modal->SetActive(false);
  Button* open = Widgets::CreateButton(panel, "OpenModal", {150, 165}, {130, 44}, "弹出窗口", {0.3f, 0.45f, 0.3f, 1});
  open->onClick.AddListener([modalHandle] {
    if (Object* m = modalHandle.Get()) m->SetActive(true);
  });

  Text* volume = Widgets::CreateText(panel, "VolumeLabel", {-160, 60}, {120, 30}, "音量：50", 20);
  Slider* slider = Widgets::CreateSlider(panel, "Volume", {60, 60}, {280, 14});
  slider->SetRange(0, 100);
  slider->SetWholeNumbers(true);
  // The label was created reading 50 already, so no change event is needed to bring it in line.
  slider->SetValueWithoutNotify(50);
  Handle<Behaviour> volumeHandle(volume);
  slider->onValueChanged.AddListener([volumeHandle](float v) {
    if (auto* t = dynamic_cast<Text*>(volumeHandle.Get())) t->SetText("音量：" + std::to_string(static_cast<int>(v)));
  });

  InputField* field = Widgets::CreateInputField(panel, "Name", {0, 5}, {440, 40}, "请输入武将姓名（最多8字）");
  field->SetCharacterLimit(8);
  Text* echo = Widgets::CreateText(panel, "Echo", {0, -40}, {440, 30}, "输入：", 20, {0.8f, 0.9f, 1, 1},
                                   Text::Alignment::MiddleLeft);
  Handle<Behaviour> echoHandle(echo);
  field->onValueChanged.AddListener([echoHandle](const std::string& v) {
    if (auto* t = dynamic_cast<Text*>(echoHandle.Get())) t->SetText("输入：" + v);
  });

  Widgets::CreateText(panel, "HpLabel", {-160, -85}, {120, 30}, "兵力", 20);
  Widgets::CreatePanel(panel, "HpBack", {60, -85}, {280, 20}, {0.2f, 0.1f, 0.1f, 1});
  // Same place and size as HpBack but created after it, so it lies on top. Filled to 0.65, it
  // covers 182 of the 280 units and the dark back shows through the rest.
  Image* hp = Widgets::CreatePanel(panel, "Hp", {60, -85}, {280, 20}, {0.85f, 0.2f, 0.2f, 1});
  hp->SetType(Image::Type::Filled);
  hp->SetFillAmount(0.65f);
  hp->SetRaycastTarget(false);

  Image* strip = Widgets::CreateImage(panel, "Tiled", {0, -150}, {440, 64}, Assets::LoadSprite("UI/Tile", 48, 48));
  strip->SetType(Image::Type::Tiled);
  strip->SetRaycastTarget(false);
}

void BuildList(Object* canvas, Text* status) {
  Object* frame = &Widgets::CreatePanel(canvas, "ListPanel", {330, 15}, {540, 430}, kPanel)->GetObject();
  Widgets::CreateText(frame, "Title", {0, 195}, {500, 32}, "武将列表（共 1000 行，只建一屏的行）", 20,
                      {0.85f, 0.9f, 1, 1});
  ListView* list = Widgets::CreateListView(frame, "List", {0, -18}, {520, 380}, 44);
  // Rows 44 high with a gap of 4 repeat every 48 units, so the 380 high view shows about eight at
  // a time.
  list->SetSpacing(4);
  // ProvideData finds the parts of a row by the names Face, Label and Pick; renaming one here
  // leaves that part unfilled, without an error.
  Object* row = list->rowTemplate();
  row->AddBehaviour<Image>();
  Widgets::CreateImage(row, "Face", {-225, 0}, {36, 36}, nullptr);
  Text* label = Widgets::CreateText(row, "Label", {0, 0}, {0, 44}, "", 20, Color::White(), Text::Alignment::MiddleLeft);
  // The side insets keep the text clear of the portrait and the pick button.
  label->GetObject().GetBehaviour<RectTransform>()->StretchToParent(50, 0, 90, 0);
  label->SetWrap(false);
  label->SetRaycastTarget(false);
  Widgets::CreateButton(row, "Pick", {205, 0}, {70, 32}, "选择", {0.35f, 0.45f, 0.7f, 1});

  GalleryList* source = frame->AddBehaviour<GalleryList>();
  // Must be set before Init: rows copy this handle when they are first filled, and a row filled
  // earlier would hold an empty one.
  source->status = Handle<Behaviour>(status);
  list->Init(source, kRows);
}

void Build(Scene&) {
  BuildWorld();
  Object* canvas = &Widgets::CreateCanvas("Canvas")->GetObject();
  Widgets::CreateText(canvas, "Title", {0, 270}, {1200, 44},
                      "<color=#ffd24d>控件一览</color>　中文文字、按钮、滑块、输入框与列表　时钟 "
                      "<sprite name=\"clock\" index=2><sprite name=\"clock\" index=10><sprite name=\"clock\" index=5>",
                      28);
  Text* status = nullptr;
  BuildLeftPanel(canvas, status);
  // Adds its panel to the canvas after the modal window, hence the move to the last sibling place
  // below.
  BuildList(canvas, status);
  // The modal window is drawn over everything else.
  if (Object* modal = canvas->Find("Modal")) modal->SetSiblingIndex(canvas->childCount() - 1);
}

}  // namespace

// The name must match the one the gallery program passes to LoadScene.
void RegisterGalleryScene() { World::Instance().RegisterScene("Gallery", Build); }

}  // namespace gallery
