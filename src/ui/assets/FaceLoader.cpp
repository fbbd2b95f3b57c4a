/*
 * Resolves a general, a ruler, a name or a mod file name to a sprite and puts it on the object's
 * UI image. A ruler is turned into a name, the name into a general's index, and the general's mod
 * flag then picks the mod folder or the bundle. Sprite and colour are set together in ShowPicture,
 * so a failed lookup hides the image rather than leaving the former portrait visible. The mod
 * route goes through cheap tests first (name, cache, existence, earlier refusal) and decodes last,
 * and its cache and refusal records are shared by the components.
 */
#include "ui/assets/FaceLoader.h"

#include <filesystem>
#include <map>
#include <set>
#include <system_error>

#include "data/Info.h"
#include "data/ModPaths.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "ui/assets/Bundle.h"

namespace ui::Loader {
namespace {

// Each refused name is reported once a run, however often it is asked for.
void ReportOnce(const std::string& name, const std::string& message) {
  static std::set<std::string, std::less<>> reported;
  // The insertion itself is the test: second is true just for the first insertion of a key, so
  // repeated calls stay silent.
  if (reported.insert(name).second) engine::Log::Warning(message);
}

// Files found unfit, with the size and time they had then: they are read again only once they change.
struct FileStamp {
  std::uintmax_t size = 0;
  std::filesystem::file_time_type time;
  bool operator==(const FileStamp&) const = default;
};

// Uses the error_code overloads so that a file that vanishes or can't be queried gives an empty
// result instead of an exception.
std::optional<FileStamp> StampOf(const std::string& path) {
  std::error_code error;
  std::filesystem::path p = std::filesystem::u8path(path);
  FileStamp stamp{std::filesystem::file_size(p, error), {}};
  if (error) return std::nullopt;
  stamp.time = std::filesystem::last_write_time(p, error);
  if (error) return std::nullopt;
  return stamp;
}

std::map<std::string, FileStamp, std::less<>>& Refused() {
  static std::map<std::string, FileStamp, std::less<>> refused;
  return refused;
}

// Remembers the file's present stamp and logs unless the same stamp was already on record. When no
// stamp can be taken nothing is remembered, so the message is logged on each such call.
void Refuse(const std::string& path, const std::string& message) {
  std::optional<FileStamp> stamp = StampOf(path);
  auto& refused = Refused();
  auto it = refused.find(path);
  // Compared before the record is overwritten below; the other way round, a changed file would
  // look already reported.
  bool known = it != refused.end() && stamp && it->second == *stamp;
  if (stamp) refused[path] = *stamp;
  if (!known) engine::Log::Warning(message);
}

}  // namespace

bool FaceLoader::IsPlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  // Refuses two dots in a row anywhere, so "a..b" fails as well as "../a".
  if (name.find("..") != std::string_view::npos) return false;
  for (char c : name) {
    // Where char is signed, the bytes of a UTF-8 name are negative and would fall under 0x20; the
    // cast keeps such names valid.
    unsigned char u = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || c == ':' || u < 0x20 || u == 0x7f) return false;
  }
  return true;
}

engine::SpriteRef FaceLoader::LoadFace(int time, std::string_view facePath) {
  if (!IsPlainFileName(facePath)) {
    ReportOnce("name:" + std::string(facePath),
               "mod portrait \"" + std::string(facePath) + "\" refused: a portrait must be a plain file name");
    return nullptr;
  }
  std::string folder = data::ModPaths::GetModFacePath(time + 1);
  if (folder.empty()) return nullptr;
  // Joined without a separator, so the folder has to end in one already.
  std::string path = folder + std::string(facePath) + ".png";
  auto& cache = Bundle::faceCacheDic();
  // Looked up before the disk is touched, so a picture once decoded is served for its path even if
  // the file changes afterwards.
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  if (!engine::Files::FileExists(path)) return nullptr;
  // An empty stamp equals no stored one, so a file that can't be queried goes on to the read
  // below.
  if (auto it = Refused().find(path); it != Refused().end() && StampOf(path) == it->second) return nullptr;
  // The header is checked against the cap before the rest of the file is read; every message names the file.
  engine::Result<engine::Image> image = engine::Image::LoadPng(path, kModPortraitCap);
  if (!image) {
    Refuse(path, "mod portrait not shown: " + image.Error());
    return nullptr;
  }
  // Forgets the earlier refusal, so that a later failure counts as new and is logged.
  Refused().erase(path);
  engine::SpriteRef picture = engine::Sprite::FromImage(std::move(image).Value(), std::string(facePath), {0, 0});
  cache.emplace(path, picture);
  return picture;
}

engine::ui::Image* FaceLoader::image() {
  if (!image_.IsSet()) image_.Set(GetObject().GetBehaviour<engine::ui::Image>());
  return image_.Get();
}

void FaceLoader::Clear() {
  if (auto* i = image()) i->SetColor({1, 1, 1, 0});
}

void FaceLoader::SetWhite() {
  if (auto* i = image()) i->SetColor({1, 1, 1, 1});
}

void FaceLoader::SetBlack() {
  if (auto* i = image()) i->SetColor({0.5f, 0.5f, 0.5f, 1});
}

void FaceLoader::ShowPicture(engine::SpriteRef picture) {
  engine::ui::Image* i = image();
  if (!i) return;
  // Noted before the move, which leaves picture empty.
  bool shown = picture != nullptr;
  i->SetSprite(std::move(picture));
  if (shown) {
    SetWhite();
  } else {
    Clear();
  }
}

void FaceLoader::ShowGeneralAt(int idx) {
  data::Info& info = data::Info::Instance();
  if (idx < 0 || idx >= info.GeneralCount()) {
    ShowPicture(nullptr);
    return;
  }
  const data::InfoBean::General& general = info.GetGeneralInfo(idx);
  ShowPicture(GetSprite(general.IsMod, general.Face));
}

void FaceLoader::SetGeneral(int idx) { ShowGeneralAt(idx); }

void FaceLoader::SetGeneral(std::string_view text) {
  const int* idx = data::Info::Instance().generalIdx.Find(std::string(text));
  // -1 stands for an unknown name and fails the range test in ShowGeneralAt, which hides the
  // image.
  ShowGeneralAt(idx ? *idx : -1);
}

void FaceLoader::SetKing(int idx) {
  data::Info& info = data::Info::Instance();
  if (idx < 0 || idx >= info.KingCount()) {
    ShowPicture(nullptr);
    return;
  }
  SetGeneral(std::string_view(info.GetKingInfo(idx).Name));
}

void FaceLoader::SetKing(std::string_view text) {
  const int* idx = data::Info::Instance().kingIdx.Find(std::string(text));
  SetKing(idx ? *idx : -1);
}

void FaceLoader::SetFace(engine::SpriteRef picture) { ShowPicture(std::move(picture)); }

void FaceLoader::SetFace(int time, std::string_view facePath) {
  // An empty path would fail IsPlainFileName and be logged as refused; leaving early avoids that.
  // The sprite stays assigned here, whereas ShowPicture(nullptr) also removes it.
  if (facePath.empty()) {
    Clear();
    return;
  }
  ShowPicture(LoadFace(time, facePath));
}

engine::SpriteRef FaceLoader::GetSprite(bool isMod, std::string_view path) {
  if (isMod) return LoadFace(data::Info::Instance().CurrentTime, path);
  return Bundle::LoadFace(path);
}

}  // namespace ui::Loader
