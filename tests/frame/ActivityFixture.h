#pragma once

#include "FrameTestSupport.h"

#include "platform/TextField.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

namespace frametest {

// The test activity loaded by path, the way the host loads an activity, into a fake host on a
// harness stage: a fresh runtime on a manual clock, the recording sound back end, a content
// folder of its own and the module file copied beside its data file.
class ActivityTest : public vk::test::ModuleTest {
protected:
    // Loads the activity for `lang`; without `data` no data file is written for that language.
    void start(const std::string& lang, const std::optional<std::string>& data = std::string("rounds=3\n"))
    {
        startHarness();
        auto folder = installModule(dir.path(), "frametest", VK_FRAME_TEST_MODULE);
        std::filesystem::create_directories(dir.path() / "content");
        if (data)
            std::ofstream(folder / ("frametest_" + lang + ".txt")) << *data;
        loadModule(folder / "frametest.so", std::make_shared<FakeHost>((dir.path() / "content").string(), lang));
    }

    platform::DisplayObjectContainer& activity() { return root(); }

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
};

} // namespace frametest
