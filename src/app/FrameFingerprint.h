#pragma once
#include <cstdint>

namespace busker {

class Context;

// A number that changes whenever anything the renderer draws changes: the
// shown objects' places, what their pictures, meshes, labels and particles
// look like, the pictures' and meshes' revisions, the screen, the shake and
// the text size. Low power draws a frame only when it differs from the last
// one drawn. Costs one walk over the scene's objects.
class FrameFingerprint {
 public:
  static std::uint64_t Of(Context& ctx);
};

}  // namespace busker
