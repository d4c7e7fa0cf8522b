/*
 * Polls the preference store and switches a warning label only when its failing flag differs from
 * what is shown. The same flag and the shown state go into a state dump section that lives from
 * Awake to OnDestroy.
 */
#include "ui/screen/SaveWarningUI.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/StateDump.h"
#include "platform/store/PreferenceStore.h"

namespace stk {

STK_REGISTER_COMPONENT(SaveWarningUI)

namespace {
constexpr const char* kDumpSection = "saving";

bool WritesFailing() {
  PreferenceStore* store = Engine::Get().Service<PreferenceStore>();
  return store && store->WritesFailing();
}
}  // namespace

void SaveWarningUI::Reflect(TypeBuilder<SaveWarningUI>& t) {
  t.Field("label", &SaveWarningUI::label);
}

void SaveWarningUI::Awake() {
  // Called without comparing first, so the label matches the flag even if the scene left it in the
  // other state.
  Show(WritesFailing());
  StateDump::AddSection(kDumpSection, [this] {
    return nlohmann::ordered_json{{"writesFailing", WritesFailing()}, {"warningShown", _shown}};
  });
}

// The store knows at once when a write fails; asking it is a flag read.
void SaveWarningUI::Update() {
  bool failing = WritesFailing();
  if (failing != _shown) Show(failing);
}

void SaveWarningUI::OnDestroy() { StateDump::RemoveSection(kDumpSection); }

void SaveWarningUI::Show(bool shown) {
  // Logged only when going from hidden to shown.
  if (shown && !_shown) Log::Info(std::string(kMessage) + ": the save folder cannot be written");
  _shown = shown;
  if (label) label->SetActive(shown);
}

}  // namespace stk
