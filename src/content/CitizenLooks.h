#pragma once
#include <cstdint>
#include <set>
#include <string>

#include "content/PersonLook.h"

namespace busker {

// Dresses the passers-by. Every template draws its look from its own seed, so
// a citizen always looks the same; each folder of templates has its own crowd
// (folder 0 everyday people; then students, workers, tourists, office staff,
// artists, business people and the wealthy, richer the later the street). A
// look that comes out like one already handed out is drawn again.
class CitizenLooks {
 public:
  // The look of template `number` of `folder`; `taken` holds the signatures
  // of the looks handed out so far and gets this one's.
  static PersonLook Make(int folder, int number, std::set<std::string>& taken);
  // The three super citizens, dressed by hand.
  static PersonLook Boss(int number);
  // What tells two looks apart at a glance, from across the street.
  static std::string Signature(const PersonLook& l);
  // The figure's height from the soles to the top of the head.
  static float Height(const PersonLook& l);

 private:
  static PersonLook Draw(int folder, std::uint32_t seed);
};

}  // namespace busker
