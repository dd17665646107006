/*
 * Registers media, templates and the game scene's builder, which is handed over here and not yet
 * run.
 */
#include "content/Content.h"
#include "content/Media.h"
#include "content/WorldContent.h"

#include "platform/Context.h"

namespace busker {

void RegisterContent(Context& ctx) {
  RegisterMedia(ctx);
  RegisterStreetTemplates(ctx);
  world_content::RegisterWorldTemplates(ctx.resources);  // replaces the street's placeholders
  ctx.scene->RegisterScene(0, BuildGameScene);
}

}  // namespace busker
