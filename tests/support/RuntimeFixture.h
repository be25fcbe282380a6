#pragma once

#include "platform/Runtime.h"
#include "platform/Stage.h"

#include <gtest/gtest.h>

// A fresh runtime on a manual clock for every test: nothing of one test's stage, timers or
// frames reaches the next.
class RuntimeTest : public ::testing::Test {
protected:
    void SetUp() override { runtime = &platform::Runtime::reset(std::make_unique<platform::ManualClock>()); }
    void TearDown() override { platform::Runtime::reset(std::make_unique<platform::ManualClock>()); }

    platform::Stage& stage() { return runtime->stage(); }
    void advance(double ms) { runtime->advance(ms); }

    platform::Runtime* runtime = nullptr;
};
