#include "content/Content.h"
#include "content/ShopContent.h"

#include "platform/Context.h"

namespace busker {

void RegisterContent(Context& ctx) {
  RegisterStreetTemplates(ctx);
  RegisterShopTemplates(ctx);
  ctx.scene->RegisterScene(0, BuildGameScene);
}

}  // namespace busker
