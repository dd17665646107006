#pragma once
#include <string>
#include <vector>

#include "platform/Notifications.h"

namespace busker {

// Local notifications on the desktop, where nothing can wake the user: the
// schedule is kept as notifications.json in the data folder so that
// `busker notifications` can list it. Every change rewrites the file whole
// through a temporary file and a rename, so a crash leaves the old schedule
// or the new one. An unreadable file counts as an empty schedule.
class FileNotifications : public Notifications {
 public:
  explicit FileNotifications(const std::string& dataFolder);

  void ClearAll() override;
  void Schedule(const Scheduled& n) override;
  void Cancel(int id) override;
  std::vector<Scheduled> List() const override { return scheduled_; }

  const std::string& path() const { return path_; }
  // The schedule stored in a data folder, for the command line.
  static std::vector<Scheduled> Read(const std::string& dataFolder);

 private:
  void Write() const;
  std::string path_;
  std::vector<Scheduled> scheduled_;
};

}  // namespace busker
