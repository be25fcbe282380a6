#pragma once

#include "support/FakeHost.h"
#include "support/TempFolder.h"

#include "platform/Files.h"
#include "platform/Harness.h"
#include "platform/Module.h"
#include "platform/MovieClip.h"
#include "platform/Runtime.h"
#include "platform/Sound.h"
#include "platform/SoundBackendRecorder.h"
#include "platform/Stage.h"
#include "platform/TextField.h"
#include "vk/StudentDatabase.h"
#include "vk/dropdowncomboBox.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace names::test {

// The real module file of a learner-name screen under a fake host, on a harness stage with a
// documents folder and a content folder of its own.
class NameScreenFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(temp.path().empty());
        folder = temp.path();
        documents = folder / "documents";
        content = folder / "content";
        std::filesystem::create_directories(documents);
        std::filesystem::create_directories(content);
        platform::setDocumentsDirectoryPath(documents.string());
        platform::setApplicationDirectoryPath(VK_TEST_APP_DIR);
        platform::SoundMixer::backend();
        if (auto* r = platform::SoundMixer::recorder())
            r->setPlayMissingFiles(true);
    }

    void TearDown() override
    {
        platform::setDocumentsDirectoryPath("");
        platform::setApplicationDirectoryPath("");
    }

    vk::StudentDatabase store() const { return { "vum_students.dat", "vum_profile.dat", 12, documents }; }
    void seed(std::initializer_list<const char*> names)
    {
        auto s = store();
        for (const char* n : names)
            s.add_student(n);
    }

    // Loads the screen of `lang` and runs its first frame, where it sets itself up.
    void open(const std::string& lang = "a", const std::string& moduleFile = {})
    {
        if (host)
            h.stage().removeChild(host);
        host = h.stage().addChild(std::make_shared<vk::test::FakeHost>(content.string(), "a", documents));
        host->studentID = vk::StudentDatabase::kNoStudent;
        loader = host->addChild(std::make_shared<platform::ModuleLoader>());
        // Right after a frame, so that the screen is made before the next one and sets itself up
        // in it: the set-up then happens at a known time.
        h.frames(1);
        loader->load(moduleFile.empty() ? std::string(VK_TEST_APP_DIR) + "/modules/Naam_" + lang + ".so" : moduleFile);
        h.advance(0);
        ASSERT_TRUE(loader->content()) << "the module loads";
        screen = loader->content();
        ASSERT_FALSE(list());
        h.frames(1);
        ASSERT_TRUE(list()) << "the screen set itself up in its first frame";
        openedAt = h.runtime().now();
    }

    std::shared_ptr<vk::dropdowncomboBox> list() const
    {
        return screen ? screen->child<vk::dropdowncomboBox>("namelist") : nullptr;
    }
    std::shared_ptr<platform::DisplayObject> part(std::string_view name) const { return screen->getChildByName(name); }

    platform::Point centreOf(const platform::DisplayObject& o) const
    {
        platform::Rect r = o.getBounds(&platform::Runtime::instance().stage());
        return { r.x + r.width / 2, r.y + r.height / 2 };
    }
    void tap(const platform::DisplayObject& o)
    {
        auto p = centreOf(o);
        h.tap(p.x, p.y);
    }
    void tap(std::string_view name) { tap(*part(name)); }

    // Types into the name box, behind what it holds.
    void type(std::string_view text)
    {
        auto box = list()->child<platform::Sprite>("box")->child<platform::TextField>("txt");
        auto p = box->localToGlobal({ box->width() - 8, box->height() / 2 });
        h.tap(p.x, p.y);
        h.typeText(text);
    }
    // Opens the name list and taps the entry at `index`.
    void pick(int index)
    {
        tap(*list()->child<platform::Sprite>("box")->getChildByName("but"));
        auto row = list()->list()->getChildByName(std::to_string(index));
        auto p = row->localToGlobal({ 60, 18 });
        h.tap(p.x, p.y);
    }

    double blackAlpha() const { return part("blackscreen")->alpha(); }
    std::vector<std::string> playedFiles() const
    {
        std::vector<std::string> files;
        if (auto* r = platform::SoundMixer::recorder())
            for (const auto& rec : r->records(platform::SoundRecord::Kind::Play))
                files.push_back(rec.file);
        return files;
    }

    platform::Harness h;
    vk::test::TempFolder temp { "vum-names" };
    std::filesystem::path folder;
    std::filesystem::path documents;
    std::filesystem::path content;
    std::shared_ptr<vk::test::FakeHost> host;
    std::shared_ptr<platform::ModuleLoader> loader;
    std::shared_ptr<platform::ModuleClip> screen;
    double openedAt = 0;
};

}
