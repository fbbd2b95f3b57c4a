/*
 * Fills and opens the item card for an item given by name. SetJewel looks the record up, opens the
 * card and writes every field anew, so nothing of the item shown before remains. Numbers that are
 * 0 are left blank, while empty lists show a word for none.
 */
#include "ui/common/GeneralInfo/JewelPanel.h"

#include <string>

#include "data/Info.h"
#include "ui/common/GeneralInfo/DetailText.h"

namespace ui::Common::GeneralInfo {
namespace {

std::string NonZero(int value) { return value == 0 ? std::string() : std::to_string(value); }
std::string OrNone(const std::string& text) { return text.empty() ? "无" : text; }

void Put(const engine::Handle<engine::ui::Text>& field, const std::string& text) {
  if (engine::ui::Text* t = field.Get()) t->SetText(text);
}

}  // namespace

void JewelPanel::SetJewel(const std::string& jewelName) {
  const data::InfoBean::Morvu* item = MorvuNamed(jewelName);
  // An unknown name returns before the card opens, so it neither appears nor changes.
  if (!item) return;
  PanelBase::OpenPanel();
  if (Loader::JewelLoader* jewel = jewelLoader.Get()) jewel->SetJewel(jewelName);
  Put(nameTmp, jewelName);
  Put(onlyStrTmp, item->Attrib == "ONLYONE" ? "唯一" : "普通");
  Put(levelTmp, "level " + std::to_string(item->Level));
  Put(commonTmp, "通用");
  Put(strTmp, NonZero(item->STR));
  Put(intTmp, NonZero(item->INT));
  Put(healthTmp, NonZero(item->MaxHP));
  Put(manaTmp, NonZero(item->MaxMP));
  Put(speedTmp, NonZero(item->Speed));

  // The second and fourth numbers name hidden properties.
  const std::vector<std::string>& names = data::Info::Instance().Message2().ProbabilityName;
  std::string special;
  // The size is checked for each place, so a shorter list just gives fewer names.
  for (size_t at : {size_t{1}, size_t{3}})
    if (item->HideProperties.size() > at)
      if (const std::string* name = Numbered(names, item->HideProperties[at])) special += *name + " ";
  Put(specialTmp, OrNone(special));

  std::string only;
  // Entries of -1 are empty places and are skipped, as are numbers that match no general.
  for (int seq : item->GeneralsExclusive)
    if (seq != -1)
      if (const data::InfoBean::General* g = GeneralOfSequence(seq)) only += g->Name + " ";
  Put(onlyOneTmp, OrNone(only));

  // Upgrade counts from 1, so 5 reads entry 4 of the table; -1 means there is no upgrade.
  const data::InfoBean::Morvu* next = item->Upgrade == -1 ? nullptr : MorvuAt(item->Upgrade - 1);
  Put(upgradeTmp, next ? next->Name : "无");
}

}  // namespace ui::Common::GeneralInfo
