#include "content/Content.h"
#include "content/Media.h"

#include "platform/Context.h"

namespace busker {

void RegisterContent(Context& ctx) {
  RegisterMedia(ctx);
  RegisterStreetTemplates(ctx);
  ctx.scene->RegisterScene(0, BuildGameScene);
}

}  // namespace busker
