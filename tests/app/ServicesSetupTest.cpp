/*
 * Checks how the program's services are set up from the command line options: where the save
 * folder comes from, what a headless Install registers with the engine, and how it refuses a
 * folder it cannot create. A separate test covers the order in which UiActions offers Back to its
 * handlers. The environment, the engine and the handler list outlive a single test, so the tests
 * put back or clear what they changed.
 */
#include "app/ServicesSetup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/UiActions.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/services/DeviceBridge.h"
#include "platform/services/Random.h"
#include "platform/services/UtcClock.h"
#include "platform/store/PreferenceStore.h"
#include "support/EngineFixture.h"

namespace stk {
namespace {

// Sets or clears an environment variable for the life of the object.
class EnvOverride {
 public:
  EnvOverride(const char* name, const char* value) : name_(name) {
    // Copied into old_ at once, because the pointer from getenv may become invalid when setenv
    // runs.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~EnvOverride() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; string literals do.
  const char* name_;
  // Holds no value if the variable was not set, which differs from being set to an empty text; the
  // destructor restores either state.
  std::optional<std::string> old_;
};

TEST(ServicesSetupTest, SaveFolderComesFromOptionThenXdgThenHome) {
  struct Case {
    const char* option;
    const char* xdg;
    const char* home;
    const char* expected;  // "" : refused
  };
  // A relative XDG_DATA_HOME counts as unset, as does an empty one: both fall back to HOME.
  const Case cases[] = {
      {"/opt/save", "/xdg", "/home/p", "/opt/save"},
      {"", "/xdg", "/home/p", "/xdg/stockade"},
      {"", "", "/home/p", "/home/p/.local/share/stockade"},
      {"", "relative/xdg", "/home/p", "/home/p/.local/share/stockade"},
      {"", nullptr, nullptr, ""},
  };
  for (const Case& c : cases) {
    EnvOverride xdg("XDG_DATA_HOME", c.xdg);
    EnvOverride home("HOME", c.home);
    AppOptions options;
    options.saveDir = c.option;
    std::string error;
    EXPECT_EQ(ServicesSetup::ResolveSaveDir(options, error), c.expected) << c.option;
    EXPECT_EQ(error.empty(), *c.expected != '\0') << error;
  }
}

class ServicesInstallTest : public test::EngineTest {
 protected:
  void TearDown() override {
    // The services go first, while the engine and the store's folder still exist.
    services_.Shutdown();
    EngineTest::TearDown();
    std::filesystem::remove_all(dir_);
  }
  std::string dir_ =
      (std::filesystem::temp_directory_path() / ("stockade-services-" + std::to_string(::getpid())))
          .string();
  ServicesSetup services_;
};

TEST_F(ServicesInstallTest, HeadlessServicesFollowTheOptions) {
  AppOptions options;
  options.saveDir = dir_ + "/deep/save";
  options.utc = DateTime::ParseIso8601("2026-01-01T00:00:00Z");
  options.sdkLevel = 30;
  std::string error;
  ASSERT_TRUE(services_.Install(options, false, error)) << error;
  Engine& engine = Engine::Get();
  ASSERT_NE(engine.Service<PreferenceStore>(), nullptr);
  EXPECT_TRUE(std::filesystem::exists(options.saveDir + "/prefs.sqlite3"));
  EXPECT_EQ(engine.Service<DeviceBridge>()->SdkLevel(), 30);
  EXPECT_EQ(engine.Service<Random>()->Seed(), 1u);  // headless runs repeat by default
  EXPECT_NE(services_.SilentAudio(), nullptr);

  // The clock runs on the frames' real time from --utc.
  UtcClock* clock = engine.Service<UtcClock>();
  ASSERT_TRUE(clock->IsSimulated());
  RunSeconds(1.5);
  EXPECT_EQ(clock->Now().ToIso8601(), "2026-01-01T00:00:01.500Z");
}

TEST_F(ServicesInstallTest, ASaveFolderThatCannotBeMadeIsRefused) {
  std::filesystem::create_directories(dir_);
  // A plain file in the middle of the path makes creating the folder fail even for root, which
  // missing permissions would not.
  std::ofstream(dir_ + "/file") << "x";
  AppOptions options;
  options.saveDir = dir_ + "/file/save";
  std::string error;
  EXPECT_FALSE(services_.Install(options, false, error));
  EXPECT_NE(error.find(options.saveDir), std::string::npos) << error;
}

TEST(UiActionsTest, BackGoesToTheNewestHandlerThatTakesIt) {
  UiActions::Clear();
  std::string calls;
  UiActions::AddBack([&] {
    calls += "a";
    return true;
  });
  auto b = UiActions::AddBack([&] {
    calls += "b";
    return false;
  });
  auto c = UiActions::AddBack([&] {
    calls += "c";
    return true;
  });
  EXPECT_TRUE(UiActions::Back());
  EXPECT_EQ(calls, "c");
  UiActions::RemoveBack(c);
  EXPECT_TRUE(UiActions::Back());
  // With c gone, b is asked next and declines, so a gets its turn: "ba" follows the earlier "c".
  EXPECT_EQ(calls, "cba");
  UiActions::Clear();
  EXPECT_FALSE(UiActions::Back());
  (void)b;
}

}  // namespace
}  // namespace stk
