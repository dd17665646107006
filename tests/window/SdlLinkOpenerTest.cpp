#include "backends/sdl/SdlLinkOpener.h"

#include <gtest/gtest.h>

#include "support/CaseName.h"

namespace busker {
namespace {

// Refused before SDL is asked, so nothing is launched while testing.
class SdlLinkOpenerRefuses : public ::testing::TestWithParam<const char*> {};

TEST_P(SdlLinkOpenerRefuses, NonWebAddresses) {
  SdlLinkOpener links;
  EXPECT_FALSE(links.Open(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Addresses, SdlLinkOpenerRefuses,
                         ::testing::Values("file:///etc/passwd", "javascript:alert(1)", "mailto:a@b.c",
                                           "market://details?id=x", "", "http://", "https://a b"), ::busker::test::CaseName{});

}  // namespace
}  // namespace busker
