#pragma once
// Fits the interface to wide screens: past `referenceAspectRatio`, every canvas scaler of the
// loaded scene (inactive ones too) leans towards matching the screen's height.
#include <optional>

#include "engine/core/component.h"

namespace sp {

class ScreenResolutionHandler : public Component {
  public:
    static inline ScreenResolutionHandler* Instance = nullptr;

    float referenceAspectRatio = 1.5f;  // width / height up to which nothing changes

    // The width-or-height match for an aspect ratio; empty when the scalers stay as they are.
    static std::optional<float> match_for(float aspect, float reference);

  protected:
    void awake() override;
    void on_destroy() override;

  private:
    void fit() const;
};

}  // namespace sp
