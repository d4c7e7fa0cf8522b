#pragma once
// The layer of rising texts ("+12" over a paying worker). Texts are pooled copies of a
// template under this layer: the pool grows when every text is in use and never shrinks.
// A screen whose texts must stay readable (the end screen, the offline-income screen) holds
// the layer while it is open: the texts rising are put away and no new one rises until every
// holder has let go.
#include <deque>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/reflect/TypeBuilder.h"

namespace stk {

class Text;

class FloatTextUI : public Component {
  STK_COMPONENT(FloatTextUI)

 public:
  static void Reflect(TypeBuilder<FloatTextUI>& t);

  Text* textTemplate = nullptr;
  int capacity = 5;
  float floatTime = 1;      // seconds a text takes to rise
  float floatHeight = 100;  // canvas units, before the canvas scale factor

  void Awake() override;
  void Show(const std::string& str, glm::vec2 screenPos);
  // Holds (or lets go, for the same holder) the layer; holding twice counts once.
  void Hold(const void* holder, bool held);
  bool Held() const { return !_holders.empty(); }

  std::size_t PoolSize() const { return _pool.size(); }
  std::size_t FreeCount() const { return free_.size(); }

 private:
  Text* Take();
  Text* MakeCopy();
  void Return(Text* text);
  Routine C_Effect(Text* instance);

  std::vector<Text*> _pool;  // every text made, in use or not
  std::deque<Text*> free_;
  std::vector<const void*> _holders;
};

}  // namespace stk
