// The recorded input stream: every kind of change comes back frame by frame, unchanged frames
// cost a byte, and a cut-off stream is reported instead of read on.
#include <gtest/gtest.h>

#include "engine/input/input_stream.h"

namespace sp::test {
namespace {

// Builds a frame that fills each kind of input from a few numbers, so changing one argument alters
// several recorded fields at once.
InputFrame frame_with(float move, bool fire, glm::vec2 pointer, std::uint8_t mouse, int touches) {
    InputFrame f;
    f.axes["Vertical"] = move;
    f.axes["Mouse X"] = move * 0.5f;
    f.buttons["Fire1"] = fire;
    f.control_drags["Joystick"] = glm::vec2(move, -move);
    // The key is the opposite of the button, so between frames one goes down as the other comes
    // up.
    f.keys["space"] = !fire;
    // Each bit is one button: 6 is binary 110, so button 0 is up while 1 and 2 are down.
    for (int i = 0; i < kMouseButtonCount; ++i)
        f.mouse_buttons[i] = (mouse >> i) & 1u;
    f.pointer = pointer;
    f.touch_count = touches;
    return f;
}

// Looks entries up by name, so the order in which names were stored does not matter. The frame
// number in each message tells which step of the playback went wrong.
void expect_same(const InputFrame& want, const InputFrame& got, int frame) {
    for (const auto& e : want.axes)
        EXPECT_EQ(got.axes.get(e.name), e.value) << frame << " " << e.name;
    for (const auto& e : want.buttons)
        EXPECT_EQ(got.buttons.get(e.name), e.value) << frame << " " << e.name;
    for (const auto& e : want.control_drags)
        EXPECT_EQ(got.control_drags.get(e.name), e.value) << frame << " " << e.name;
    for (const auto& e : want.keys)
        EXPECT_EQ(got.keys.get(e.name), e.value) << frame << " " << e.name;
    EXPECT_EQ(got.mouse_buttons, want.mouse_buttons) << frame;
    EXPECT_EQ(got.pointer, want.pointer) << frame;
    EXPECT_EQ(got.touch_count, want.touch_count) << frame;
}

TEST(InputStream, FramesAndClicksComeBackInOrder) {
    // Frames 1 and 2 are equal on purpose, to measure the cost of a repeat. The -1 touch count
    // checks that a negative number survives the trip.
    const std::vector<InputFrame> frames = {
        frame_with(0.0f, false, {0, 0}, 0, 0),  frame_with(1.0f, true, {10, 20}, 1, 1),
        frame_with(1.0f, true, {10, 20}, 1, 1), frame_with(-0.25f, false, {5, 5}, 6, -1),
        frame_with(0.0f, false, {5, 5}, 0, 0),
    };
    InputStreamWriter writer;
    // A click belongs to the next frame written, so this one must come back with frame 0.
    writer.click("Canvas/Panel/OkButton");
    writer.frame(frames[0]);
    const std::size_t before_same = writer.bytes().size();
    writer.frame(frames[1]);
    const std::size_t before_repeat = writer.bytes().size();
    writer.frame(frames[2]);
    EXPECT_EQ(writer.bytes().size(), before_repeat + 1) << "an unchanged frame costs one byte";
    EXPECT_GT(before_repeat, before_same);
    writer.click("Canvas/ClaimButton");
    writer.click("Canvas/Panel/OkButton");
    writer.frame(frames[3]);
    writer.frame(frames[4]);
    EXPECT_EQ(writer.frames(), 5);

    InputStreamReader reader(writer.bytes());
    // The same state is passed to each call, because an unchanged frame's single byte cannot carry
    // the full input again.
    InputFrame state;
    std::vector<std::string> clicks;
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(reader.next(state, clicks)) << i;
        expect_same(frames[static_cast<size_t>(i)], state, i);
        const std::vector<std::string> want =
            i == 0   ? std::vector<std::string>{"Canvas/Panel/OkButton"}
            : i == 3 ? std::vector<std::string>{"Canvas/ClaimButton", "Canvas/Panel/OkButton"}
                     : std::vector<std::string>{};
        // Frames without clicks expect an empty list, so the reader must clear what the previous
        // call left.
        EXPECT_EQ(clicks, want) << i;
    }
    EXPECT_FALSE(reader.next(state, clicks));
    EXPECT_FALSE(reader.failed()) << "a clean end is not a failure";

    // Cut anywhere inside a frame: the reader stops and says so.
    for (std::size_t cut : {std::size_t{3}, before_repeat - 2, writer.bytes().size() - 1}) {
        InputStreamReader partial(std::span(writer.bytes()).first(cut));
        InputFrame s;
        // Reads past the frames that are still complete; failure is only asked about once next has
        // returned false.
        while (partial.next(s, clicks)) {
        }
        EXPECT_TRUE(partial.failed()) << cut;
    }
}

}  // namespace
}  // namespace sp::test
