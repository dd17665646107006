/*
 * Lays out the six streets through a StreetBuilder. Each function sets sky, ground and sun, then
 * puts up a row of houses edge to edge along x, hangs the shop doors, and adds furniture and the
 * clock's post. Across the street, z near 1 is beside the houses and z near -7 is the side towards
 * the road or beach. DoorSpots is read twice per street, for the openings in the facades and for
 * the doors in them, so house edges must keep each spot inside its house. SwatchOf repeats some of
 * the colours for pictures.
 */
#include <cstdint>

#include "content/Scenery.h"
#include "content/StreetBuilder.h"
#include "content/StreetMeshes.h"
#include "core/GameCatalogue.h"

// The six streets, each in its own light and colours. Door openings sit where
// the location's ways let citizens out; nothing stands on the stretch in
// front of the performer where his props go.

namespace busker {

namespace {
using C = glm::vec4;
using V = glm::vec3;
using F = StreetBuilder::Facade;
using W = StreetBuilder::Windows;
using R = StreetBuilder::Roof;
using Fr = StreetBuilder::Front;
using Lamp = StreetMeshes::LampStyle;

// Splits 0xRRGGBB into three channels from 0 to 1, with alpha fixed at 1; bits above the lowest 24
// are ignored. 0x5b93d6 gives 91, 147 and 214 over 255, about 0.36, 0.58 and 0.84.
constexpr C Hex(std::uint32_t rgb) {
  return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
          static_cast<float>(rgb & 0xff) / 255.0f, 1.0f};
}

// Starts from a default Facade each time. The streets assign the result over the same variable, so
// settings of the previous house, such as a roof or doors, never carry over to the next and have
// to be given again where wanted.
F Make(float x0, float x1, int floors, C wall, C trim, std::uint32_t seed) {
  F f;
  f.x0 = x0;
  f.x1 = x1;
  f.floors = floors;
  f.wall = wall;
  f.trim = trim;
  f.seed = seed;
  return f;
}

C Mix4(C a, C b) { return (a + b) * 0.5f; }

// The post takes its place and yaw from the catalogue, the same entry that places the clock, so
// moving the clock there moves its post too.
void ClockOn(StreetBuilder& b, int location, C post, C plate) {
  const CatalogueLocation& place = GameCatalogue::Location(location);
  StreetMeshes::ClockPost(b.furniture(), place.clock, place.clockYaw, post, plate);
}
}  // namespace

// ---- 1: the old town, a warm afternoon ----
void Scenery::OldTown(StreetBuilder& b) {
  b.Sky({Hex(0x5b93d6), Hex(0x93bfe9), Hex(0xf2dcc0), Hex(0xa9b6c9), 0});
  b.Ground({Hex(0xc9bfae), Hex(0x9c9384), Hex(0xd8d2c6), Hex(0x4a4a50), Hex(0xefe6cf), 0.9f});
  b.Sun({48, -28, {1.0f, 0.93f, 0.8f}, 0.62f, {0.47f, 0.48f, 0.56f}, {0.93f, 0.88f, 0.82f}, 26, 115, 0.3f});
  const C brick = Hex(0xa5513c), cream = Hex(0xeadcbc), ochre = Hex(0xd9a55a), teal = Hex(0x5c9595),
          pink = Hex(0xe3a39a), sage = Hex(0x9fb08c), white = Hex(0xf4efe4), green = Hex(0x3e6b4a);
  F f = Make(-24, -17, 4, brick, white, 11);
  f.front = Fr::Homes;
  f.roof = R::Gable;
  f.roofColor = Hex(0x7a3b2e);
  b.Building(f);
  f = Make(-17, -11, 3, cream, white, 12);
  f.windows = W::Shuttered;
  f.shutter = green;
  f.awningA = green;
  f.sign = Hex(0x2f4f3a);
  b.Building(f);
  f = Make(-11, -6, 3, ochre, white, 13);
  f.windows = W::Arched;
  f.awningA = Hex(0xb8322f);
  f.sign = Hex(0x5a2a20);
  f.flowerBoxes = true;
  b.Building(f);
  // This house spans x = 0, where the performer stands, and has a homes front in place of a shop.
  f = Make(-6, 1.2f, 4, brick, cream, 14);
  f.front = Fr::Homes;
  f.roof = R::Mansard;
  f.roofColor = Hex(0x4f5a66);
  f.groundHeight = 3.8f;
  b.Building(f);
  f = Make(1.2f, 6.2f, 3, teal, white, 15);
  // The spot is x = 3.2, inside this house's 1.2 to 6.2. If the edges move past it, the doors hung
  // further down would no longer meet their opening.
  f.doors = DoorSpots(0);
  f.awningA = Hex(0x2d5f8a);
  f.sign = Hex(0x1f3550);
  f.windows = W::Shuttered;
  f.shutter = Hex(0x2d4a66);
  f.roof = R::Mansard;
  f.roofColor = Hex(0x46505c);
  b.Building(f);
  f = Make(6.2f, 12, 3, pink, white, 16);
  f.front = Fr::Homes;
  f.balconies = true;
  f.shutter = Hex(0x40404a);
  b.Building(f);
  f = Make(12, 18, 4, sage, white, 17);
  f.awningA = Hex(0xc77b30);
  f.sign = Hex(0x3b3a30);
  f.windows = W::Arched;
  b.Building(f);
  f = Make(18, 25, 3, cream, white, 18);
  f.front = Fr::Homes;
  f.roof = R::Gable;
  f.roofColor = Hex(0x7a3b2e);
  b.Building(f);
  for (float d : DoorSpots(0)) b.Doors(d, {Hex(0x3a3f45), Hex(0x5d8c95), Hex(0x8a6a4a)});

  MeshBuilder& m = b.furniture();
  const C iron = Hex(0x222428), glass = Hex(0xffe7a8), wood = Hex(0x9a6a3e), bark = Hex(0x6b4a32),
          leaf = Hex(0x5f9a48);
  // The second argument is the builder for the lamp's glowing parts; the daylight streets pass
  // null and the night boulevard passes its glow builder.
  for (float x : {-10.5f, -3.5f, 6.0f, 13.5f}) StreetMeshes::Lamp(m, nullptr, {x, 0, -6.95f}, Lamp::Lantern, iron, glass);
  StreetMeshes::Tree(m, {-7.0f, 0, -7.0f}, 1.0f, bark, leaf, 3);
  StreetMeshes::Tree(m, {9.5f, 0, -7.0f}, 1.1f, bark, Hex(0x6fa04e), 8);
  StreetMeshes::Tree(m, {-14.5f, 0, -7.0f}, 0.95f, bark, leaf, 21);
  StreetMeshes::Bench(m, {-5.2f, 0, 0.85f}, 0, wood, iron);
  StreetMeshes::Bench(m, {8.6f, 0, 0.85f}, 0, wood, iron);
  StreetMeshes::Planter(m, {-8.6f, 0, 0.9f}, {1.6f, 0.6f}, Hex(0x8d7f6e), leaf, 5);
  StreetMeshes::FlowerPot(m, {4.6f, 0, 1.05f}, Hex(0xb0623a), leaf, Hex(0xe84b6a), 9);
  StreetMeshes::FlowerPot(m, {-13.2f, 0, 1.05f}, Hex(0xb0623a), leaf, Hex(0xf5c242), 10);
  StreetMeshes::Bin(m, {-2.8f, 0, -6.9f}, Hex(0x2e4f3a));
  StreetMeshes::Hydrant(m, {7.4f, 0, -7.0f}, Hex(0xc23a2e));
  StreetMeshes::Bicycle(m, {-6.9f, 0, 1.05f}, 90, Hex(0x2d6fa8));
  for (float x : {-4.6f, 4.4f}) StreetMeshes::Bollard(m, {x, 0, -7.1f}, iron);
  ClockOn(b, 0, iron, Hex(0x2a2c30));
}

// ---- 2: the market street, bright noon and colour everywhere ----
void Scenery::Market(StreetBuilder& b) {
  b.Sky({Hex(0x3f8fe0), Hex(0x86c1f2), Hex(0xe4f1fb), Hex(0xa7c2dc), 0});
  b.Ground({Hex(0xd3c7b4), Hex(0xaa9e8a), Hex(0xe0dbd0), Hex(0x505258), Hex(0xf4efe0), 0.75f});
  b.Sun({62, -18, {1.0f, 0.98f, 0.92f}, 0.6f, {0.52f, 0.54f, 0.6f}, {0.9f, 0.93f, 0.97f}, 28, 120, 0.32f});
  const C walls[] = {Hex(0xf2c6d0), Hex(0xbfe3d0), Hex(0xf7e29c), Hex(0xc9c2ec), Hex(0xf7b98e), Hex(0xa9d8ec),
                     Hex(0xf2c6d0), Hex(0xd8e9a8), Hex(0xf7e29c), Hex(0xbfe3d0)};
  const C awnings[] = {Hex(0xd9384a), Hex(0x2f9c7a), Hex(0xf0a020), Hex(0x6a55c0), Hex(0xe0602a), Hex(0x2a80c0),
                       Hex(0xc03070), Hex(0x5a9a20), Hex(0xd9384a), Hex(0x2f9c7a)};
  // Twelve edges make eleven houses, each sharing an edge with its neighbour so the row has no
  // gaps. Two houses are tied to their index in the loop: 5 is the narrow one from -1.2 to 1.2,
  // and 6 runs from 1.2 to 6.2 and holds the door. Adding an edge to the left of them shifts both.
  const float xs[] = {-24, -19.5f, -15, -10.5f, -6, -1.2f, 1.2f, 6.2f, 10.5f, 15, 20, 25};
  for (int i = 0; i < 11; ++i) {
    // i * 7 % 3 is the same as i % 3, so houses 0, 3, 6 and 9 get four floors and the others
    // three. The palettes have ten colours for eleven houses, so the last house takes the first
    // colour again.
    F f = Make(xs[i], xs[i + 1], 3 + (i * 7 % 3 == 0 ? 1 : 0), walls[i % 10], Hex(0xfbf8f2), 40 + i);
    f.awningA = awnings[i % 10];
    // Darkens the awning's colour for the sign. Only the three colour channels are scaled and
    // alpha is given as 1 again; scaling all four would lower the alpha too.
    f.sign = C(glm::vec3(awnings[i % 10]) * 0.55f, 1);
    f.windows = i % 3 == 0 ? W::Shuttered : (i % 3 == 1 ? W::Plain : W::Arched);
    // The shutters borrow the awning colour from three houses further on, wrapping at ten: house 8
    // takes entry 1. This keeps shutters and awning of one house in different colours.
    f.shutter = C(glm::vec3(awnings[(i + 3) % 10]) * 0.8f, 1);
    f.flowerBoxes = i % 2 == 0;
    f.roof = i % 4 == 1 ? R::Gable : R::Cornice;
    f.roofColor = Hex(0xb5563a);
    f.floorHeight = 2.8f;
    if (i == 5) {
      // The narrow house behind the performer keeps its ground floor plain.
      f.front = Fr::Homes;
      f.columns = 1;
    }
    // DoorSpots(1) is x = 3.2, which only this house's span contains.
    if (i == 6) f.doors = DoorSpots(1);
    b.Building(f);
  }
  for (float d : DoorSpots(1)) b.Doors(d, {Hex(0xf4f1ea), Hex(0x6fa6b0), Hex(0xa07850)});

  MeshBuilder& m = b.furniture();
  const C pole = Hex(0x35505e), glass = Hex(0xfff3cc), wood = Hex(0xb58454);
  const std::vector<C> flags = {Hex(0xe8413c), Hex(0xf5c242), Hex(0x3aa1d8), Hex(0x52b35a), Hex(0xe86fb0)};
  // Each string of flags starts at the point where the one before ends, so the three read as one
  // line from -18 to 18. Move a shared end in both calls.
  StreetMeshes::Bunting(m, {-18, 5.6f, 0.9f}, {-6.5f, 5.6f, 0.9f}, 0.7f, flags);
  StreetMeshes::Bunting(m, {-6.5f, 5.6f, 0.9f}, {6.5f, 6.0f, 0.9f}, 0.8f, flags);
  StreetMeshes::Bunting(m, {6.5f, 6.0f, 0.9f}, {18, 5.6f, 0.9f}, 0.7f, flags);
  const std::vector<C> fruit = {Hex(0xe8413c), Hex(0xf0a020), Hex(0x7cc043), Hex(0xf5d742), Hex(0x8c3aa0)};
  StreetMeshes::Stall(m, {-9.5f, 0, -6.7f}, 2.4f, wood, Hex(0xe8413c), Hex(0xfbf4e6), fruit);
  StreetMeshes::Stall(m, {-4.6f, 0, -6.7f}, 2.0f, wood, Hex(0x2f9c7a), Hex(0xfbf4e6), {fruit[2], fruit[3], fruit[1]});
  StreetMeshes::Stall(m, {7.2f, 0, -6.7f}, 2.4f, wood, Hex(0x2a80c0), Hex(0xfbf4e6), {fruit[4], fruit[0], fruit[3]});
  StreetMeshes::Stall(m, {12.2f, 0, -6.7f}, 2.2f, wood, Hex(0xf0a020), Hex(0xfbf4e6), fruit);
  for (float x : {-13.5f, -2.6f, 9.8f, 16.0f}) StreetMeshes::Lamp(m, nullptr, {x, 0, -7.0f}, Lamp::Globe, pole, glass);
  const C pots[] = {Hex(0xc0653a), Hex(0x3a7ac0), Hex(0xe0c040)};
  int k = 0;
  // The comma ties ++k to the call, so both belong to the loop's unbraced body and k moves on only
  // after the pot has been placed. The five pots take pot colours 0, 1, 2, 0, 1, a flower colour
  // each, and seeds 60 to 64.
  for (float x : {-12.5f, -8.0f, 4.5f, 8.3f, 13.0f})
    StreetMeshes::FlowerPot(m, {x, 0, 1.05f}, pots[k % 3], Hex(0x4f9a3e), flags[static_cast<std::size_t>(k) % flags.size()],
                            static_cast<std::uint32_t>(60 + k)), ++k;
  StreetMeshes::Bench(m, {-16.0f, 0, 0.85f}, 0, wood, pole);
  StreetMeshes::Bicycle(m, {5.4f, 0, 1.0f}, 90, Hex(0xd9384a));
  StreetMeshes::Bin(m, {2.8f, 0, -6.95f}, Hex(0x35505e));
  ClockOn(b, 1, pole, Hex(0x233a46));
}

// ---- 3: the theatre square, golden hour ----
void Scenery::TheatreSquare(StreetBuilder& b) {
  b.Sky({Hex(0x4a6fb5), Hex(0xe3a87a), Hex(0xffd79a), Hex(0xb58a7a), 0});
  b.Ground({Hex(0xc2b19a), Hex(0x8f8171), Hex(0xd2c7b6), Hex(0x45434a), Hex(0xf0e0c0), 1.2f});
  b.Sun({22, -40, {1.0f, 0.78f, 0.52f}, 0.78f, {0.42f, 0.38f, 0.45f}, {0.98f, 0.82f, 0.62f}, 22, 100, 0.36f});
  const C stone = Hex(0xe6d6b8), sand = Hex(0xd8c29a), rose = Hex(0xd9a98f), grey = Hex(0xc9c3b8),
          white = Hex(0xfbf6ea), red = Hex(0xa3202a), gold = Hex(0xf0c45a);
  F f = Make(-25, -15, 5, sand, white, 71);
  f.windows = W::Arched;
  f.balconies = true;
  f.shutter = Hex(0x3a3030);
  f.awningA = Hex(0x2a4a7a);
  f.sign = Hex(0x1d2a40);
  b.Building(f);
  f = Make(-15, -6.4f, 4, rose, white, 72);
  f.windows = W::Arched;
  f.roof = R::Mansard;
  f.roofColor = Hex(0x51606e);
  f.front = Fr::Homes;
  b.Building(f);
  // The theatre: two doors under a marquee of bulbs.
  f = Make(-6.4f, 6.2f, 4, stone, white, 73);
  // Both spots, -3.6 and 3.2, fall within this one wide front from -6.4 to 6.2, so a single facade
  // takes the whole list.
  f.doors = DoorSpots(2);
  f.windows = W::Arched;
  f.groundHeight = 4.0f;
  f.floorHeight = 3.4f;
  f.awning = false;  // the marquee shelters its front
  f.sign = red;
  f.letters = gold;
  f.columns = 6;
  f.balconies = true;
  f.shutter = Hex(0x5a4030);
  b.Building(f);
  f = Make(6.2f, 14, 5, grey, white, 74);
  f.windows = W::Shuttered;
  f.shutter = Hex(0x6a7a5a);
  f.awningA = Hex(0x6a7a5a);
  f.sign = Hex(0x3a4030);
  b.Building(f);
  f = Make(14, 25, 4, sand, white, 75);
  f.front = Fr::Homes;
  f.roof = R::Parapet;
  b.Building(f);
  for (float d : DoorSpots(2)) b.Doors(d, {Hex(0x6a4a2a), Hex(0x7a5030), Hex(0x8a3a30)});

  MeshBuilder& m = b.furniture();
  MeshBuilder& glow = b.glow();
  // The theatre's marquee: a canopy over its front, bulbs along its edge.
  const float fz = StreetBuilder::kFacadeZ;
  // The canopy's centre, x = -0.1, is the middle of the theatre's span from -6.4 to 6.2. The trim
  // and bulbs are placed by the same numbers, so a change to the theatre's width means changing
  // these lines with it.
  m.Box({-0.1f, 3.45f, fz - 0.7f}, {12.0f, 0.3f, 1.4f}, red, Hex(0x7a1820));
  m.Box({-0.1f, 3.62f, fz - 1.38f}, {12.0f, 0.12f, 0.06f}, gold);
  // Steps of 0.35 from -6.0 give 34 bulbs, the last near 5.55. They go to the glow builder, apart
  // from the canopy's own mesh, and sit slightly in front of the gold trim.
  for (float x = -6.0f; x <= 5.8f; x += 0.35f) glow.Box({x, 3.36f, fz - 1.42f}, glm::vec3(0.09f), Hex(0xfff0b0));
  for (float x : {-5.9f, 5.7f}) m.Box({x, 3.45f, fz - 1.35f}, {0.08f, 0.08f, 0.08f}, gold);
  const C iron = Hex(0x2a2624), glass = Hex(0xffe0a0), bark = Hex(0x5e4633);
  for (float x : {-11.0f, 6.0f, 14.0f}) StreetMeshes::Lamp(m, nullptr, {x, 0, -7.0f}, Lamp::Globe, iron, glass);
  // The planter and its cypress share x and z; the tree starts 0.6 up so that it grows out of the
  // planter and not from the pavement.
  for (float x : {-8.5f, 9.5f}) {
    StreetMeshes::Planter(m, {x, 0, -7.0f}, {0.9f, 0.9f}, Hex(0xb8a88e), Hex(0x4c7a3a), 33);
    StreetMeshes::Cypress(m, {x, 0.6f, -7.0f}, 1.0f, bark, Hex(0x3f6a3a));
  }
  StreetMeshes::Fountain(m, nullptr, {-14.0f, 0, -3.6f}, Hex(0xd8ccb4), Hex(0x6ab0d0));
  StreetMeshes::AdColumn(m, {-10.5f, 0, -6.5f}, Hex(0x2f4a3a),
                         {Hex(0xe8413c), Hex(0xf5c242), Hex(0x3aa1d8), Hex(0xf2ede0), Hex(0x9a3ab0), Hex(0x52b35a)});
  ClockOn(b, 2, Hex(0x2f4a3a), Hex(0x1f3028));
  StreetMeshes::Bench(m, {-10.5f, 0, 0.85f}, 0, Hex(0x7a5a3a), iron);
  StreetMeshes::Bench(m, {10.0f, 0, 0.85f}, 0, Hex(0x7a5a3a), iron);
  for (float x : {-4.4f, 4.4f}) StreetMeshes::Bollard(m, {x, 0, -7.1f}, Hex(0x3a3430));
  StreetMeshes::Bin(m, {-5.2f, 0, -7.0f}, Hex(0x2f4a3a));
}

// ---- 4: downtown, towers under a cool, high sky ----
void Scenery::Downtown(StreetBuilder& b) {
  b.Sky({Hex(0x6c8fb8), Hex(0xa9c0d8), Hex(0xdfe6ee), Hex(0x9aa8b8), 0});
  b.Ground({Hex(0xb8b8b4), Hex(0x8a8a88), Hex(0xcfcfcb), Hex(0x3c3e44), Hex(0xf2f2ea), 1.5f});
  b.Sun({55, 20, {0.95f, 0.97f, 1.0f}, 0.52f, {0.52f, 0.55f, 0.62f}, {0.84f, 0.88f, 0.93f}, 24, 105, 0.26f});
  const C steel = Hex(0x8a9aa8), concrete = Hex(0xc8c6c0), glassBlue = Hex(0x4f7fa8), glassTeal = Hex(0x4f8f98),
          dark = Hex(0x3a4450), white = Hex(0xe8ecef), sandstone = Hex(0xcdb89a);
  // The wall is the even mix of concrete and steel: red is (200 + 138) / 2 = 169, and green and
  // blue come out at 176 and 180.
  F f = Make(-25, -14, 11, Mix4(concrete, steel), white, 91);
  f.windows = W::Ribbon;
  f.glass = glassBlue;
  f.front = Fr::Lobby;
  f.roof = R::Parapet;
  f.sign = dark;
  // An awning has to be switched off explicitly: the lobby at the far right end of this row leaves
  // the flag alone and gives an awning colour instead.
  f.awning = false;
  b.Building(f);
  f = Make(-14, -6.2f, 13, Hex(0x5a7a8a), Hex(0xd0d8e0), 92);
  f.windows = W::Curtain;
  f.glass = glassTeal;
  f.front = Fr::Lobby;
  f.roof = R::Parapet;
  f.sign = Hex(0x1e2a36);
  f.awning = false;
  b.Building(f);
  f = Make(-6.2f, -1.2f, 5, sandstone, white, 93);
  // The one spot here is x = -3.2, to the left of the performer, so the house from -6.2 to -1.2
  // takes the doors.
  f.doors = DoorSpots(3);
  f.awningA = Hex(0x1e3a5a);
  // Both awning colours are set alike, so the awning shows a single colour.
  f.awningB = Hex(0x1e3a5a);
  f.sign = Hex(0x1e3a5a);
  b.Building(f);
  // An older brick block holds its own between the towers, behind the performer.
  f = Make(-1.2f, 7, 6, Hex(0x9a5440), Hex(0xe8dcc8), 94);
  f.windows = W::Arched;
  f.front = Fr::Homes;
  f.roof = R::Cornice;
  f.flowerBoxes = true;
  f.shutter = Hex(0x3a4a3a);
  f.flowers = Hex(0xf0a020);
  b.Building(f);
  f = Make(7, 16, 14, dark, Hex(0x9aa8b4), 95);
  f.windows = W::Curtain;
  f.glass = glassBlue;
  f.front = Fr::Lobby;
  f.roof = R::Parapet;
  f.sign = Hex(0x10161e);
  f.awning = false;
  f.setback = 0.8f;
  b.Building(f);
  f = Make(16, 25, 8, sandstone, white, 96);
  f.front = Fr::Lobby;
  f.awningA = Hex(0x7a2a2a);
  f.sign = Hex(0x3a1a1a);
  b.Building(f);
  for (float d : DoorSpots(3)) b.Doors(d, {Hex(0xb8c0c8), Hex(0x6a9ab0), Hex(0x9a8a7a)});

  MeshBuilder& m = b.furniture();
  const C pole = Hex(0x5a6470), light = Hex(0xf2f6ff);
  for (float x : {-11.0f, -2.5f, 6.5f, 15.0f}) StreetMeshes::Lamp(m, nullptr, {x, 0, -6.9f}, Lamp::Modern, pole, light);
  // Bollards stand every 2.2 from -20, but those at about -2.4, -0.2 and 2.0 are left out. That
  // opens a gap from -4.6 to 4.2 in front of the performer.
  for (float x = -20; x <= 20; x += 2.2f)
    if (x < -3.5f || x > 4) StreetMeshes::Bollard(m, {x, 0, -7.25f}, Hex(0x6a7480));
  for (float x : {-8.5f, 9.0f}) StreetMeshes::Planter(m, {x, 0, 0.8f}, {2.4f, 0.8f}, Hex(0x7a7e84), Hex(0x4f8a4a), 81);
  StreetMeshes::Tree(m, {-16.5f, 0, -6.9f}, 1.0f, Hex(0x5a4a3a), Hex(0x5f9050), 44);
  StreetMeshes::Tree(m, {12.0f, 0, -6.9f}, 1.05f, Hex(0x5a4a3a), Hex(0x6a9a50), 45);
  // Cars stand at kRoadY, the height of the road, whereas the pavement's furniture stands at 0.
  StreetMeshes::ParkedCar(m, nullptr, {-8.0f, StreetBuilder::kRoadY, -9.3f}, 90, Hex(0xf2c230), Hex(0x2a3440));
  // The seed comes from the place: 85 for the left planter and 95 for the right. Adding 90 before
  // the cast matters, since converting a negative float to an unsigned type is undefined.
  for (float x : {-5.0f, 5.0f})
    StreetMeshes::Planter(m, {x, 0, 0.85f}, {1.2f, 0.7f}, Hex(0x6a6e74), Hex(0xd04a6a), static_cast<std::uint32_t>(x + 90));
  StreetMeshes::ParkedCar(m, nullptr, {11.0f, StreetBuilder::kRoadY, -9.3f}, 90, Hex(0x2a5a9a), Hex(0x2a3440));
  StreetMeshes::Bin(m, {4.6f, 0, -6.95f}, Hex(0x4a5460));
  StreetMeshes::Bench(m, {-12.0f, 0, 0.85f}, 0, Hex(0x8a6a4a), pole);
  ClockOn(b, 3, pole, Hex(0x2a3038));
}

// ---- 5: the seaside promenade ----
void Scenery::Seaside(StreetBuilder& b) {
  b.Sky({Hex(0x3c8ad8), Hex(0x8fcaf0), Hex(0xe8f6fb), Hex(0xb5d2e0), 0});
  // The fourth colour is the road's in the other streets; with no road here it is the sand's. The
  // sea's colour and the missing road are set by name afterwards because the list stops at the
  // sixth value.
  StreetBuilder::GroundLook g{Hex(0xe0d6c0), Hex(0xbfb29a), Hex(0xf0ece2), Hex(0xe9d7a8), Hex(0xffffff), 1.0f};
  g.hasRoad = false;
  g.sea = Hex(0x2f8fb8);
  b.Ground(g);
  b.Sun({58, -12, {1.0f, 0.97f, 0.9f}, 0.64f, {0.55f, 0.57f, 0.62f}, {0.9f, 0.95f, 0.98f}, 30, 125, 0.3f});
  const C walls[] = {Hex(0xfaf7f0), Hex(0xbfdcef), Hex(0xf7e3a0), Hex(0xf4b8a8), Hex(0xc7ebe0), Hex(0xfaf7f0),
                     Hex(0xf7e3a0), Hex(0xbfdcef)};
  // Ten edges make nine houses. House 4, from -2.2 to 1.2, is the one behind the performer, and
  // house 5, from 1.2 to 6.2, holds the door at 3.2; the loop picks them by these indices.
  const float xs[] = {-25, -19, -13.5f, -8, -2.2f, 1.2f, 6.2f, 12, 18, 25};
  for (int i = 0; i < 9; ++i) {
    // Every third house, 2, 5 and 8, has three floors and the others two. With eight wall colours
    // for nine houses, the last takes the first colour again.
    F f = Make(xs[i], xs[i + 1], 2 + (i % 3 == 2 ? 1 : 0), walls[i % 8], Hex(0xffffff), 120 + i);
    f.awningA = i % 2 ? Hex(0x2a7ac0) : Hex(0x1f9a9a);
    f.awningB = Hex(0xffffff);
    f.sign = Hex(0x1f5a8a);
    f.windows = i % 2 ? W::Shuttered : W::Plain;
    // The same odd and even test picks the awning, so each house has shutters and awning in one
    // colour, blue for odd and teal for even.
    f.shutter = i % 2 ? Hex(0x2a7ac0) : Hex(0x1f9a9a);
    // Gables fall on houses 0, 3 and 6 and balconies on 1, 4 and 7, so no house has both.
    f.roof = i % 3 == 0 ? R::Gable : R::Parapet;
    f.roofColor = Hex(0xc0603a);
    f.balconies = i % 3 == 1;
    if (i == 4) f.front = Fr::Homes;
    if (i == 5) f.doors = DoorSpots(4);
    b.Building(f);
  }
  for (float d : DoorSpots(4)) b.Doors(d, {Hex(0xffffff), Hex(0x78b8d0), Hex(0xc0a070)});

  MeshBuilder& m = b.furniture();
  const C white = Hex(0xf4f4f0), bark = Hex(0x9a7a52), frond = Hex(0x4f9a4a);
  // The railing runs from -40 to 40, well past the houses, which end at -25 and 25.
  StreetMeshes::Railing(m, {-40, 0, -7.35f}, {40, 0, -7.35f}, white);
  // The remainder keeps the sign of x, so the palms' sizes are 1.0, 0.9, 1.05 and 1.1 from left to
  // right. Their seeds are x + 50 cut to a whole number, 38 to 64, which keeps them positive for
  // the unsigned cast.
  for (float x : {-12.0f, -5.0f, 7.5f, 14.0f})
    StreetMeshes::Palm(m, {x, 0, -6.8f}, 1.0f + 0.05f * (static_cast<int>(x) % 3), bark, frond, static_cast<std::uint32_t>(x + 50));
  for (float x : {-8.5f, 3.6f, 11.0f}) StreetMeshes::Lamp(m, nullptr, {x, 0, -6.9f}, Lamp::Lantern, white, Hex(0xfff4d0));
  // These benches stand on the railing's side and are turned half round from the ones beside the
  // houses in the other streets.
  StreetMeshes::Bench(m, {-2.5f, 0, -6.6f}, 180, Hex(0x3a8ab8), white);
  StreetMeshes::Bench(m, {4.8f, 0, -6.6f}, 180, Hex(0x3a8ab8), white);
  StreetMeshes::FlowerPot(m, {4.7f, 0, 1.05f}, Hex(0xe07a4a), frond, Hex(0xf06080), 130);
  StreetMeshes::FlowerPot(m, {-9.0f, 0, 1.05f}, Hex(0x3a7ac0), frond, Hex(0xf5e040), 131);
  StreetMeshes::Bicycle(m, {-10.5f, 0, 1.0f}, 90, Hex(0xf0a020));
  // Beach life beyond the railing: parasols in the sand.
  const C parasols[] = {Hex(0xe8413c), Hex(0xf5c242), Hex(0x2a9ad8), Hex(0x52b35a)};
  // Eight parasols run from x = -18 to 17 in steps of 5, while z cycles through -10.5, -13 and
  // -15.5 so that they do not stand in one line.
  for (int i = 0; i < 8; ++i) {
    float x = -18 + 5.0f * static_cast<float>(i), z = -10.5f - 2.5f * static_cast<float>(i % 3);
    m.Cylinder({x, StreetBuilder::kRoadY, z}, 0.03f, 2.0f, 5, white);
    // The canopy starts 1.7 above the sand and the pole is 2.0 tall, so the pole ends inside the
    // canopy and no gap shows between them.
    m.Cylinder({x, StreetBuilder::kRoadY + 1.7f, z}, 1.1f, 0.45f, 8, parasols[i % 4], 0.05f);
  }
  ClockOn(b, 4, white, Hex(0x1f5a8a));
}

// ---- 6: the boulevard by night ----
void Scenery::NightBoulevard(StreetBuilder& b) {
  b.Sky({Hex(0x0b1230), Hex(0x1f2a5a), Hex(0x4a3a6a), Hex(0x151a30), 160});
  b.Ground({Hex(0x5a5a66), Hex(0x3e3e48), Hex(0x6a6a74), Hex(0x1c1d24), Hex(0xb0b0a0), 1.1f});
  b.Sun({40, 25, {0.6f, 0.68f, 0.95f}, 0.42f, {0.3f, 0.3f, 0.42f}, {0.12f, 0.13f, 0.24f}, 18, 90, 0.18f});
  const C walls[] = {Hex(0x6a5a70), Hex(0x4f5f78), Hex(0x7a6258), Hex(0x5a6a60), Hex(0x6a6a82), Hex(0x705a5a)};
  const C neon[] = {Hex(0xff4fa0), Hex(0x40e0ff), Hex(0xffd040), Hex(0x9a6aff), Hex(0x60ff9a), Hex(0xff7040)};
  // The two door spots fall in different houses here: -3.6 in house 3, from -6.4 to -1.0, and 3.2
  // in house 5, from 1.0 to 6.2. House 4 between them is the narrow one behind the performer.
  const float xs[] = {-25, -18, -12, -6.4f, -1.0f, 1.0f, 6.2f, 12, 18, 25};
  for (int i = 0; i < 9; ++i) {
    // i * 5 % 3 runs 0, 2, 1, so the houses have 4, 6 and 5 floors in turn.
    F f = Make(xs[i], xs[i + 1], 4 + (i * 5 % 3), walls[i % 6], Hex(0x9a9aa8), 150 + i);
    f.glass = Hex(0x1a2038);
    f.litShare = 0.45f;
    f.lit = i % 2 ? Hex(0xffd890) : Hex(0xffc070);
    f.sign = Hex(0x101018);
    f.letters = neon[i % 6];
    f.glowingSign = true;
    // The awning takes the neon colour two places on from the sign's letters, wrapping at six, and
    // dims it to 0.45 with alpha kept at 1. House 8 has letters of colour 2 and an awning from
    // colour 4.
    f.awningA = C(glm::vec3(neon[(i + 2) % 6]) * 0.45f, 1);
    f.awningB = Hex(0x2a2a34);
    f.windows = i % 2 ? W::Plain : W::Arched;
    f.roof = i % 3 == 0 ? R::Mansard : R::Cornice;
    f.roofColor = Hex(0x2a3040);
    if (i == 4) f.front = Fr::Homes;
    // Each house gets only the spot inside its own span, not the whole list as the theatre does.
    // The indices rely on DoorSpots giving the left spot first.
    if (i == 3) f.doors = {DoorSpots(5)[0]};
    if (i == 5) f.doors = {DoorSpots(5)[1]};
    b.Building(f);
  }
  for (float d : DoorSpots(5)) b.Doors(d, {Hex(0x40404a), Hex(0xffd890), Hex(0xa07850)});

  MeshBuilder& m = b.furniture();
  // Light on the ground is made of flat discs, each smaller one 0.002 above the larger so that
  // they never share a plane. A lamp's three have radii 2.1, 1.55 and 1.0. The discs round the
  // performer reuse the heights 0.012 and 0.014, which works because the nearest lamp's pool is
  // centred 6.8 away and the largest radii add up to 6.7.
  MeshBuilder& pools = b.pools();
  const C pole = Hex(0x1a1c22), glass = Hex(0xfff0c0);
  for (float x : {-12.0f, -4.5f, 5.0f, 12.5f}) {
    StreetMeshes::Lamp(m, &b.glow(), {x, 0, -6.9f}, Lamp::Globe, pole, glass);
    // The pool of light round its foot.
    for (int ring = 0; ring < 3; ++ring)
      pools.Cylinder({x, 0.01f + 0.002f * ring, -6.5f}, 2.1f - 0.55f * ring, 0.0f, 16, Hex(0xffc870));
  }
  // The shop windows' light spilling over the pavement round the performer's
  // corner, so the people there read as well as the lit facades behind them.
  for (int ring = 0; ring < 2; ++ring)
    pools.Cylinder({0, 0.012f + 0.002f * ring, -1.4f}, 4.6f - 1.5f * ring, 0.0f, 20, Hex(0xffd9a0));
  StreetMeshes::Tree(m, {-8.5f, 0, -7.0f}, 1.0f, Hex(0x3a3028), Hex(0x2f4a3a), 61);
  StreetMeshes::Tree(m, {9.0f, 0, -7.0f}, 1.05f, Hex(0x3a3028), Hex(0x344f3a), 62);
  StreetMeshes::Bench(m, {-10.0f, 0, 0.85f}, 0, Hex(0x5a4434), pole);
  StreetMeshes::Bench(m, {9.5f, 0, 0.85f}, 0, Hex(0x5a4434), pole);
  // Turned the opposite way from the cars downtown, and given the glow builder as the lamps here
  // are.
  StreetMeshes::ParkedCar(m, &b.glow(), {-6.0f, StreetBuilder::kRoadY, -9.3f}, -90, Hex(0x8a2a3a), Hex(0x101420));
  StreetMeshes::Bin(m, {2.8f, 0, -6.95f}, Hex(0x2a2c34));
  ClockOn(b, 5, pole, Hex(0x2a2c34));
}

// The colours are typed in again from the street functions, so a change of palette there has to be
// repeated here. Location 0 and any number outside 1 to 5 get the old town. Only the last street
// names the final flag; the others leave night at its default of false.
Scenery::Swatch Scenery::SwatchOf(int location) {
  switch (location) {
    case 1: return {Hex(0x3f8fe0), Hex(0xe4f1fb), {Hex(0xf2c6d0), Hex(0xbfe3d0), Hex(0xf7e29c)}, Hex(0xd3c7b4), Hex(0x505258), Hex(0xd9384a)};
    case 2: return {Hex(0x4a6fb5), Hex(0xffd79a), {Hex(0xd8c29a), Hex(0xe6d6b8), Hex(0xd9a98f)}, Hex(0xc2b19a), Hex(0x45434a), Hex(0xa3202a)};
    case 3: return {Hex(0x6c8fb8), Hex(0xdfe6ee), {Hex(0xc8c6c0), Hex(0x4f8f98), Hex(0x3a4450)}, Hex(0xb8b8b4), Hex(0x3c3e44), Hex(0x1e3a5a)};
    // The road's place in the swatch holds the sea's colour, since this street has no road.
    case 4: return {Hex(0x3c8ad8), Hex(0xe8f6fb), {Hex(0xfaf7f0), Hex(0xbfdcef), Hex(0xf4b8a8)}, Hex(0xe0d6c0), Hex(0x2f8fb8), Hex(0x2a7ac0)};
    case 5: return {Hex(0x0b1230), Hex(0x4a3a6a), {Hex(0x6a5a70), Hex(0x4f5f78), Hex(0x7a6258)}, Hex(0x5a5a66), Hex(0x1c1d24), Hex(0xff4fa0), true};
    default: return {Hex(0x5b93d6), Hex(0xf2dcc0), {Hex(0xa5513c), Hex(0xeadcbc), Hex(0x5c9595)}, Hex(0xc9bfae), Hex(0x4a4a50), Hex(0xb8322f)};
  }
}

}  // namespace busker
