/*
 * Both lifecycle hooks lead to one routine that looks up the key and the SDK service afresh on
 * each call.
 */
#include "attribution/AttributionController.h"

#include "platform/AttributionSdk.h"
#include "platform/Context.h"

namespace busker {

void AttributionController::Awake() { AttributionConnect(); }

void AttributionController::OnApplicationPause(bool paused) {
  if (!paused) AttributionConnect();
}

void AttributionController::AttributionConnect() {
  Context& ctx = Ctx();
  const std::string& key = ctx.app.settings.attributionKey;
  // The service may be unset too, so this test must come before the dereference below.
  if (key.empty() || !ctx.services.attribution) return;
  ctx.services.attribution->GetInstance(key).Connect();
}

}  // namespace busker
