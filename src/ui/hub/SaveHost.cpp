/*
 * The pointer to the host in use starts at a refusing default and falls back to it, so it is never
 * null.
 */
#include "ui/hub/SaveHost.h"

namespace ui {
namespace {

class NoSaveHost final : public SaveHost {
 public:
  SaveOutcome Save(int, int) override { return {false, "saving is not available"}; }
};

NoSaveHost gNoSave;
SaveHost* gHost = &gNoSave;

}  // namespace

SaveHost& SaveHost::Current() { return *gHost; }

void SaveHost::Install(SaveHost* host) { gHost = host ? host : &gNoSave; }

}  // namespace ui
