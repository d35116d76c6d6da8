// The transport's time: timecode at the composition's rate, and the times a person types into it.
#include "timecode.h"

#include <gtest/gtest.h>

#include <string>

namespace vorlane::studio {
namespace {

// Worked example: frame 30*3661+7 is 3661 whole seconds, which splits into 1 h 1 min 1 s, with 7
// frames left over. Frame 47 at 24 fps is 1 s and 23 frames. At 59.94 the rate is counted as 60,
// so frame 59 is still within the first second.
TEST(Timecode, CountsHoursMinutesSecondsAndFramesAtTheRate)
{
    const struct {
        int frame;
        double fps;
        const char* timecode;
    } cases[] = {
        {0, 30.0, "00:00:00:00"},
        {29, 30.0, "00:00:00:29"},
        {30, 30.0, "00:00:01:00"},
        {149, 30.0, "00:00:04:29"},
        {30 * 3661 + 7, 30.0, "01:01:01:07"},
        {47, 24.0, "00:00:01:23"},
        {50, 25.0, "00:00:02:00"},
        // A fractional rate is counted at whole frames a second, without drop-frame.
        {30, 29.97, "00:00:01:00"},
        {59, 59.94, "00:00:00:59"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(timecodeOf(c.frame, c.fps), c.timecode) << c.frame << " at " << c.fps;
}

// 150 frames at 30 fps: the studio's composition.
TEST(Timecode, TypedTimesNameTheirFrame)
{
    // Three forms are accepted: colon-separated fields read from the right as frames, seconds,
    // minutes and hours ("1:15" is 1 s 15 f, so 45); a bare frame number; and seconds with an s
    // suffix in either case. Seconds convert to frames rounding down: 4.98 s × 30 = 149.4, giving
    // 149, and 0.01 s gives 0.
    const struct {
        const char* typed;
        int frame;
    } cases[] = {
        {"00:00:01:15", 45},  {"00:00:04:29", 149}, {"1:15", 45},  {"0:01:15", 45},
        {" 00:00:00:07 ", 7}, {"45", 45},           {"0", 0},      {"0149", 149},
        {"1.5s", 45},         {"1.5 s", 45},        {"2S", 60},    {".5s", 15},
        {"4.98s", 149},       {"0.01s", 0},         {"4:29", 149},
    };
    // All these entries are read at 30 fps for a composition of 150 frames, so the last valid
    // frame is 149.
    for (const auto& c : cases)
        EXPECT_EQ(frameOfTypedTime(c.typed, 30.0, 150), c.frame) << c.typed;
}

// Each entry must throw TimeEntryError. Only part of the message is matched, so the wording around
// it may vary.
TEST(Timecode, TextThatNamesNoFrameIsRefusedSayingWhy)
{
    const struct {
        const char* typed;
        const char* why;
    } cases[] = {
        {"", "No time was typed"},
        {"   ", "No time was typed"},
        {"abc", "\"abc\" is not a time: type a timecode (00:00:01:15), a frame number (45) or seconds (1.5s)"},
        {"-5", "is not a time"},
        {"1:2:3:4:5", "is not a time"},
        {"00:00:01:", "is not a time"},
        {"1,5s", "is not a time"},
        {"1.5", "is not a time"},
        {"00:00:00:30", "\"00:00:00:30\" has 30 frames: they count 0 to 29."},
        {"00:00:60:00", "has 60 seconds: they count 0 to 59."},
        {"00:60:00:00", "has 60 minutes: they count 0 to 59."},
        {"150", "\"150\" is past the composition's end: its last frame is 149, 00:00:04:29."},
        {"00:00:05:00", "is past the composition's end"},
        {"5s", "is past the composition's end"},
        {"100:00", "is past the composition's end"},
        {"999999999999999999s", "is past the composition's end"},
        {"999999999", "is past the composition's end"},
    };
    for (const auto& c : cases) {
        try {
            const int frame = frameOfTypedTime(c.typed, 30.0, 150);
            // Returning any frame at all counts as a failure, because each of these entries should
            // be refused.
            ADD_FAILURE() << "\"" << c.typed << "\" was taken as frame " << frame;
        } catch (const TimeEntryError& error) {
            EXPECT_NE(std::string(error.what()).find(c.why), std::string::npos) << c.typed << ": " << error.what();
        }
    }
}

TEST(Timecode, TypedTimesAreReadAtTheCompositionsRate)
{
    // At 24 fps, 1 s and 23 frames is 24 + 23 = 47.
    EXPECT_EQ(frameOfTypedTime("00:00:01:23", 24.0, 240), 47);
    EXPECT_EQ(frameOfTypedTime("2s", 24.0, 240), 48);
    // Timecode counts 30 frames a second at 29.97; seconds are the clock's.
    EXPECT_EQ(frameOfTypedTime("00:01:00:00", 29.97, 3000), 1800);
    // 60 clock seconds at 29.97 is 1798.2 frames, which rounds down to 1798.
    EXPECT_EQ(frameOfTypedTime("60s", 29.97, 3000), 1798);
    // At 24 fps the frame field counts 0 to 23, so 24 is refused.
    EXPECT_THROW(frameOfTypedTime("00:00:00:24", 24.0, 240), TimeEntryError);
}

} // namespace
} // namespace vorlane::studio
