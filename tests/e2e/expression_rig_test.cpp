// The expressions, hidden streams and seed the effect installs on its own parameters.
#include "sim_fixture.h"

namespace vorlane::sim::test {
namespace {

// The texts as the host must receive them, written out independently of the effect's constants.
const std::string kPlainWiggle =
    "seedRandom(thisProperty.propertyGroup(1).param(3));\n wiggle(thisProperty.propertyGroup(1)"
    ".param(1), thisProperty.propertyGroup(1).param(2)); ";
// This text replaces kPlainWiggle on stream 6 while parameter 4 is on, as
// LoopSwapsTheWiggleAndShowsTheLoopTime checks.
const std::string kLoopingWiggle =
    "seedRandom(thisProperty.propertyGroup(1).param(3)); var freq=thisProperty.propertyGroup(1).param(1); var "
    "amp=thisProperty.propertyGroup(1).param(2);var loopTime=thisProperty.propertyGroup(1).param(5);var t=time;if "
    "(loopTime > 0) { t=time%loopTime;}var w1 = wiggle(freq,amp,1,0.5,t); var w2 = "
    "wiggle(freq,amp,1,0.5,t-loopTime);linear(t, 0,  loopTime, w1, w2);";
// This text is installed on stream 7 and reinstalled there after a restore.
const std::string kGradientMapping =
    "var res = [0,0,0,0];try {    var baseIndex = 8;    var baseColorIndex = baseIndex+1;    var baseDistIndex = "
    "baseIndex+3;    var s = thisProperty.propertyGroup(1).param(baseIndex);    var a = -1; var b = -1;    var w = "
    "(thisProperty.propertyGroup(1).param(6)/100.0 + 1.0)/2.0;    var c0 = res;    var t0 = 0.0;    if (s > 0) {     "
    "   c0 = thisProperty.propertyGroup(1).param(baseColorIndex);        t0 = "
    "thisProperty.propertyGroup(1).param(baseDistIndex);    }    var c1 = c0;    var t1 = t0;    for (i=0;i<s;i++) { "
    "       c1 = thisProperty.propertyGroup(1).param(baseColorIndex+i*3);        t1 = "
    "thisProperty.propertyGroup(1).param(baseDistIndex+i*3);        if (w <= t1) {            break;        }else{  "
    "          c0 = c1;            t0 = t1;        }    }    res = linear(w,t0,t1,c0,c1);} catch (err) {}res;";
// This text is installed on stream 105.
const std::string kMirror = "thisProperty.propertyGroup(1).param(7);";

TEST(ExpressionTexts, HaveTheirExactLengths)
{
    // The lengths are pinned so that any edit to whitespace inside these literals fails here, for
    // example the space after the newline and the trailing space in kPlainWiggle.
    EXPECT_EQ(kPlainWiggle.size(), 141u);
    EXPECT_EQ(kLoopingWiggle.size(), 358u);
    EXPECT_EQ(kGradientMapping.size(), 811u);
    EXPECT_EQ(kMirror.size(), 39u);
}

// Members initialise in declaration order, so host is loaded before instance's initializer
// dereferences it; swapping the two declarations would apply the effect through an empty pointer.
struct RigTest : ::testing::Test {
    std::unique_ptr<Host> host = loadHost();
    Instance* instance = &applyOk(*host);
    const ParamStream& stream(int index) { return instance->streams().at(index); }
};

TEST_F(RigTest, FirstUpdateInstallsExpressionsHidesStreamsAndDrawsTheSeed)
{
    const struct {
        int index;
        const std::string& text;
    } installed[] = {{6, kPlainWiggle}, {7, kGradientMapping}, {105, kMirror}};
    for (const auto& e : installed) {
        EXPECT_TRUE(stream(e.index).hasExpression) << e.index;
        EXPECT_TRUE(stream(e.index).expressionEnabled) << e.index;
        EXPECT_EQ(stream(e.index).expression, e.text) << e.index;
    }
    for (int index = 1; index < 106; ++index) {
        // Streams 9 through 104 make 96 hidden streams, the same count as the 96 triplet flags
        // counted in EveryStreamOperationIsOneBalancedUndoGroup.
        const bool shouldHide = index == 5 || index == 6 || index == 7 || (index >= 9 && index <= 104);
        EXPECT_EQ(stream(index).hidden, shouldHide) << index;
    }
    // The seed is stream 3's slider value and must come out between 1 and 999 inclusive.
    const A_long seed = stream(3).def.u.sd.value;
    EXPECT_GE(seed, 1);
    EXPECT_LE(seed, 999);
    // The live sequence data reads 3 after the first update. A restored record reads 2, and a
    // failed update leaves 1.
    EXPECT_EQ(sequenceFlags(sequenceBytes(*instance)), 3);
    // gtest evaluates the streamed message only when the expectation fails, so front() is called
    // only when breaches is not empty.
    EXPECT_TRUE(host->breaches().empty()) << host->breaches().front().message;
}

TEST_F(RigTest, LaterUpdatesMakeNoHostCallAtAll)
{
    // The first update already happened in applyOk; a second one must add nothing to the log.
    const size_t before = host->log().size();
    EXPECT_EQ(instance->updateParamsUI().code, PF_Err_NONE);
    EXPECT_EQ(host->log().size(), before);
}

TEST_F(RigTest, EveryStreamOperationIsOneBalancedUndoGroup)
{
    const auto calls = host->log().calls();
    // The expected total is 3 + 3 + 96 + 1 + 1 = 104, and each undo group must be matched by one
    // end, one stream disposal and one effect disposal.
    const size_t groups = countCalls(calls, "AEGP Utility Suite/AEGP_StartUndoGroup");
    // Three expressions, three stream flags, 96 triplet flags, the seed and "Loop time (sec)".
    EXPECT_EQ(groups, 3u + 3u + 96u + 1u + 1u);
    EXPECT_EQ(countCalls(calls, "AEGP Utility Suite/AEGP_EndUndoGroup"), groups);
    EXPECT_EQ(countCalls(calls, "AEGP Stream Suite/AEGP_DisposeStream"), groups);
    EXPECT_EQ(countCalls(calls, "AEGP Effect Suite/AEGP_DisposeEffect"), groups);
}

TEST_F(RigTest, LoopSwapsTheWiggleAndShowsTheLoopTime)
{
    // setParam's optional must hold a value here for the later stream checks to mean anything.
    ASSERT_TRUE(instance->setParam(4, ParamValue::ofBoolean(true)).has_value());
    EXPECT_FALSE(stream(5).hidden);
    EXPECT_EQ(stream(6).expression, kLoopingWiggle);
    EXPECT_TRUE(stream(6).expressionEnabled);

    // Turning the loop off must hide stream 5 again and put the plain wiggle back.
    instance->setParam(4, ParamValue::ofBoolean(false));
    EXPECT_TRUE(stream(5).hidden);
    EXPECT_EQ(stream(6).expression, kPlainWiggle);
    EXPECT_TRUE(host->breaches().empty());
}

TEST_F(RigTest, OtherChangesAndMissingRecordsDoNothing)
{
    const size_t before = host->log().size();
    // Index 4, the loop checkbox, is left out; changes to any of these other indexes must make no
    // host call.
    for (int index : {0, 1, 3, 5, 8, 105})
        EXPECT_EQ(instance->userChangedParam(index).code, PF_Err_NONE);
    // The command is sent without its parameter record and must still succeed.
    EXPECT_EQ(instance->command(PF_Cmd_USER_CHANGED_PARAM).code, PF_Err_NONE);
    // Only the suite cache's binding happens: no suite is acquired.
    EXPECT_EQ(host->log().size(), before);
}

TEST_F(RigTest, ARestoredInstanceGetsItsRigAgainAndKeepsItsSeed)
{
    // Damaging the rig, by dropping stream 7's expression and unhiding stream 20, shows that the
    // restore reinstalls it rather than leaving it as found.
    const A_long seed = stream(3).def.u.sd.value;
    instance->streams().at(7).expression.clear();
    instance->streams().at(7).hasExpression = false;
    instance->streams().at(20).hidden = false;

    std::optional<std::vector<uint8_t>> flat;
    const ApplyResult reloaded = reloadInstance(*instance, flat);
    EXPECT_EQ(reloaded.failure(), nullptr);
    ASSERT_TRUE(flat.has_value());
    // The flattened record carries 2, while the live data goes back to 3 once the rig is applied
    // again.
    EXPECT_EQ(sequenceFlags(*flat), 2);
    EXPECT_EQ(stream(7).expression, kGradientMapping);
    EXPECT_TRUE(stream(20).hidden);
    EXPECT_EQ(stream(3).def.u.sd.value, seed);
    // The whole log holds one SetStreamValue, the one from the first apply, so restoring does not
    // draw the seed again.
    EXPECT_EQ(countCalls(host->log().calls(), "AEGP Stream Suite/AEGP_SetStreamValue"), 1u)
        << "the seed is drawn once in the life of the sequence data";
    EXPECT_EQ(sequenceFlags(sequenceBytes(*instance)), 3);
}

TEST(ExpressionRig, AFailingStreamOperationDoesNotStopTheRest)
{
    auto host = loadHost();
    // Failing the first SetExpression with an arbitrary code costs stream 6 its expression, while
    // streams 7 and 104 are still rigged.
    host->faults().failCall("AEGP Stream Suite/AEGP_SetExpression", 1, 7777);
    Instance& instance = applyOk(*host);
    EXPECT_FALSE(instance.streams().at(6).hasExpression);
    EXPECT_EQ(instance.streams().at(7).expression, kGradientMapping);
    EXPECT_TRUE(instance.streams().at(104).hidden);
    EXPECT_EQ(sequenceFlags(sequenceBytes(instance)), 3);
    expectCleanShutdown(*host);
}

TEST(ExpressionRig, ARefusedSuiteEndsTheUpdateButKeepsTheFlagsSet)
{
    // The commands one by one: applying the effect would remove the instance whose update failed.
    auto host = loadHost();
    // The commands are sent one at a time because the failing update must leave this instance in
    // place.
    host->globalSetup();
    Instance& instance = host->addInstance();
    instance.paramsSetup();
    instance.sequenceSetup();
    host->faults().refuseSuite("AEGP Stream Suite", 7);
    EXPECT_EQ(instance.updateParamsUI().code, PF_Err_BAD_CALLBACK_PARAM);
    // After the refused suite, the sequence data reads 1 rather than the 3 of a complete update.
    EXPECT_EQ(sequenceFlags(sequenceBytes(instance)), 1);
    host->faults().clear();
    const size_t before = host->log().size();
    EXPECT_EQ(instance.updateParamsUI().code, PF_Err_NONE);
    // The log must not grow, so the update is not retried within this instance's life.
    EXPECT_EQ(host->log().size(), before) << "not attempted again until the instance is restored";
    expectCleanShutdown(*host);
}

TEST(ExpressionRig, UpdateWithoutSequenceDataIsACleanError)
{
    auto host = loadHost();
    host->globalSetup();
    Instance& instance = host->addInstance();
    instance.paramsSetup();
    // sequenceSetup was skipped, so the update finds no sequence data and must fail with
    // PF_Err_INTERNAL_STRUCT_DAMAGED.
    EXPECT_EQ(instance.updateParamsUI().code, PF_Err_INTERNAL_STRUCT_DAMAGED);
    expectCleanShutdown(*host);
}

} // namespace
} // namespace vorlane::sim::test
