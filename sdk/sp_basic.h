/* The basic suite: the host hands out every other suite by name and version through it. */
#pragma once

#include "pf_basic.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef A_long SPErr;

typedef struct SPBasicSuite {
    /* Fills *suite with the function table of that name and version; nonzero when refused. */
    SPErr (*AcquireSuite)(const char* name, A_long version, const void** suite);
    /* Gives back a suite acquired under the same name and version. */
    SPErr (*ReleaseSuite)(const char* name, A_long version);
    /* Nonzero when the two names are equal. */
    A_Boolean (*IsEqual)(const char* token1, const char* token2);
    SPErr (*AllocateBlock)(size_t size, void** block);
    SPErr (*FreeBlock)(void* block);
    SPErr (*ReallocateBlock)(void* block, size_t newSize, void** newblock);
    SPErr (*Undefined)(void);
} SPBasicSuite;

#ifdef __cplusplus
}
#endif
