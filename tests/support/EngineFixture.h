#pragma once
// Test fixture: a fresh engine for every test, scenes from inline JSON, frames stepped by
// the headless clock (1/60 s of real time each).
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace stk::test {

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Loads a scene from JSON text (the "objects" list, or a whole scene file) and takes it
  // live. Fails the test on load errors.
  Scene* LoadScene(std::string_view json, const std::string& name = "Test");
  // Loads a scene file (with its parts) and takes it live. Fails the test on load errors.
  Scene* LoadSceneFile(const std::string& path);
  Scene* EmptyScene(const std::string& name = "Test");
  void Frames(int n = 1);
  void RunSeconds(double seconds);  // real seconds at 1/60 s a frame

  template <class T>
  T* Find(std::string_view path) {
    SceneObject* o = FindObject(path);
    return o ? o->GetComponent<T>() : nullptr;
  }
  SceneObject* FindObject(std::string_view path);

  Scene* scene_ = nullptr;
};

}  // namespace stk::test
