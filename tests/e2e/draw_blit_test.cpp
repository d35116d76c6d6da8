// How the effect hands its drawings to the host: image sizes and row strides, the transform and
// origin, where the pixels land, the order of the Drawbot calls, and what a failing host call does.
#include "bridge_fixture.h"

#include <functional>

namespace vorlane::sim::test {
namespace {

using DrawBlitTest = BridgeTest;

// Every canvas is filled with this colour, so any pixel the effect writes stands out from it.
constexpr uint8_t kMarker[3] = {1, 2, 3};

bool untouched(const RgbPicture& canvas, int x, int y)
{
    const uint8_t* p = canvas.pixel(x, y);
    return p[0] == kMarker[0] && p[1] == kMarker[1] && p[2] == kMarker[2];
}

RgbPicture markedCanvas(int width, int height)
{
    return filledPicture(width, height, kMarker[0], kMarker[1], kMarker[2]);
}

// Returns a placeholder string instead of null, so an absent call appears as a mismatched string
// in the failure message.
std::string argumentsOf(const std::vector<HostCall>& calls, const std::string& name)
{
    const HostCall* call = findCall(calls, name);
    return call != nullptr ? call->arguments : "(not called)";
}

TEST_F(DrawBlitTest, PreviewBarSizeAndPlacement)
{
    struct Case {
        PF_Rect frame;
        std::string image;       // NewImageFromBuffer's arguments
        std::string origin;      // DrawImage's
        int firstFull, lastFull; // canvas columns the bar covers entirely
    };
    // In each case the image is 200 wide and as tall as the frame (bottom − top + 1), with
    // row_bytes 3 × 200. The origin's x is the frame's midpoint plus 10: a frame from 0 to 300
    // gives 160, 0 to 301 gives 160.5, and 40 to 241 gives 150.5. A half-pixel origin leaves the
    // first column only partly covered, so firstFull moves to 161 or 151.
    const Case cases[] = {
        {{0, 0, 300, 19}, "width=200 height=20 row_bytes=600 layout=1", "origin=(160, 0) alpha=1", 160, 359},
        {{0, 0, 301, 19}, "width=200 height=20 row_bytes=600 layout=1", "origin=(160.5, 0) alpha=1", 161, 359},
        {{0, 0, 300, 9}, "width=200 height=10 row_bytes=600 layout=1", "origin=(160, 0) alpha=1", 160, 359},
        {{40, 0, 241, 19}, "width=200 height=20 row_bytes=600 layout=1", "origin=(150.5, 0) alpha=1", 151, 349},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.origin);
        RgbPicture canvas = markedCanvas(520, 30);
        const size_t mark = logMark();
        A_long flags = 0;
        EXPECT_EQ(drawWithFrame(PF_EA_PARAM_TITLE, c.frame, canvas, &flags).code, PF_Err_NONE);
        EXPECT_EQ(flags, PF_EO_HANDLED_EVENT);

        const auto calls = callsSince(mark);
        EXPECT_EQ(argumentsOf(calls, "DRAWBOT Supplier Suite/NewImageFromBuffer"), c.image);
        EXPECT_EQ(argumentsOf(calls, "DRAWBOT Surface Suite/Transform"), "matrix=[[1, 0, 0], [0, 1, 0], [0, 0, 1]]");
        EXPECT_EQ(argumentsOf(calls, "DRAWBOT Surface Suite/DrawImage"), c.origin);

        const int height = c.frame.bottom - c.frame.top + 1;
        // The untouched checks sit two columns outside the bar, past any partly covered edge
        // column. The row at height is the first row below the bar.
        EXPECT_TRUE(untouched(canvas, c.firstFull - 2, 0));
        EXPECT_FALSE(untouched(canvas, c.firstFull, 0));
        EXPECT_FALSE(untouched(canvas, c.lastFull, height - 1));
        EXPECT_TRUE(untouched(canvas, c.lastFull + 2, 0));
        EXPECT_TRUE(untouched(canvas, c.firstFull, height));
    }
}

// Top 5 and bottom 4 give a height of 0, so no image is made, yet the event is still reported as
// handled.
TEST_F(DrawBlitTest, TitleRowWithoutHeightHasNoBar)
{
    RgbPicture canvas = markedCanvas(440, 30);
    const size_t mark = logMark();
    A_long flags = 0;
    EXPECT_EQ(drawWithFrame(PF_EA_PARAM_TITLE, PF_Rect{0, 5, 300, 4}, canvas, &flags).code, PF_Err_NONE);
    EXPECT_EQ(flags, PF_EO_HANDLED_EVENT);
    const auto calls = callsSince(mark);
    EXPECT_EQ(findCall(calls, "DRAWBOT Supplier Suite/NewImageFromBuffer"), nullptr);
    EXPECT_TRUE(untouched(canvas, 200, 5));
}

// A 400 × 100 frame is backed by an 800 × 200 image drawn under a 0.5 scale. The origin (20, 80)
// is the frame's corner (10, 40) doubled, because it is given before the transform.
TEST_F(DrawBlitTest, FullEditorIsDrawnAtHalfSizeAtTheFrame)
{
    RgbPicture canvas = markedCanvas(440, 160);
    const size_t mark = logMark();
    EXPECT_EQ(drawWithFrame(PF_EA_CONTROL, PF_Rect{10, 40, 409, 139}, canvas).code, PF_Err_NONE);

    const auto calls = callsSince(mark);
    EXPECT_EQ(argumentsOf(calls, "DRAWBOT Supplier Suite/NewImageFromBuffer"),
              "width=800 height=200 row_bytes=2400 layout=1");
    EXPECT_EQ(argumentsOf(calls, "DRAWBOT Surface Suite/Transform"), "matrix=[[0.5, 0, 0], [0, 0.5, 0], [0, 0, 1]]");
    EXPECT_EQ(argumentsOf(calls, "DRAWBOT Surface Suite/SetInterpolationPolicy"), "policy=1");
    EXPECT_EQ(argumentsOf(calls, "DRAWBOT Surface Suite/DrawImage"), "origin=(20, 80) alpha=1");

    // Shown at (10, 40) with size 400 × 100, and nowhere else.
    const std::pair<int, int> inside[] = {{10, 40}, {409, 40}, {10, 139}, {409, 139}};
    // Each of these points lies one pixel past an edge of the frame.
    const std::pair<int, int> outside[] = {{9, 40}, {410, 40}, {10, 39}, {10, 140}, {409, 140}};
    for (const auto& [x, y] : inside)
        EXPECT_FALSE(untouched(canvas, x, y)) << x << ", " << y;
    for (const auto& [x, y] : outside)
        EXPECT_TRUE(untouched(canvas, x, y)) << x << ", " << y;
}

TEST_F(DrawBlitTest, DrawbotCallsComeInOrderAndEverythingIsGivenBack)
{
    RgbPicture canvas = markedCanvas(440, 30);
    const size_t mark = logMark();
    ASSERT_EQ(drawWithFrame(PF_EA_PARAM_TITLE, PF_Rect{0, 0, 300, 19}, canvas).code, PF_Err_NONE);

    std::vector<std::string> drawing;
    for (const HostCall& call : callsSince(mark)) {
        // Keeps the drawing suites' own calls, plus the SPBasicSuite acquire and release calls
        // whose argument names a drawing suite; every other call is dropped.
        const bool suiteCall = call.name.rfind("SPBasicSuite/", 0) == 0;
        const bool drawingSuite =
            call.arguments.rfind("DRAWBOT", 0) == 0 || call.arguments.rfind("PF Effect Custom UI Suite", 0) == 0;
        if (call.name.rfind("DRAWBOT", 0) == 0 || call.name.rfind("PF Effect Custom UI Suite", 0) == 0)
            drawing.push_back(call.name.substr(call.name.find('/') + 1));
        else if (suiteCall && drawingSuite)
            drawing.push_back(call.name.substr(call.name.find('/') + 1) + " " + call.arguments);
    }
    // The custom-UI suite is released right after the drawing reference is fetched. The Drawbot
    // suites are held until the end and released in the order they were acquired, after the image
    // object is released.
    const std::vector<std::string> expected = {
        "AcquireSuite DRAWBOT Draw Suite v1",
        "AcquireSuite DRAWBOT Supplier Suite v1",
        "AcquireSuite DRAWBOT Surface Suite v1",
        "AcquireSuite DRAWBOT Path Suite v1",
        "AcquireSuite PF Effect Custom UI Suite v1",
        "PF_GetDrawingReference",
        "ReleaseSuite PF Effect Custom UI Suite v1",
        "GetSupplier",
        "GetSurface",
        "Transform",
        "NewImageFromBuffer",
        "SetInterpolationPolicy",
        "DrawImage",
        "ReleaseObject",
        "ReleaseSuite DRAWBOT Draw Suite v1",
        "ReleaseSuite DRAWBOT Supplier Suite v1",
        "ReleaseSuite DRAWBOT Surface Suite v1",
        "ReleaseSuite DRAWBOT Path Suite v1",
    };
    EXPECT_EQ(drawing, expected);
}

TEST_F(DrawBlitTest, FailingHostCallEndsTheDrawing)
{
    struct Case {
        std::string what;
        std::function<void(FaultInjector&)> fault;
        PF_Err code;
        bool message; // "Not able to acquire AEFX Suite." with the error-message flag
        std::vector<std::string> notCalled;
        std::vector<std::string> called;
    };
    // A failing call's code is returned unchanged, with no message. A refused suite gives
    // PF_Err_BAD_CALLBACK_PARAM with the message flag set. In every case the calls after the
    // failure are skipped, and an image that was made is still released.
    const std::vector<Case> cases = {
        {"GetSurface fails",
         [](FaultInjector& f) { f.failCall("DRAWBOT Draw Suite/GetSurface", 1, 7); },
         7,
         false,
         {"DRAWBOT Surface Suite/Transform", "DRAWBOT Supplier Suite/NewImageFromBuffer",
          "DRAWBOT Supplier Suite/ReleaseObject"},
         {"DRAWBOT Draw Suite/GetSupplier"}},
        {"Drawbot suite refused",
         [](FaultInjector& f) { f.refuseSuite("DRAWBOT Surface Suite", 1); },
         PF_Err_BAD_CALLBACK_PARAM,
         true,
         {"PF Effect Custom UI Suite/PF_GetDrawingReference", "DRAWBOT Draw Suite/GetSupplier"},
         {}},
        {"custom-UI suite refused",
         [](FaultInjector& f) { f.refuseSuite("PF Effect Custom UI Suite", 1); },
         PF_Err_BAD_CALLBACK_PARAM,
         true,
         {"DRAWBOT Draw Suite/GetSupplier"},
         {}},
        {"NewImageFromBuffer fails",
         [](FaultInjector& f) { f.failCall("DRAWBOT Supplier Suite/NewImageFromBuffer", 1, 4); },
         4,
         false,
         {"DRAWBOT Surface Suite/DrawImage", "DRAWBOT Supplier Suite/ReleaseObject"},
         {"DRAWBOT Surface Suite/Transform"}},
        {"SetInterpolationPolicy fails",
         [](FaultInjector& f) { f.failCall("DRAWBOT Surface Suite/SetInterpolationPolicy", 1, 9); },
         9,
         false,
         {"DRAWBOT Surface Suite/DrawImage"},
         {"DRAWBOT Supplier Suite/ReleaseObject"}},
        {"DrawImage fails",
         [](FaultInjector& f) { f.failCall("DRAWBOT Surface Suite/DrawImage", 1, 5); },
         5,
         false,
         {},
         {"DRAWBOT Supplier Suite/ReleaseObject"}},
    };
    // The cases share one fixture, so each case sets its fault, draws, and clears the fault before
    // the next case or TearDown runs.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.fault(host->faults());
        RgbPicture canvas = markedCanvas(440, 30);
        const size_t mark = logMark();
        A_long flags = 0;
        const CommandOutcome outcome = drawWithFrame(PF_EA_PARAM_TITLE, PF_Rect{0, 0, 300, 19}, canvas, &flags);
        // Cleared before the assertions, so a failed expectation cannot leave the fault active for
        // later cases.
        host->faults().clear();

        EXPECT_EQ(outcome.code, c.code);
        // Even a failed drawing reports the event as handled.
        EXPECT_EQ(flags, PF_EO_HANDLED_EVENT);
        EXPECT_EQ(outcome.message, c.message ? "Not able to acquire AEFX Suite." : "");
        EXPECT_EQ((outcome.outFlags & PF_OutFlag_DISPLAY_ERROR_MESSAGE) != 0, c.message);
        const auto calls = callsSince(mark);
        for (const std::string& name : c.notCalled)
            EXPECT_EQ(findCall(calls, name), nullptr) << name;
        for (const std::string& name : c.called)
            EXPECT_NE(findCall(calls, name), nullptr) << name;
        // Whatever failed, the middle of the bar keeps the marker colour.
        EXPECT_TRUE(untouched(canvas, 200, 10));
    }
}

// A refused Drawbot suite ends the acquisition: the suites after it are not asked for.
TEST_F(DrawBlitTest, RefusedDrawbotSuiteStopsTheAcquisition)
{
    // Refusing the second suite leaves the Surface and Path suites never requested.
    host->faults().refuseSuite("DRAWBOT Supplier Suite", 1);
    RgbPicture canvas = markedCanvas(440, 30);
    const size_t mark = logMark();
    drawWithFrame(PF_EA_PARAM_TITLE, PF_Rect{0, 0, 300, 19}, canvas);

    std::vector<std::string> acquired;
    for (const HostCall& call : callsSince(mark))
        if (call.name == "SPBasicSuite/AcquireSuite" && call.arguments.rfind("DRAWBOT", 0) == 0)
            acquired.push_back(call.arguments);
    EXPECT_EQ(acquired, (std::vector<std::string>{"DRAWBOT Draw Suite v1", "DRAWBOT Supplier Suite v1"}));
}

TEST_F(DrawBlitTest, WithoutTheHostColourTheEditorsBackgroundIsBlack)
{
    struct Case {
        bool colourFails;
        uint8_t expected;
    };
    // 0x32 is the value the host's colour gives in this setup; when PF_AppGetColor fails, the
    // background falls back to 0.
    for (const Case& c : {Case{false, 0x32}, Case{true, 0}}) {
        SCOPED_TRACE(c.colourFails);
        if (c.colourFails)
            host->faults().failCall("PF AE App Suite/PF_AppGetColor", 1, 3);
        RgbPicture canvas = markedCanvas(400, 100);
        EXPECT_EQ(drawWithFrame(PF_EA_CONTROL, PF_Rect{0, 0, 399, 99}, canvas).code, PF_Err_NONE);
        host->faults().clear();
        // The margin left of the bar is the background.
        const uint8_t* margin = canvas.pixel(3, 40);
        EXPECT_EQ(margin[0], c.expected);
        EXPECT_EQ(margin[1], c.expected);
        EXPECT_EQ(margin[2], c.expected);
    }
}

} // namespace
} // namespace vorlane::sim::test
