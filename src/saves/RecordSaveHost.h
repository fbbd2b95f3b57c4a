// The screens' save host backed by the save service.
#pragma once

#include "ui/hub/SaveHost.h"

namespace saves {

class RecordSaveHost final : public ui::SaveHost {
 public:
  // Sets Record recordScene to the scene, then saves the slot.
  ui::SaveOutcome Save(int index, int scene) override;
};

}  // namespace saves
