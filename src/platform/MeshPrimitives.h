#pragma once
#include <string>

#include "platform/MeshData.h"

namespace busker {

// The built-in meshes every scene can name: a unit cube, a sphere of diameter
// one, a cylinder and a capsule two units tall and one across, a unit quad in
// the xy plane facing -z, and a ten-unit ground plane facing +y.
class MeshPrimitives {
 public:
  static MeshData Cube();
  static MeshData Sphere(int segments = 20, int rings = 12);
  static MeshData Cylinder(int segments = 20);
  static MeshData Capsule(int segments = 20, int capRings = 6);
  static MeshData Quad();
  static MeshData Plane();
  // By the name a MeshRenderer uses; false for a name that is not built in.
  static bool Make(const std::string& name, MeshData& out);
};

}  // namespace busker
