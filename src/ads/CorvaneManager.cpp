#include "ads/CorvaneManager.h"

#include "platform/Context.h"
#include "platform/Weak.h"

namespace busker {

namespace {
struct CorvaneManagerStatics {
  Weak<CorvaneManager::Helper> helper;
};
}  // namespace

void CorvaneManager::Helper::Awake() { Ctx().scene->DontDestroyOnLoad(gameObject()); }

CorvaneManager::Helper* CorvaneManager::helper() {
  auto& st = Ctx().Statics<CorvaneManagerStatics>();
  if (Helper* h = st.helper.get(); h && !h->gameObject()->destroyPending()) return h;
  GameObject* g = Ctx().scene->CreateObject(_helperName);
  Helper* h = g->AddComponent<Helper>();
  // Kept at once, too: made during a scene build it would wake only after it.
  Ctx().scene->DontDestroyOnLoad(g);
  st.helper = h;
  return h;
}

}  // namespace busker
