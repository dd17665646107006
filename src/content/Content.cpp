#include "content/Content.h"

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Context.h"

namespace busker {

void RegisterContent(Context& ctx) {
  ctx.scene->RegisterScene(0, [](Scene& s) {
    GameObject* cam = s.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>();
    GameObject* ui = s.CreateObject("Canvas");
    ui->AddComponent<Canvas>();
  });
}

}  // namespace busker
