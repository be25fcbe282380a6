#pragma once

#include "FrameTestSupport.h"

#include "platform/Harness.h"
#include "platform/LoaderThreads.h"
#include "platform/Module.h"
#include "platform/Runtime.h"
#include "platform/Stage.h"
#include "platform/TextField.h"

#include <filesystem>
#include <fstream>
#include <memory>

namespace frametest {

// The test activity loaded by path, the way the host loads an activity, into a fake host on a
// harness stage: a fresh runtime on a manual clock, the recording sound back end, a content
// folder of its own and the module file copied beside its data file.
class ActivityTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        platform::LoaderThreads::waitIdle();
        loader.reset();
        host.reset();
        harness.reset();
    }

    // Loads the activity for `lang`; without `data` no data file is written for that language.
    void start(const std::string& lang, const std::optional<std::string>& data = std::string("rounds=3\n"))
    {
        harness = std::make_unique<platform::Harness>();
        registerTestFonts();
        platform::Runtime::instance().setFrameRate(40);
        rec = &recorder();
        auto folder = dir.path / "modules" / "frametest";
        std::filesystem::create_directories(folder);
        std::filesystem::create_directories(dir.path / "content");
        auto module = folder / "frametest.so";
        if (!std::filesystem::exists(module))
            std::filesystem::copy_file(VK_FRAME_TEST_MODULE, module);
        if (data)
            std::ofstream(folder / ("frametest_" + lang + ".txt")) << *data;

        host = std::make_shared<FakeHost>((dir.path / "content").string(), lang);
        harness->stage().addChild(host);
        loader = std::make_shared<platform::ModuleLoader>();
        host->addChild(loader);
        loader->load(module.string());
        settle();
        ASSERT_TRUE(loader->content()) << "the test activity loads";
        advance(50); // the first frame runs the set-up
        settle(); // the data file
    }

    void settle()
    {
        platform::LoaderThreads::waitIdle();
        harness->advance(0);
        platform::LoaderThreads::waitIdle();
        harness->advance(0);
    }
    void advance(double ms) { harness->advance(ms); }

    platform::DisplayObjectContainer& activity() { return *loader->content(); }

    // The first object of that name below `from` (the activity by default).
    std::shared_ptr<platform::DisplayObject> find(
        const std::string& name, const platform::DisplayObjectContainer* from = nullptr)
    {
        if (!from)
            from = &activity();
        for (const auto& c : from->children()) {
            if (c->name() == name)
                return c;
            if (auto* sub = c->asContainer())
                if (auto hit = find(name, sub))
                    return hit;
        }
        return nullptr;
    }
    template <class T> std::shared_ptr<T> find(const std::string& name)
    {
        return std::dynamic_pointer_cast<T>(find(name));
    }

    // Taps the middle of what an object draws, as the child would.
    void tap(const std::shared_ptr<platform::DisplayObject>& o)
    {
        ASSERT_TRUE(o);
        auto b = o->getBounds(nullptr);
        harness->tap(b.x + b.width / 2, b.y + b.height / 2);
    }
    void tapNamed(const std::string& name) { tap(find(name)); }

    // The value of one key in the activity's status text.
    int status(const std::string& key)
    {
        auto t = find<platform::TextField>("status");
        if (!t)
            return -1;
        auto at = t->text().find(key + "=");
        return at == std::string::npos ? -1 : std::atoi(t->text().c_str() + at + key.size() + 1);
    }

    void key(std::uint32_t code) { harness->key(code); }

    TempDir dir;
    std::unique_ptr<platform::Harness> harness;
    platform::SoundBackendRecorder* rec = nullptr;
    std::shared_ptr<FakeHost> host;
    std::shared_ptr<platform::ModuleLoader> loader;
};

} // namespace frametest
