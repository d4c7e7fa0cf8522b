#pragma once
// The root of a tree of widgets.
//
// A screen canvas covers the safe part of the display (all of it unless a notch or a home
// bar takes some, Screen::SafeRect): its object is placed at the centre of that rectangle
// with a uniform scale equal to the scale factor, so the world position of any widget under
// it is its position in screen pixels (origin bottom-left) and one canvas unit is
// ScaleFactor() pixels. With ScaleWithScreenSize the factor follows the safe rectangle's
// size the way a canvas scaler does: a log-space blend of width/referenceWidth and
// height/referenceHeight, so a layout made for 1280x720 reads the same on 720x1280 with a
// match of 0.5.
//
// A world canvas is placed by its own transform; its widgets live in world units through
// that transform (its RectTransform, if any, gives its own rectangle).
#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/Rect.h"

namespace stk {

enum class CanvasRenderMode { ScreenSpace, WorldSpace };
STK_ENUM(CanvasRenderMode, "ScreenSpace", "WorldSpace")

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
STK_ENUM(CanvasScaleMode, "ConstantPixelSize", "ScaleWithScreenSize")

class Canvas : public Component {
  STK_COMPONENT(Canvas)
 public:
  static void Reflect(TypeBuilder<Canvas>& t) {
    t.Field("renderMode", &Canvas::renderMode)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("scaleMode", &Canvas::scaleMode)
        .Field("scaleFactor", &Canvas::scaleFactor)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
  }

  CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpace;
  int sortingOrder = 0;  // higher draws on top and takes the pointer first
  CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
  float scaleFactor = 1.0f;  // used as is with ConstantPixelSize
  glm::vec2 referenceResolution{1280.0f, 720.0f};
  float matchWidthOrHeight = 0.5f;  // 0: follow the width, 1: follow the height

  void Awake() override;

  bool IsScreenSpace() const { return renderMode == CanvasRenderMode::ScreenSpace; }
  // Canvas units to screen pixels. World canvases answer 1.
  float ScaleFactor() const;
  // Display size in pixels (Screen), the whole screen, safe or not.
  glm::vec2 DisplaySize() const;
  // The canvas's own rectangle in its local units, relative to its origin (a screen canvas:
  // the safe rectangle divided by the scale factor, centred on the origin).
  Rect LocalRect() const;
  // Places a screen canvas over the display (position and scale of its transform).
  void ApplyScreenPlacement();

  // The root canvas of an object: the highest Canvas among it and its ancestors.
  static Canvas* RootOf(const SceneObject* object);
};

}  // namespace stk
