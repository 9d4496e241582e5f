#include "render/input/device_sink.h"

#include "engine/core/engine.h"

namespace sp::render {

namespace {

// The engine owns its backend; this one only passes the poll on to the sink's devices.
class Forward : public InputBackend {
  public:
    explicit Forward(DeviceInput& devices) : devices_(devices) {}
    void poll(InputFrame& frame, float unscaled_dt) override { devices_.poll(frame, unscaled_dt); }

  private:
    DeviceInput& devices_;
};

}  // namespace

DeviceSink::DeviceSink(Engine& engine)
    : engine_(engine), devices_(std::make_unique<DeviceInput>(engine)) {
    auto forward = std::make_unique<Forward>(*devices_);
    installed_ = forward.get();
    engine.input().set_backend(std::move(forward));
}

bool DeviceSink::active() const {
    return engine_.input().backend() == installed_;
}

void DeviceSink::on_event(const SDL_Event& event) {
    if (active()) devices_->handle(event);
}

void DeviceSink::on_frame(Engine&, float) {
    // Taken over: let go of a captured pointer and anything held.
    if (!active() && devices_->pointer_captured()) devices_->release_all();
}

}  // namespace sp::render
