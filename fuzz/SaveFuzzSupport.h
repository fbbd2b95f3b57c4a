// Shared by the fuzz targets that load saved games: the running game as text, to see that a refused load
// changed nothing of it.
#pragma once

#include <string>

#include "campaign/Controller.h"
#include "saves/Record.h"
#include "saves/SaveDocument.h"

namespace fuzz {

// The world and the running values as a save document writes them.
inline std::string RunningGame() {
  saves::SaveMain main;
  main.Scene = saves::Record::Instance().recordScene;
  main.Difficulty = campaign::Controller::Instance().difficulty;
  main.IsFirstEnter = campaign::Controller::Instance().isFirstEnter;
  main.MapCameraPos = campaign::Controller::Instance().CurrentMapPos;
  return saves::SaveDocument::Write(main);
}

}  // namespace fuzz
