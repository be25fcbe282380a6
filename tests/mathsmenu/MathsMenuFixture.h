#pragma once

#include "support/ModuleFixture.h"
#include "support/TempFolder.h"

#include "platform/Files.h"
#include "platform/IkManager.h"
#include "platform/Runtime.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace wiskunde::test {

// The host as the maths menu uses it, noting which modules it was asked for and loaded.
class MenuHost : public vk::test::FakeHost {
public:
    using FakeHost::FakeHost;

    struct Load {
        std::string path;
        int fps;
        bool fromBytes;
        friend bool operator==(const Load&, const Load&) = default;
    };
    std::vector<std::string> asked;
    std::vector<Load> loads;

    std::string modulespath(const std::string& name) override
    {
        asked.push_back(name);
        return "/content/modules/" + name;
    }
    // The content is installed: modules come from their bytes.
    bool moduleloadfrombytearray() const override { return true; }
    void loadswf(const std::string& path, int fps, bool frombytes) override
    {
        loads.push_back({ path, fps, frombytes });
    }
};

inline std::filesystem::path keyTagModule(int n)
{
    return std::filesystem::path(VK_KEYSWING_DIR) / ("Keyswing" + std::to_string(n) + ".so");
}

// The maths menu loaded into a MenuHost at 60 frames a second, with a content folder of its own
// that holds the three key tags unless a test lays out something else first.
class MathsMenuTest : public vk::test::ModuleTest {
protected:
    static constexpr double kFrame = 1000.0 / 60;
    static constexpr double kOpened = 700; // the opening fade is over by then

    void TearDown() override
    {
        ModuleTest::TearDown();
        platform::setApplicationDirectoryPath("");
    }

    std::filesystem::path tagFolder() const { return content.path() / "modules" / "wiskunde"; }

    // Copies the built key tags into the content folder, leaving out or replacing those that
    // `lay` takes care of (it returns true for the tags it has laid out itself).
    void layOutTags(const std::function<bool(int)>& lay = {})
    {
        std::filesystem::create_directories(tagFolder());
        for (int n = 1; n <= 3; ++n)
            if (!lay || !lay(n))
                std::filesystem::copy_file(keyTagModule(n), tagFolder() / keyTagModule(n).filename(),
                    std::filesystem::copy_options::overwrite_existing);
    }

    void start(const std::string& lang = "e", bool tagsLaidOut = false)
    {
        startHarness();
        platform::Runtime::instance().setFrameRate(60);
        if (!tagsLaidOut)
            layOutTags();
        auto folder = installModule(content.path(), "wiskunde", VK_ACTIVITY_MODULE);
        menuHost = std::make_shared<MenuHost>(content.str(), lang);
        loadModule(folder / "wiskunde.so", menuHost);
    }

    void opened() { advance(kOpened); }

    std::shared_ptr<platform::DisplayObject> hitArea(int n) { return find("mousetrack" + std::to_string(n)); }
    std::shared_ptr<platform::DisplayObject> curtain() { return find("darkpanel"); }
    bool curtainShown() { return curtain() && curtain()->visible(); }

    // Moves the pointer onto the middle of an object, as a finger sliding over it would.
    void moveOver(const std::shared_ptr<platform::DisplayObject>& o, double dx = 0)
    {
        ASSERT_TRUE(o);
        auto b = o->getBounds(nullptr);
        harness->pointerMove(b.x + b.width / 2 + dx, b.y + b.height / 2);
    }

    // How many objects below the module's main clip bear `name`.
    int countNamed(const std::string& name, const platform::DisplayObjectContainer* from = nullptr)
    {
        if (!from)
            from = &root();
        int n = 0;
        for (const auto& c : from->children()) {
            n += c->name() == name;
            if (auto* sub = c->asContainer())
                n += countNamed(name, sub);
        }
        return n;
    }

    // Taps a point of an object's bounds, given as fractions of its width and height.
    void tapAt(const std::shared_ptr<platform::DisplayObject>& o, double fx, double fy)
    {
        ASSERT_TRUE(o);
        auto b = o->getBounds(nullptr);
        harness->tap(b.x + b.width * fx, b.y + b.height * fy);
    }

    // Every play of the recorder, with the whole path.
    std::vector<std::string> playedPaths()
    {
        std::vector<std::string> out;
        for (const auto& r : rec->records(platform::SoundRecord::Kind::Play))
            out.push_back(r.file);
        return out;
    }

    vk::test::TempFolder content { "vk-wiskunde" };
    std::shared_ptr<MenuHost> menuHost;
};

} // namespace wiskunde::test
