#pragma once

#include "support/FakeHost.h"

#include "platform/Event.h"
#include "platform/Harness.h"
#include "platform/Module.h"
#include "platform/Runtime.h"
#include "platform/Sound.h"
#include "platform/SoundBackendRecorder.h"
#include "platform/Stage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

// A screen module loaded from its file into a harness stage under a fake host, with time on a
// manual clock and sounds on the recording back end.
class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness = std::make_unique<platform::Harness>();
        harness->stage().setFrameRate(24);
        recorder = platform::SoundMixer::recorder();
        ASSERT_NE(recorder, nullptr);
    }

    void TearDown() override
    {
        loader.reset();
        host.reset();
        harness.reset();
    }

    // Loads a module file of the application folder under a new host and runs its set-up (its
    // first frame). The module's main clip, or null when it did not load.
    std::shared_ptr<platform::ModuleClip> load(const std::string& file, std::string contentFolder = "/nonexistent")
    {
        if (host)
            harness->stage().removeChild(host);
        host = std::make_shared<vk::test::FakeHost>(std::move(contentFolder), "e");
        host->studentID = vk::StudentDatabase::kNoStudent;
        harness->stage().addChild(host);
        loader = std::make_shared<platform::ModuleLoader>();
        host->addChild(loader);
        bool failed = false;
        loader->addEventListener(platform::ErrorEvent::IO_ERROR, [&failed](platform::Event&) { failed = true; });
        // Whatever is due now (the very first frame) runs before the module is there.
        harness->advance(0);
        loader->load(std::string(VK_TEST_APP_DIR) + "/" + file);
        // The file is read on a worker thread; the manual clock stands still meanwhile, so the
        // set-up runs in the first frame after the load whatever the machine's speed.
        for (int i = 0; i < 5000 && loader->isLoading(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            harness->advance(0);
        }
        loader->removeEventListeners(platform::ErrorEvent::IO_ERROR);
        EXPECT_FALSE(failed) << file << " did not load";
        if (!loader->content())
            return nullptr;
        // Frame 1's script, the set-up, runs in the next display frame.
        harness->frames(1);
        return loader->content();
    }

    platform::Runtime& runtime() { return harness->runtime(); }
    platform::Stage& stage() { return harness->stage(); }
    double frameMs() const { return 1000.0 / 24; }

    bool screenshot(const std::string& name)
    {
        return harness->screenshot(std::string(VK_TEST_SCREENSHOT_DIR) + "/" + name + ".png");
    }

    std::unique_ptr<platform::Harness> harness;
    platform::SoundBackendRecorder* recorder = nullptr;
    std::shared_ptr<vk::test::FakeHost> host;
    std::shared_ptr<platform::ModuleLoader> loader;
};
