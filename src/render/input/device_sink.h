#pragma once
// Plugs the devices into the window's loop: installs the device backend on the engine's
// touch-input layer and hands it every SDL event. When something else takes the input over
// (the autopilot installs its own backend) the devices stand aside.
#include <functional>
#include <memory>

#include "render/event_sink.h"
#include "render/input/device_input.h"

namespace sp::render {

class DeviceSink : public EventSink {
  public:
    explicit DeviceSink(Engine& engine);

    void on_event(const SDL_Event& event) override;
    void on_frame(Engine& engine, float real_dt) override;

    // Whether the engine still reads the devices.
    bool active() const;
    DeviceInput& devices() { return *devices_; }

  private:
    Engine& engine_;
    std::unique_ptr<DeviceInput> devices_;  // ours, so a backend swap never leaves it dangling
    InputBackend* installed_ = nullptr;     // the engine's proxy, compared only
};

}  // namespace sp::render
