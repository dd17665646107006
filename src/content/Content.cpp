#include "content/Content.h"

#include "platform/Context.h"

namespace busker {

void RegisterContent(Context& ctx) {
  RegisterStreetTemplates(ctx);
  ctx.scene->RegisterScene(0, BuildGameScene);
}

}  // namespace busker
