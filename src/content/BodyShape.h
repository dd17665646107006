#pragma once

namespace busker {

// A person's proportions in metres: where the joints of the rig sit.
struct BodyShape {
  float thigh = 0.43f, shin = 0.42f, ankle = 0.07f;  // hip joint to knee, knee to ankle, ankle height
  float hipWidth = 0.09f;                            // from the middle to each hip joint
  float spine = 0.12f, chest = 0.18f;                // hips to spine, spine to chest joints
  float neck = 0.27f, headBase = 0.08f;              // chest joint to neck, neck to head joints
  float shoulderWidth = 0.19f, shoulderDrop = 0.02f; // from the middle to each arm, below the neck
  float upperArm = 0.28f, foreArm = 0.25f;

  float hipHeight() const { return thigh + shin + ankle; }
  float chestHeight() const { return hipHeight() + spine + chest; }
  float neckHeight() const { return chestHeight() + neck; }
  float headHeight() const { return neckHeight() + headBase; }
};

}  // namespace busker
