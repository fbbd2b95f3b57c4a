// Draws every formation as a PNG so a person can check its layout and orders by eye: the upper panel numbers
// each slot with its fill position, the lower one with its reinforcement position; cell colours mark the
// bands of 20 positions and the black cell is the general.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "FormationTestSupport.h"
#include "engine/Image.h"
#include "formations/Formation.h"

namespace {

using engine::Image;
using formations::Formation;
using formations::FormationPoint;
using namespace formations::testing;

// A 3 x 5 pixel font: each glyph is five rows of three bits, the high bit on the left.
constexpr int kGlyphW = 3;
constexpr int kGlyphH = 5;
std::array<std::uint8_t, kGlyphH> Glyph(char c) {
  switch (c) {
    case '0': return {0b111, 0b101, 0b101, 0b101, 0b111};
    case '1': return {0b010, 0b110, 0b010, 0b010, 0b111};
    case '2': return {0b111, 0b001, 0b111, 0b100, 0b111};
    case '3': return {0b111, 0b001, 0b011, 0b001, 0b111};
    case '4': return {0b101, 0b101, 0b111, 0b001, 0b001};
    case '5': return {0b111, 0b100, 0b111, 0b001, 0b111};
    case '6': return {0b111, 0b100, 0b111, 0b101, 0b111};
    case '7': return {0b111, 0b001, 0b010, 0b010, 0b010};
    case '8': return {0b111, 0b101, 0b111, 0b101, 0b111};
    case '9': return {0b111, 0b101, 0b111, 0b001, 0b111};
    case '-': return {0b000, 0b000, 0b111, 0b000, 0b000};
    case '.': return {0b000, 0b000, 0b000, 0b000, 0b010};
    case 'G': return {0b111, 0b100, 0b101, 0b101, 0b111};
    default: return {0, 0, 0, 0, 0};
  }
}

constexpr int kScale = 3;   // screen pixels per font pixel
constexpr int kCellW = 14;  // in font pixels: three digits and their gaps, plus a margin
constexpr int kCellH = 7;
constexpr int kLabelW = 18;                    // room for the z labels on the left
constexpr int kPanelH = (kRows + 1) * kCellH;  // x labels above the rows

const Image::Rgba kInk{20, 20, 20, 255};
const Image::Rgba kPaper{250, 250, 250, 255};
const Image::Rgba kEmpty{225, 225, 225, 255};
const Image::Rgba kGeneral{0, 0, 0, 255};
const Image::Rgba kGeneralInk{255, 255, 255, 255};
const Image::Rgba kBands[10] = {
    {255, 170, 170, 255}, {255, 210, 160, 255}, {250, 245, 150, 255}, {190, 240, 160, 255}, {150, 230, 200, 255},
    {160, 210, 250, 255}, {180, 180, 255, 255}, {220, 175, 250, 255}, {250, 175, 225, 255}, {205, 190, 165, 255},
};

void FillRect(Image& img, int x0, int y0, int w, int h, Image::Rgba c) {
  for (int y = y0; y < y0 + h; ++y) {
    for (int x = x0; x < x0 + w; ++x) img.SetRgba(x, y, c);
  }
}

// A cell given in font pixels, less a one-pixel grid line around it.
void FillCell(Image& img, int left, int top, Image::Rgba c) {
  FillRect(img, left * kScale + 1, top * kScale + 1, kCellW * kScale - 2, kCellH * kScale - 2, c);
}

// Text centred in a box given in font pixels.
void DrawText(Image& img, const std::string& text, int boxX, int boxY, int boxW, int boxH, Image::Rgba ink) {
  int width = static_cast<int>(text.size()) * (kGlyphW + 1) - 1;
  int left = boxX + (boxW - width) / 2;
  int top = boxY + (boxH - kGlyphH) / 2;
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto glyph = Glyph(text[i]);
    for (int gy = 0; gy < kGlyphH; ++gy) {
      for (int gx = 0; gx < kGlyphW; ++gx) {
        if (glyph[gy] & (1 << (kGlyphW - 1 - gx))) {
          int px = left + static_cast<int>(i) * (kGlyphW + 1) + gx;
          FillRect(img, px * kScale, (top + gy) * kScale, kScale, kScale, ink);
        }
      }
    }
  }
}

std::string ZLabel(int row) {
  int twiceZ = 13 - 2 * row;  // 6.5 at the top
  std::string text = twiceZ < 0 ? "-" : "";
  int a = twiceZ < 0 ? -twiceZ : twiceZ;
  return text + std::to_string(a / 2) + ".5";
}

void DrawPanel(Image& img, int formationIndex, const std::vector<int>& order, int panelTop) {
  const auto& slots = Formation::Slots(formationIndex);
  std::vector<int> position = Inverse(order);
  for (int col = 0; col < kColumns; ++col) {
    DrawText(img, std::to_string(kRearmostX + col), kLabelW + col * kCellW, panelTop, kCellW, kCellH, kInk);
  }
  for (int row = 0; row < kRows; ++row) {
    int top = panelTop + (row + 1) * kCellH;
    DrawText(img, ZLabel(row), 0, top, kLabelW, kCellH, kInk);
    for (int col = 0; col < kColumns; ++col) {
      int left = kLabelW + col * kCellW;
      FillCell(img, left, top, kEmpty);
    }
  }
  auto cellOf = [&](FormationPoint p, int& left, int& top) {
    left = kLabelW + (static_cast<int>(p.x) - kRearmostX) * kCellW;
    top = panelTop + (static_cast<int>(6.5f - p.z) + 1) * kCellH;
  };
  int left = 0, top = 0;
  cellOf(Formation::GeneralPos()[formationIndex], left, top);
  FillCell(img, left, top, kGeneral);
  DrawText(img, "G", left, top, kCellW, kCellH, kGeneralInk);
  for (std::size_t s = 0; s < slots.size(); ++s) {
    cellOf(slots[s], left, top);
    int k = position[s];
    FillCell(img, left, top, kBands[k / 20]);
    DrawText(img, std::to_string(k), left, top, kCellW, kCellH, kInk);
  }
}

TEST(FormationPictures, WritesOnePngPerFormation) {
  std::filesystem::path folder = std::filesystem::temp_directory_path() / "formation_pictures";
  std::filesystem::create_directories(folder);
  const int width = (kLabelW + kColumns * kCellW) * kScale;
  const int height = (2 * kPanelH + kCellH) * kScale;
  for (int i = 0; i < Formation::kCount; ++i) {
    Image img(width, height);
    FillRect(img, 0, 0, width, height, kPaper);
    DrawPanel(img, i, Formation::ForId(i), 0);
    DrawPanel(img, i, Formation::ForAdd(i), kPanelH + kCellH);
    std::filesystem::path file = folder / (FormationName(i) + ".png");
    ASSERT_TRUE(img.SavePng(file.string())) << file;
    auto back = Image::LoadPng(file.string());
    ASSERT_TRUE(back.Ok()) << file << ": " << back.Error();
    EXPECT_EQ(back->Width(), width);
    EXPECT_EQ(back->Height(), height);
  }
  std::cout << "formation pictures written to " << folder.string() << "\n";
}

}  // namespace
