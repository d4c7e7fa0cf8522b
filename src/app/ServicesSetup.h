#pragma once
// Builds the services of a run and hands them to the engine: the preference store, the log
// file and its clock, the analytics outbox, the UTC clock, the random generator, the device
// bridge, engine settings, haptics and audio.
#include <memory>
#include <string>

#include "app/AppOptions.h"

namespace stk {

class AudioDevice;
class NullAudioDevice;
class Outbox;
class SaveFolderLock;

class ServicesSetup {
 public:
  static constexpr const char* kLogFile = "stockade.log";
  static constexpr const char* kOutboxFile = "analytics.jsonl";

  // The save folder the options name: --save-dir, else $XDG_DATA_HOME/stockade, else
  // ~/.local/share/stockade. Empty when none can be worked out (error set).
  static std::string ResolveSaveDir(const AppOptions& options, std::string& error);

  ServicesSetup();
  ~ServicesSetup();

  // windowed: a window will be shown (real clock unless --utc, time-based seed, SDL audio).
  // False with error set when the save folder cannot be made or another running game holds
  // it (the folder is then left exactly as it was).
  bool Install(const AppOptions& options, bool windowed, std::string& error);
  // Closes the log file; the engine releases the rest when it is reset.
  void Shutdown();

  const std::string& SaveDir() const { return saveDir_; }
  // The silent device of headless runs (null in a window); its voices end as frames pass.
  NullAudioDevice* SilentAudio() const { return silentAudio_; }

 private:
  void InstallClock(const AppOptions& options, bool windowed);
  void InstallAudio(bool windowed);

  std::string saveDir_;
  NullAudioDevice* silentAudio_ = nullptr;
  std::shared_ptr<Outbox> outbox_;
  std::unique_ptr<SaveFolderLock> folderLock_;  // held until Shutdown
};

}  // namespace stk
