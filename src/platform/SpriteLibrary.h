#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace busker {

// Pictures by name as RGBA pixel rows (top row first, 4 bytes a pixel), drawn
// by Image, SpriteRenderer and MeshRenderer. Content registers pictures it
// generates in code; the video player keeps updating one picture per frame.
// Each change gets a new revision, which tells the renderer to upload again.
class SpriteLibrary {
 public:
  struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    std::uint64_t revision = 0;
  };

  // Refuses (false) an empty size or a buffer that is not width*height*4.
  bool Register(const std::string& name, int width, int height, std::vector<std::uint8_t> rgba);
  // Copies a frame into a picture, making it if needed (the video texture).
  bool Update(const std::string& name, int width, int height, const std::uint8_t* rgba);
  const Picture* Find(const std::string& name) const;
  bool Has(const std::string& name) const { return pictures_.count(name) > 0; }
  std::vector<std::string> Names() const;

 private:
  std::map<std::string, Picture> pictures_;
  std::uint64_t nextRevision_ = 1;
};

}  // namespace busker
