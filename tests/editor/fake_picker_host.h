// A host that offers only "PF AE App Suite" version 6, whose colour picker answers from a queue
// and records every call.
#pragma once

#include "pf_effect.h"
#include "pf_suites.h"

#include <deque>
#include <string>
#include <vector>

namespace vorlane::test {

class FakePickerHost {
public:
    struct PickerCall {
        std::string title;
        PF_PixelFloat start;
        PF_Boolean useWorkingSpaceTransform;
    };

    // Only one at a time: the suite's functions find it through a static pointer.
    FakePickerHost();
    ~FakePickerHost();
    FakePickerHost(const FakePickerHost&) = delete;
    FakePickerHost& operator=(const FakePickerHost&) = delete;

    PF_InData* inData() { return &in; }

    // The next picker call returns this result and, with 0, this colour.
    void answer(PF_Err result, PF_PixelFloat colour);
    void refuseAppSuite() { appSuiteRefused = true; }

    const std::vector<PickerCall>& pickerCalls() const { return calls; }
    int suitesHeld() const { return held; }

private:
    static SPErr acquireSuite(const char* name, A_long version, const void** suite);
    static SPErr releaseSuite(const char* name, A_long version);
    static A_Boolean isEqual(const char* a, const char* b);
    static PF_Err colorPicker(const A_char* title, const PF_PixelFloat* start, PF_Boolean useWorkingSpace,
                              PF_PixelFloat* result);

    static FakePickerHost* current;

    struct Answer {
        PF_Err result;
        PF_PixelFloat colour;
    };
    SPBasicSuite basic{};
    PFAppSuite6 app{};
    PF_InData in{};
    std::deque<Answer> answers;
    std::vector<PickerCall> calls;
    bool appSuiteRefused = false;
    int held = 0;
};

} // namespace vorlane::test
