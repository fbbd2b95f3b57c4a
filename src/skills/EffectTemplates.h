// The effect templates: one object tree per template number, built in code, kept switched off under a root
// that survives scene loads, and copied for every placement.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"

namespace skills {

// What a template holds: its effect class, its named image children (each with a frame animator on the
// frame set "<template, two digits><child, three digits>"), its trigger radius (0 for none) and its pieces.
struct EffectTemplateInfo {
  int number = 0;
  const char* className = "";
  int imageCount = 0;       // image children "Image0", "Image1", ... (the classes name their own)
  float triggerRadius = 0;  // a circle trigger on the effect's object
  int pieceCount = 0;       // piece templates under "Pieces" (lights, gates, stones, ...)
  bool built = false;       // whether the class exists yet; until then its template has only the table's shape
};

class EffectTemplates {
 public:
  // Every template number the placement table uses, in ascending order.
  static const std::vector<EffectTemplateInfo>& Table();
  static const EffectTemplateInfo* Find(int number);
  // The template object of a number (built on first request, inactive), or nullptr for an unknown number.
  static engine::Object* Get(int number);
  // The frame-set id of a template's child: "01001" for template 1, child 0.
  static std::string FrameSetId(int number, int child);
  // An image child with a frame animator on the template's frame set of that child, playing from the start
  // at the base rate and looping.
  static engine::Object* AddImage(engine::Object& parent, const std::string& name, int number, int child,
                                  bool active = true);
  // Drops every built template (tests; the next request builds them anew).
  static void Clear();
};

}  // namespace skills
