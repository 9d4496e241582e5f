#pragma once
// The try-gun scene's controller: a 40 s countdown while a trial runs, then a "time is up"
// panel and, 4 s later, back to the menu; its own pause and camera sensitivity slider.
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace sp {

class playerrotate;

class GameManager1 : public Component {
  public:
    static Ref<GameManager1> instance;  // the live controller of the scene

    Ref<GameObject> pausePanel;
    Ref<playerrotate> cameraManager;  // its normalSens is the camera sensitivity
    Ref<Slider> cameraSensitivitySlider;
    Ref<GameObject> completepenal;  // shown when the time is up
    bool istescompleted = true;     // cleared at creation when a trial runs
    float timeRemaining = 40;
    Ref<Text> timer;

    void loadscene();
    void GamePause();
    void GameResume();
    void restart();
    void ApplicationQuit();
    void SetCameraSensitivity();
    void LoadCameraSensitivity();

    // "mm:ss" of whole minutes and seconds, two digits at least; a time below 0 reads 00:00.
    static std::string countdown_text(float seconds);

  protected:
    void awake() override;
    void update() override;
    void on_destroy() override;
};

inline Ref<GameManager1> GameManager1::instance;

}  // namespace sp
