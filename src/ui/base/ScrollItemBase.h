// The base of the rows of recycled lists: the handler types rows are bound with, and the binding (Init) and
// filling (SetItem) operations a row class overrides, all doing nothing here.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "data/records/City.h"
#include "data/records/General.h"
#include "data/records/King.h"
#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace engine::ui {
class Slider;
}

namespace ui {

// A list panel binds a recycled row object once (IsInitHandlerCalled) through the Init operation the row class
// overrides, and fills it at every refill through its SetItem operation. The Init names spell the handler types
// in order: a digit is a Delegate1, Delegate2 or Delegate3, Gen/G a general handler, City/C a city handler,
// King/Ki a ruler handler, Tran a row-object handler, Sli a slider handler, Bool a flag handler.
class ScrollItemBase : public engine::Behaviour {
 public:
  using King = data::InfoBean::King;
  using General = data::InfoBean::General;
  using City = data::InfoBean::City;

  using Delegate = std::function<void()>;  // also the return button's handler
  using Delegate1 = std::function<void(int idx)>;
  using Delegate2 = std::function<void(int idx1, int idx2)>;
  using Delegate3 = std::function<void(int idx1, int idx2, int idx3)>;
  using Delegate4 = std::function<void(int idx1, int idx2, int idx3, int idx4)>;
  using DelegateKing = std::function<void(King& kInfo)>;
  using Delegate1Bool = std::function<void(int idx, bool isTrue)>;
  using Delegate1Gen = std::function<void(int idx, General& info)>;
  using Delegate1City = std::function<void(int idx, City& cInfo)>;
  using Delegate1Tran = std::function<void(int idx, engine::Object& row)>;
  using Delegate1Sli = std::function<void(int idx, engine::ui::Slider& slider)>;
  using Delegate2Gen = std::function<void(int idx1, int idx2, General& info)>;
  using Delegate2City = std::function<void(int idx1, int idx2, City& cInfo)>;

  // Set by the owning list panel the first time it binds handlers to this row object; never cleared.
  bool IsInitHandlerCalled = false;

  // ---- binding
  virtual void Init() {}
  virtual void Init1(const Delegate1&) {}
  virtual void Init2(const Delegate2&) {}
  virtual void Init3(const Delegate3&) {}
  virtual void InitKing(const DelegateKing&) {}
  virtual void Init1Bool(const Delegate1Bool&) {}
  virtual void Init1Gen(const Delegate1Gen&) {}
  virtual void Init1Tran(const Delegate1Tran&) {}
  virtual void Init1Sli(const Delegate1Sli&) {}
  virtual void Init2Gen(const Delegate2Gen&) {}
  virtual void Init2City(const Delegate2City&) {}
  virtual void Init11(const Delegate1&, const Delegate1&) {}
  virtual void Init21(const Delegate2&, const Delegate1&) {}
  virtual void Init22(const Delegate2&, const Delegate2&) {}
  virtual void Init33(const Delegate3&, const Delegate3&) {}
  virtual void InitKiKi(const DelegateKing&, const DelegateKing&) {}
  virtual void Init1G1G(const Delegate1Gen&, const Delegate1Gen&) {}
  virtual void Init2G2G(const Delegate2Gen&, const Delegate2Gen&) {}
  virtual void Init2C1C(const Delegate2City&, const Delegate1City&) {}
  virtual void Init1Tran1(const Delegate1Tran&, const Delegate1&) {}
  virtual void Init1Bool1(const Delegate1Bool&, const Delegate1&) {}
  virtual void Init111(const Delegate1&, const Delegate1&, const Delegate1&) {}
  virtual void Init211(const Delegate2&, const Delegate1&, const Delegate1&) {}
  virtual void Init333(const Delegate3&, const Delegate3&, const Delegate3&) {}
  virtual void Init1G1G1G(const Delegate1Gen&, const Delegate1Gen&, const Delegate1Gen&) {}
  virtual void Init1G1G2G(const Delegate1Gen&, const Delegate1Gen&, const Delegate2Gen&) {}
  virtual void Init2333(const Delegate2&, const Delegate3&, const Delegate3&, const Delegate3&) {}
  virtual void Init1G1G1G1G1G(const Delegate1Gen&, const Delegate1Gen&, const Delegate1Gen&, const Delegate1Gen&,
                              const Delegate1Gen&) {}

  // ---- filling
  virtual void SetItem() {}
  virtual void SetItem1(int) {}
  virtual void SetItem2(int, int) {}
  virtual void SetItem22(int, int) {}
  virtual void SetItem3(int, int, int) {}
  virtual void SetItem33(int, int, int) {}
  virtual void SetItem4(int, int, int, int) {}
  virtual void SetItem5(int, int, int, int, int) {}
  virtual void SetItem55(int, int, int, int, int) {}
  virtual void SetItem1Bool(int, bool) {}
  virtual void SetItem2Bool(int, int, bool) {}
  virtual void SetItem3Del1(int, int, int, const Delegate1&) {}
  virtual void SetItemStr(const std::string&) {}
  virtual void SetItem1Str(int, const std::string&) {}
  virtual void SetItem1StrBool(int, const std::string&, bool) {}
  virtual void SetItem2Gen(int, int, General&) {}
  virtual void SetItem2StrGen(int, int, const std::string&, General&) {}
  virtual void SetItem1Gen(int, General&) {}
  virtual void SetItem1City(int, City&) {}
  virtual void SetItemKing(King&) {}
  virtual void SetItemGen(General&) {}
  virtual void SetItemCity(City&) {}
  virtual void SetItem1List(int, const std::vector<int>&) {}
  virtual void SetResult(int, const std::string&) {}
};

}  // namespace ui
