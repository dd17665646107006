#pragma once

namespace busker {

class Context;
class GameController;
class GameObject;
class Scene;

// The shop's part of the game scene: the five tab panels with their item
// cards, the tab buttons and badges of the bottom bar, the reward dialog, the
// settings gear and the rate-us buttons, the tutorial's energy pointer, and the props
// and looks that owned upgrades switch on in the street. Built after the
// overlay and the performer's corner, whose objects it hangs things on.
void BuildShopContent(Scene& scene, GameController& gc);

// The pieces of BuildShopContent, each on the canvas of the overlay.
void BuildShopPanels(Scene& scene, GameController& gc, GameObject* canvas);
void BuildDialogs(Scene& scene, GameController& gc, GameObject* canvas);
void BuildUpgradeProps(Scene& scene, GameController& gc);
// The timed events' buttons and dialogs; the event components already sit
// on the game controller's object.
void BuildEventDialogs(Scene& scene, GameController& gc, GameObject* canvas);
// The comfort settings' button in the settings menu and their panel.
void BuildComfortDialog(Scene& scene, GameController& gc, GameObject* canvas);
// The statistics panel and its switch in the settings menu.
void BuildStatistics(Scene& scene, GameController& gc, GameObject* canvas);

}  // namespace busker
