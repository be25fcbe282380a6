#pragma once

#include "support/RuntimeFixture.h"

#include "platform/LoaderThreads.h"

// A fresh runtime for tests of work done on the loader threads: settle() lets that work finish
// and the loop run what it posted, and no thread's work outlives the test.
class LoaderTest : public RuntimeTest {
protected:
    void TearDown() override
    {
        platform::LoaderThreads::waitIdle();
        RuntimeTest::TearDown();
    }
    void settle()
    {
        platform::LoaderThreads::waitIdle();
        advance(0);
    }
};
