// What a behaviour implements to hear the contacts of the trigger shapes on its own object.
#pragma once

namespace engine {

class ContactShape;

// Mixed into a behaviour (class Soldier : public Behaviour, public ContactListener). The contact pass calls
// every enabled listener on the object of a shape, in the order the behaviours were added, with the shape of
// that object (`self`) and the shape it touches (`other`; its object's tag tells friend from foe).
//   Enter: the first pass in which the two overlap. Stay: every later pass while they still overlap.
//   Exit:  the first pass in which they no longer do, or in which `other` has left the pass (its object was
//          deactivated, destroyed, or the shape disabled). A side that leaves hears nothing itself.
class ContactListener {
 public:
  virtual ~ContactListener() = default;
  virtual void OnContactEnter(ContactShape& /*self*/, ContactShape& /*other*/) {}
  virtual void OnContactStay(ContactShape& /*self*/, ContactShape& /*other*/) {}
  virtual void OnContactExit(ContactShape& /*self*/, ContactShape& /*other*/) {}
};

}  // namespace engine
