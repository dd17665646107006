/*
 * Returns copies of two context settings, looked up on each call and never cached here.
 */
#include "crosspromo/CrossPromoConstants.h"

#include "platform/Context.h"

namespace busker {

std::string CrossPromoConstants::ServerAdress() { return Ctx().app.settings.crossPromoServer; }

std::string CrossPromoConstants::TestVideoLink() { return Ctx().app.settings.testVideoUrl; }

}  // namespace busker
