#pragma once

#include "support/FakeHost.h"
#include "support/TestFonts.h"

#include "platform/DisplayObjectContainer.h"
#include "platform/Harness.h"
#include "platform/LoaderThreads.h"
#include "platform/Module.h"
#include "platform/Runtime.h"
#include "platform/Sound.h"
#include "platform/SoundBackendRecorder.h"
#include "platform/Stage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vk::test {

// The recording sound back end of the test's runtime, playing files that are not there as if
// they were, so that narration ends on time without recordings.
inline platform::SoundBackendRecorder& recorder()
{
    platform::SoundMixer::backend();
    auto* r = platform::SoundMixer::recorder();
    EXPECT_NE(r, nullptr) << "tests run on the recording back end";
    static platform::SoundBackendRecorder none;
    if (!r)
        return none;
    r->setPlayMissingFiles(true);
    return *r;
}

// The last component of every file started from `since` on, in order.
inline std::vector<std::string> playedFiles(const platform::SoundBackendRecorder& r, double since = -1)
{
    std::vector<std::string> out;
    for (const auto& rec : r.records(platform::SoundRecord::Kind::Play))
        if (rec.timeMs >= since)
            out.push_back(std::filesystem::path(rec.file).filename().string());
    return out;
}

inline bool played(const platform::SoundBackendRecorder& r, const std::string& file)
{
    auto files = playedFiles(r);
    return std::find(files.begin(), files.end(), file) != files.end();
}

// A module file loaded by path, the way the host loads one, into a fake host on a harness
// stage: a fresh runtime on a manual clock at the activities' 40 frames a second and the
// recording sound back end. A fixture calls startHarness(), lays out its files with
// installModule() and hands the host to loadModule().
class ModuleTest : public ::testing::Test {
protected:
    static constexpr double kStep = 25; // one display frame at 40 per second

    void TearDown() override
    {
        platform::LoaderThreads::waitIdle();
        loader.reset();
        host.reset();
        harness.reset();
    }

    void startHarness()
    {
        harness = std::make_unique<platform::Harness>();
        registerTestFonts();
        platform::Runtime::instance().setFrameRate(40);
        rec = &recorder();
    }

    // Copies the built module `built` to <root>/modules/<name>/<name>.so, unless it is there
    // already, and returns that folder.
    static std::filesystem::path installModule(
        const std::filesystem::path& root, const std::string& name, const std::filesystem::path& built)
    {
        auto folder = root / "modules" / name;
        std::filesystem::create_directories(folder);
        auto module = folder / (name + ".so");
        if (!std::filesystem::exists(module))
            std::filesystem::copy_file(built, module);
        return folder;
    }

    // Puts `fakeHost` on the stage and loads the module at `module` into it, up to the end of
    // the set-up its first frame runs.
    void loadModule(const std::filesystem::path& module, std::shared_ptr<FakeHost> fakeHost)
    {
        host = std::move(fakeHost);
        harness->stage().addChild(host);
        loader = std::make_shared<platform::ModuleLoader>();
        host->addChild(loader);
        loader->load(module.string());
        settle();
        ASSERT_TRUE(loader->content()) << module.filename().string() << " loads";
        advance(50); // the first frame runs the set-up
        settle(); // the data files it reads
    }

    // Lets the loader threads finish and the loop run what they posted, `settleRounds` times.
    void settle()
    {
        for (int i = 0; i < settleRounds; ++i) {
            platform::LoaderThreads::waitIdle();
            harness->advance(0);
        }
    }
    void advance(double ms) { harness->advance(ms); }
    double now() { return platform::Runtime::instance().now(); }

    // Moves time on a frame at a time until `done` holds; false when it still does not after `limit`.
    bool advanceUntil(const std::function<bool()>& done, double limit = 60000)
    {
        for (double waited = 0; waited <= limit; waited += kStep) {
            if (done())
                return true;
            advance(kStep);
            platform::LoaderThreads::waitIdle();
        }
        return done();
    }

    // The module's main clip.
    platform::DisplayObjectContainer& root() { return *loader->content(); }

    // The first object of that name below `from` (the module's main clip by default).
    std::shared_ptr<platform::DisplayObject> find(
        const std::string& name, const platform::DisplayObjectContainer* from = nullptr)
    {
        if (!from)
            from = &root();
        for (const auto& c : from->children()) {
            if (c->name() == name)
                return c;
            if (auto* sub = c->asContainer())
                if (auto hit = find(name, sub))
                    return hit;
        }
        return nullptr;
    }
    template <class T>
    std::shared_ptr<T> find(const std::string& name, const platform::DisplayObjectContainer* from = nullptr)
    {
        return std::dynamic_pointer_cast<T>(find(name, from));
    }

    // Taps the middle of what an object draws, as the child would.
    void tap(const std::shared_ptr<platform::DisplayObject>& o)
    {
        ASSERT_TRUE(o);
        harness->tap(*o);
    }
    void tapNamed(const std::string& name) { tap(find(name)); }

    // The last component of every file played from `since` on, in order.
    std::vector<std::string> playedFiles(double since = -1) { return vk::test::playedFiles(*rec, since); }

    int settleRounds = 2;
    std::unique_ptr<platform::Harness> harness;
    platform::SoundBackendRecorder* rec = nullptr;
    std::shared_ptr<FakeHost> host;
    std::shared_ptr<platform::ModuleLoader> loader;
};

} // namespace vk::test
