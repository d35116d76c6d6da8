/*
 * Implements the fake host's suite functions as static callbacks that reach the live instance
 * through current, which the constructor sets and the destructor clears. acquireSuite hands out
 * only the app suite at kPFAppSuiteVersion and counts acquisitions in held, which releaseSuite
 * decrements. colorPicker records each call, then answers from the front of the queue.
 */
#include "fake_picker_host.h"

#include <cstring>

namespace vorlane::test {

FakePickerHost* FakePickerHost::current = nullptr;

FakePickerHost::FakePickerHost()
{
    basic.AcquireSuite = &acquireSuite;
    basic.ReleaseSuite = &releaseSuite;
    basic.IsEqual = &isEqual;
    app.PF_AppColorPickerDialog = &colorPicker;
    in.pica_basicP = &basic;
    current = this;
}

FakePickerHost::~FakePickerHost()
{
    current = nullptr;
}

void FakePickerHost::answer(PF_Err result, PF_PixelFloat colour)
{
    answers.push_back(Answer{result, colour});
}

SPErr FakePickerHost::acquireSuite(const char* name, A_long version, const void** suite)
{
    // Any other name or version, or a refusal, returns 1 and leaves held unchanged.
    if (current->appSuiteRefused || std::strcmp(name, kPFAppSuite) != 0 || version != kPFAppSuiteVersion)
        return 1;
    *suite = &current->app;
    ++current->held;
    return 0;
}

SPErr FakePickerHost::releaseSuite(const char*, A_long)
{
    --current->held;
    return 0;
}

A_Boolean FakePickerHost::isEqual(const char* a, const char* b)
{
    return std::strcmp(a, b) == 0;
}

PF_Err FakePickerHost::colorPicker(const A_char* title, const PF_PixelFloat* start, PF_Boolean useWorkingSpace,
                                   PF_PixelFloat* result)
{
    // The call is recorded even when the queue is empty and 1 is returned.
    current->calls.push_back(PickerCall{title, *start, useWorkingSpace});
    if (current->answers.empty())
        return 1;
    const Answer answer = current->answers.front();
    current->answers.pop_front();
    // The colour is written to result only for PF_Err_NONE.
    if (answer.result == PF_Err_NONE)
        *result = answer.colour;
    return answer.result;
}

} // namespace vorlane::test
