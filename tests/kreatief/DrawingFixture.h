#pragma once

#include "support/ModuleFixture.h"
#include "support/TempFolder.h"

#include "platform/BitmapData.h"
#include "platform/DrawingCanvas.h"
#include "platform/Files.h"
#include "platform/Stage.h"

#include <filesystem>
#include <memory>
#include <string>

namespace kreatief::test {

// The real drawing module, loaded by path the way the host loads an activity, into a fake host on
// a harness stage (manual clock at 40 frames a second, recording sound back end) with a documents
// folder of its own.
class DrawingModuleTest : public vk::test::ModuleTest {
protected:
    void TearDown() override
    {
        ModuleTest::TearDown();
        platform::setDocumentsDirectoryPath("");
    }

    void start(const std::string& lang = "a")
    {
        startHarness();
        platform::setDocumentsDirectoryPath(documents.str());
        auto folder = installModule(modules.path(), "kreatief", VK_ACTIVITY_MODULE);
        loadModule(
            folder / "kreatief.so", std::make_shared<vk::test::FakeHost>(VK_CONTENT_STAGE, lang, documents.path()));
        advance(kStep * 4); // a poll of the toolbar
    }

    std::shared_ptr<platform::DrawingCanvas> canvas() { return find<platform::DrawingCanvas>("drawingcanvas"); }
    std::shared_ptr<platform::DisplayObject> button(const std::string& name) { return find(name, toolbar().get()); }
    std::shared_ptr<platform::DisplayObjectContainer> toolbar()
    {
        return find<platform::DisplayObjectContainer>("toolbar");
    }
    std::shared_ptr<platform::DisplayObjectContainer> panel(const std::string& name)
    {
        return find<platform::DisplayObjectContainer>(name);
    }
    // Whether a button's cover says it is disabled.
    bool disabled(const std::string& name)
    {
        auto cover = find("disabled", find<platform::DisplayObjectContainer>(name).get());
        return cover && cover->visible();
    }
    bool marked(const std::string& name)
    {
        auto mark = find("selected", find<platform::DisplayObjectContainer>(name).get());
        return mark && mark->visible();
    }
    void press(const std::string& name)
    {
        tap(button(name));
        advance(kStep);
    }
    // The effects and narration started since `since`.
    bool playedSince(double since, const std::string& file)
    {
        auto files = playedFiles(since);
        return std::find(files.begin(), files.end(), file) != files.end();
    }
    std::vector<std::string> librarySoundsSince(double since)
    {
        std::vector<std::string> out;
        for (const auto& f : playedFiles(since))
            if (f.find(".mp3") == std::string::npos)
                out.push_back(f);
        return out;
    }
    std::uint32_t drawingPixel(int x, int y) { return canvas()->drawing()->getPixel32(x, y) & 0xFFFFFF; }

    // Waits for a slide to settle.
    void settleSlides() { advance(800); }

    vk::test::TempFolder documents { "vk-kreatief-docs" };
    vk::test::TempFolder modules { "vk-kreatief-modules" };
};

} // namespace kreatief::test
