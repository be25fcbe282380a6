#pragma once

#include "support/FakeHost.h"
#include "support/ModuleFixture.h"
#include "support/TempFolder.h"

#include "platform/Library.h"
#include "vk/FrameLibrary.h"

namespace frametest {

using vk::test::FakeHost;
using vk::test::played;
using vk::test::playedFiles;
using vk::test::recorder;
using vk::test::registerTestFonts;
using vk::test::StoredResult;

// A folder of its own for one test, gone afterwards.
struct TempDir : vk::test::TempFolder {
    TempDir()
        : TempFolder("vk-frame")
    {
    }
};

// A library with the frame's symbols, as an activity module's own would be.
inline platform::Library& frameLibrary()
{
    static platform::Library library("frame-test");
    static bool registered = false;
    if (!registered) {
        vk::registerFrameLibrary(library);
        registered = true;
    }
    return library;
}

} // namespace frametest
