// Per-instance sequence data through setup, resetup, flatten and setdown.
#include "sim_fixture.h"

namespace vorlane::sim::test {
namespace {

// The 8-byte record of a fresh setup: bytes 2 and 3 hold the flags (0 here), and bytes 4 to 7 hold
// the version.
const std::vector<uint8_t> kFreshRecord = {0x56, 0x4C, 0x00, 0x00, 0x02, 0x0E, 0x09, 0x00};

// Stores the flags as 16 bits, low byte first, at offset 2; for example, flags 2 give bytes 0x02,
// 0x00.
std::vector<uint8_t> withFlags(std::vector<uint8_t> record, uint16_t flags)
{
    record[2] = static_cast<uint8_t>(flags);
    record[3] = static_cast<uint8_t>(flags >> 8);
    return record;
}

struct SequenceTest : ::testing::Test {
    std::unique_ptr<Host> host = loadHost();
    Instance* instance = nullptr;

    // Parameters setup must succeed; sequence setup is left to each test.
    void SetUp() override
    {
        host->globalSetup();
        instance = &host->addInstance();
        ASSERT_EQ(instance->paramsSetup().code, PF_Err_NONE);
    }
};

TEST_F(SequenceTest, SetupMakesAFreshRecord)
{
    EXPECT_EQ(instance->sequenceSetup().code, PF_Err_NONE);
    EXPECT_EQ(sequenceBytes(*instance), kFreshRecord);
    // The record's handle is left unlocked after setup.
    EXPECT_EQ(host->handles().lockCount(instance->sequenceData()), 0);
    expectCleanShutdown(*host);
}

TEST_F(SequenceTest, SetupOverExistingDataDisposesItAndStartsAfresh)
{
    instance->sequenceSetup();
    // Updating the parameter UI sets the live flags to 3, as the assertion checks.
    instance->updateParamsUI();
    ASSERT_EQ(sequenceFlags(sequenceBytes(*instance)), 3);
    // Disposals are counted before the second setup, which must dispose exactly one handle, the
    // old record.
    const size_t disposals = countCalls(host->log().calls(), "PF Handle Suite/host_dispose_handle");
    EXPECT_EQ(instance->sequenceSetup().code, PF_Err_NONE);
    EXPECT_EQ(countCalls(host->log().calls(), "PF Handle Suite/host_dispose_handle"), disposals + 1);
    EXPECT_EQ(sequenceBytes(*instance), kFreshRecord);
    expectCleanShutdown(*host);
}

TEST_F(SequenceTest, FlattenClearsOnlyTheRigFlagInTheCopy)
{
    instance->sequenceSetup();
    instance->updateParamsUI();
    std::optional<std::vector<uint8_t>> flat;
    EXPECT_EQ(instance->sequenceFlatten(flat).code, PF_Err_NONE);
    ASSERT_TRUE(flat.has_value());
    // The flattened copy has flags 2: only the 1 of the live flags 3 is cleared.
    EXPECT_EQ(*flat, withFlags(kFreshRecord, 2));
    EXPECT_EQ(sequenceFlags(sequenceBytes(*instance)), 3) << "the live record keeps flags 3";
    expectCleanShutdown(*host);
}

TEST_F(SequenceTest, ResetupRestoresFlagsAndRewritesTheVersion)
{
    std::vector<uint8_t> flat = withFlags(kFreshRecord, 2);
    // All four version bytes are overwritten; resetup must write the fresh record's version back
    // while keeping flags 2.
    flat[4] = flat[5] = flat[6] = flat[7] = 0x11; // an older version
    EXPECT_EQ(instance->sequenceResetup(flat).code, PF_Err_NONE);
    EXPECT_EQ(sequenceBytes(*instance), withFlags(kFreshRecord, 2));
    EXPECT_EQ(host->handles().liveCount(), 2u) << "global data and the new record; the host freed its flat copy";
    expectCleanShutdown(*host);
}

TEST_F(SequenceTest, FlattenResetupFlattenIsByteIdentical)
{
    instance->sequenceSetup();
    instance->updateParamsUI();
    std::optional<std::vector<uint8_t>> first, second;
    instance->sequenceFlatten(first);
    instance->sequenceSetdown();
    // Flatten, setdown and resetup, then flatten again, must reproduce the first block exactly.
    instance->sequenceResetup(first);
    instance->sequenceFlatten(second);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(*first, *second);
    expectCleanShutdown(*host);
}

TEST_F(SequenceTest, ResetupWithoutDataOrWithDamagedDataStartsAfresh)
{
    struct Case {
        const char* what;
        std::optional<std::vector<uint8_t>> flat;
    };
    const Case cases[] = {
        {"no data", std::nullopt},
        {"empty block", std::vector<uint8_t>{}},
        {"three bytes", std::vector<uint8_t>{0x56, 0x4C, 0x03}},
        {"seven bytes", std::vector<uint8_t>{0x56, 0x4C, 0x03, 0x00, 0x02, 0x0E, 0x09}},
        {"another record's tag", std::vector<uint8_t>{0x12, 0x34, 0x03, 0x00, 0x02, 0x0E, 0x09, 0x00}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(instance->sequenceResetup(c.flat).code, PF_Err_NONE) << c.what;
        EXPECT_EQ(sequenceBytes(*instance), kFreshRecord) << c.what;
        // Setdown between cases, so each resetup starts with no record.
        instance->sequenceSetdown();
    }
    expectCleanShutdown(*host);
}

TEST_F(SequenceTest, LongerFlattenedBlocksKeepTheirFirstEightBytes)
{
    std::vector<uint8_t> flat = withFlags(kFreshRecord, 2);
    // Four extra bytes after the record are dropped on resetup.
    flat.insert(flat.end(), {1, 2, 3, 4});
    EXPECT_EQ(instance->sequenceResetup(flat).code, PF_Err_NONE);
    EXPECT_EQ(sequenceBytes(*instance), withFlags(kFreshRecord, 2));
    expectCleanShutdown(*host);
}

TEST_F(SequenceTest, SetdownDisposesAndSetdownWithoutDataDoesNothing)
{
    instance->sequenceSetup();
    EXPECT_EQ(instance->sequenceSetdown().code, PF_Err_NONE);
    EXPECT_FALSE(instance->sequenceSetUp());
    const size_t before = countCalls(host->log().calls(), "PF Handle Suite/host_dispose_handle");
    // A second setdown, with no record left, succeeds and disposes nothing. Flattening then also
    // succeeds but yields no block.
    EXPECT_EQ(instance->sequenceSetdown().code, PF_Err_NONE);
    std::optional<std::vector<uint8_t>> flat;
    EXPECT_EQ(instance->sequenceFlatten(flat).code, PF_Err_NONE);
    EXPECT_FALSE(flat.has_value());
    EXPECT_EQ(countCalls(host->log().calls(), "PF Handle Suite/host_dispose_handle"), before);
    expectCleanShutdown(*host);
}

} // namespace
} // namespace vorlane::sim::test
