#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Weak.h"

namespace busker {

class GameController;
class Label;

// The player's own statistics: time played, coins earned, citizens who paid,
// taps on the screen, and the coins earned in each of the last sixty minutes
// of play. They live under their own store key, never in the record, and are
// written every few seconds of play, when the game goes to the background or
// quits, and when the street is rebuilt. Play time is real time with the
// game open (an ad on screen counts, time away does not); the coins earned
// are what came into the wallet, found each frame from the wallet and the
// prices paid in it.
class PlayerStatistics : public Component {
 public:
  static constexpr const char* kKey = "stats";
  static constexpr int kMinutes = 60;
  static constexpr float kStoreEvery = 5;  // seconds of play between writes

  struct Counters {
    double playSeconds = 0;
    std::int64_t coinsEarned = 0;
    std::int64_t citizensPaid = 0;
    std::int64_t taps = 0;
    // Coins earned per minute of play, the oldest first; the last entry is
    // the minute now running, `minuteSeconds` into it.
    std::vector<std::int64_t> lastHour = std::vector<std::int64_t>(kMinutes, 0);
    double minuteSeconds = 0;
    bool operator==(const Counters&) const = default;
  };
  Counters counters;

  // ---- the panel, set by content ----
  Weak<GameObject> StatisticsPanel;
  Weak<Label> PlayTimeText, CoinsEarnedText, CitizensText, TapsText, IncomeTopText;
  std::vector<Weak<GameObject>> IncomeBars;  // one per minute, oldest first
  float incomeBarHeight = 100;               // a full bar, in reference units

  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

  // The game's side: a price paid from the wallet this frame, a citizen's coin thrown.
  void Spent(std::int32_t price);
  void CitizenPaid();

  void OpenStatistics();
  void CloseStatistics();
  void UpdatePanel();

  // The stored form; a text that is not one leaves `out` as it was.
  static std::string ToJson(const Counters& c);
  static bool FromJson(const std::string& text, Counters& out);
  // "2 h 05 min", "7 min 09 s".
  static std::string PlayTime(double seconds);

 private:
  void Store();
  void AddEarned(std::int64_t coins);

  Weak<GameController> gc_;
  bool seenWallet_ = false;
  std::int32_t lastCoins_ = 0;
  std::int64_t spent_ = 0;
  float sinceStore_ = 0;
};

}  // namespace busker
