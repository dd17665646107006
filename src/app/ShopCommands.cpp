/*
 * Gives scenario scripts a view of the links that a recording opener has kept instead of opening.
 */
#include "app/ShopCommands.h"

#include <ostream>

#include "app/GameHost.h"
#include "app/ScenarioRunner.h"
#include "backends/headless/RecordingLinkOpener.h"

namespace busker {

void AddShopCommands(ScenarioRunner& runner) {
  runner.AddCommand("links", [&runner](const std::vector<std::string>& a, std::ostream& out, std::string& e) {
    if (!a.empty()) return e = "usage: links", false;
    // The cast gives null for any other kind of opener, which has no list to print.
    auto* links = dynamic_cast<RecordingLinkOpener*>(runner.host().services().links.get());
    if (!links) return e = "this run opens links for real", false;
    for (const std::string& url : links->opened) out << url << '\n';
    return true;
  });
}

}  // namespace busker
