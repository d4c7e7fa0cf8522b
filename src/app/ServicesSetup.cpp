#include "app/ServicesSetup.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/audio/NullAudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/AppEventsService.h"
#include "platform/services/DeviceBridge.h"
#include "platform/services/EngineSettings.h"
#include "platform/services/Haptics.h"
#include "platform/services/Outbox.h"
#include "platform/services/Random.h"
#include "platform/services/UtcClock.h"
#include "platform/store/SaveFolderLock.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "platform/store/TracingPreferenceStore.h"
#ifdef STOCKADE_HAVE_DESKTOP
#include "platform/sdl/SdlAudioDevice.h"
#endif

namespace stk {
namespace fs = std::filesystem;

namespace {
std::string EnvOrEmpty(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}
}  // namespace

std::string ServicesSetup::ResolveSaveDir(const AppOptions& options, std::string& error) {
  if (!options.saveDir.empty()) return options.saveDir;
  // Relative XDG paths are to be ignored, as the base-directory rules say.
  std::string xdg = EnvOrEmpty("XDG_DATA_HOME");
  if (!xdg.empty() && fs::path(xdg).is_absolute()) return (fs::path(xdg) / "stockade").string();
  std::string home = EnvOrEmpty("HOME");
  if (!home.empty()) return (fs::path(home) / ".local" / "share" / "stockade").string();
  error = "no save folder: neither XDG_DATA_HOME nor HOME is set; give one with --save-dir";
  return {};
}

bool ServicesSetup::Install(const AppOptions& options, bool windowed, std::string& error) {
  saveDir_ = ResolveSaveDir(options, error);
  if (saveDir_.empty()) return false;
  std::error_code ec;
  fs::create_directories(saveDir_, ec);
  if (!fs::is_directory(saveDir_, ec)) {
    error = "cannot use the save folder " + saveDir_ + ": " +
            (ec ? ec.message() : std::string("not a folder"));
    return false;
  }
  // Before anything is written there (the log, the store, the outbox).
  std::string lockError;
  if (folderLock_->Take(saveDir_, lockError) == SaveFolderLock::Result::InUse) {
    error = "the save folder " + saveDir_ +
            " is in use by another running game; close that one first (nothing was written)";
    return false;
  }
  Engine& engine = Engine::Get();
  InstallClock(options, windowed);
  UtcClock* clock = engine.Service<UtcClock>();
  auto now = [clock] { return clock->Now(); };
  Log::SetFile((fs::path(saveDir_) / kLogFile).string());

  std::unique_ptr<PreferenceStore> opened = SqlitePreferenceStore::Open(saveDir_, now);
  std::shared_ptr<PreferenceStore> store;
  if (options.traceWrites.empty()) {
    store = std::move(opened);
  } else {
    store = std::make_shared<TracingPreferenceStore>(std::move(opened), options.traceWrites);
  }
  engine.SetService<PreferenceStore>(store);

  outbox_ = std::make_shared<Outbox>(now, (fs::path(saveDir_) / kOutboxFile).string());
  engine.SetService<Outbox>(outbox_);
  engine.SetService<AnalyticsService>(std::make_shared<AnalyticsService>(*outbox_));
  engine.SetService<AppEventsService>(std::make_shared<AppEventsService>(*outbox_));

  // A window run without a seed should play differently each time; a headless one repeats.
  auto timeSeed =
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  engine.SetService<Random>(
      std::make_shared<Random>(options.seed.value_or(windowed ? timeSeed : 1)));
  engine.SetService<DeviceBridge>(std::make_shared<DeviceBridge>(options.sdkLevel));
  engine.SetService<EngineSettings>(std::make_shared<EngineSettings>());
  engine.SetService<Haptics>(std::make_shared<Haptics>());
  InstallAudio(windowed);
  return true;
}

void ServicesSetup::InstallClock(const AppOptions& options, bool windowed) {
  auto clock = std::make_shared<UtcClock>();
  // Headless runs count UTC time from the start on the frames' real time, so a run with the
  // same --utc and the same frames sees the same times; a window reads the system clock.
  if (options.utc || !windowed) {
    clock->SetSimulated(options.utc.value_or(UtcClock::SystemNow()),
                        [] { return Time::RealTimeSinceStart(); });
  }
  Engine::Get().SetService<UtcClock>(clock);
  // The log keeps its own hold on the clock: lines written while the engine goes are dated.
  Log::SetClock([clock] { return clock->Now().ToIso8601(); });
}

void ServicesSetup::InstallAudio(bool windowed) {
#ifdef STOCKADE_HAVE_DESKTOP
  if (windowed) {
    Engine::Get().SetService<AudioDevice>(std::make_shared<SdlAudioDevice>());
    return;
  }
#else
  (void)windowed;
#endif
  auto silent = std::make_shared<NullAudioDevice>();
  silentAudio_ = silent.get();
  Engine::Get().SetService<AudioDevice>(silent);
}

void ServicesSetup::Shutdown() {
  Log::SetClock([] { return UtcClock::SystemNow().ToIso8601(); });
  Log::SetFile({});
  folderLock_->Release();
}

ServicesSetup::ServicesSetup() : folderLock_(std::make_unique<SaveFolderLock>()) {}
ServicesSetup::~ServicesSetup() = default;

}  // namespace stk
