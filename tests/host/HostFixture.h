#pragma once

#include "FakeInstaller.h"
#include "host/MainHost.h"
#include "platform/Event.h"
#include "platform/Files.h"
#include "platform/Harness.h"
#include "platform/Keys.h"
#include "platform/Runtime.h"
#include "platform/Sound.h"
#include "platform/SoundBackendRecorder.h"
#include "platform/Stage.h"
#include "platform/StoragePermission.h"
#include "support/TempFolder.h"
#include "vk/StatusUpdateEvt.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>

namespace hosttest {

namespace fs = std::filesystem;

inline const std::string kBuiltApp = VK_TEST_HOST_APP_DIR;
inline constexpr const char* kZip = "testcontent.zip";
inline constexpr const char* kContentId = "test_1";

// The content-info file as the build packs it, naming the stand-in modules.
inline std::string defaultContentInfo()
{
    return std::string("zipfile=") + kZip + "\r\nsize=4\r\ncontentid=" + kContentId
        + "\r\ndownloadbaseurl=https://127.0.0.1/vum/\r\nintromovie=modules/intro_afr.so\r\n\r\n";
}

inline void writeFile(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// One host on a harness stage with a manual clock, a fresh application folder (the built stand-in
// modules, a content-info file, a packaged archive) and an empty documents folder. The storage
// permission is granted unless a test says otherwise, and sound goes to the recording back end.
class HostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        temp = std::make_unique<vk::test::TempFolder>("vk-host");
        root = temp->path();
        appDir = root / "app";
        docsDir = root / "docs";
        fs::create_directories(appDir / "data_afr");
        fs::create_directories(docsDir);
        fs::create_symlink(fs::path(kBuiltApp) / "splash_afr.so", appDir / "splash_afr.so");
        fs::create_symlink(fs::path(kBuiltApp) / "modules", appDir / "modules");
        fs::create_symlink(fs::path(kBuiltApp) / "assets_swfs", appDir / "assets_swfs");
        writeFile(appDir / "data_afr" / kZip, "PK..");
        writeFile(appDir / "contentinfo_afr.cif", defaultContentInfo());
        platform::setApplicationDirectoryPath(appDir.string());
        platform::setDocumentsDirectoryPath(docsDir.string());

        harness = std::make_unique<platform::Harness>();
        platform::StoragePermission::setScript({ platform::PermissionStatus::Granted, {} });
        platform::SoundMixer::backend();
        recorder = platform::SoundMixer::recorder();
        ASSERT_NE(recorder, nullptr);
        recorder->setPlayMissingFiles(true);
        recorder->setDefaultDuration(platform::SoundBackendRecorder::kNeverEnds);
    }

    void TearDown() override
    {
        host.reset();
        harness.reset();
        platform::setApplicationDirectoryPath("");
        platform::setDocumentsDirectoryPath("");
        temp.reset();
    }

    platform::Runtime& runtime() { return harness->runtime(); }
    platform::Stage& stage() { return harness->stage(); }
    void advance(double ms) { harness->advance(ms); }
    platform::NativeApplication& app() { return platform::NativeApplication::instance(); }

    // Work done on worker threads (file reads, copies) reports through the loop; this lets it
    // arrive without moving the clock.
    bool waitFor(const std::function<bool()>& done, double seconds = 5)
    {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until)
                return false;
            runtime().runDue();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    void makeHost()
    {
        host = std::make_shared<host::MainHost>();
        stage().addChild(host);
    }

    // Start-up to the moment the host asks the splash's content-info file.
    void startToSplash()
    {
        makeHost();
        harness->frames(1);
        ASSERT_NE(host->splashMovie(), nullptr) << "the permission is granted, so the splash shows";
        settle(); // the splash starts its 3.5 s
    }

    // From start to the intro shown in ring slot 0, its first frame run.
    void startToIntro()
    {
        startToSplash();
        advance(3500);
        ASSERT_TRUE(waitFor([&] { return host->currentModule() != nullptr; })) << "the intro reaches the ring";
        settle();
        ASSERT_EQ(shownName(), "intro");
    }

    // Lets modules asked for finish loading and run their first frame.
    void settle() { advance(1000.0 / runtime().frameRate() + 1); }

    // From start to the learner-name screen, as the intro's language choice opens it.
    void startToNameScreen()
    {
        startToIntro();
        call("selectLanguage a");
        settle();
        ASSERT_EQ(shownName(), "Naam_a");
    }

    // The main clip of the module in the current ring slot.
    std::shared_ptr<platform::ModuleClip> shown() const
    {
        auto current = host->currentModule();
        return current && current->ldr ? current->ldr->content() : nullptr;
    }
    std::string shownName() const
    {
        auto clip = shown();
        return clip ? clip->name() : std::string("(nothing)");
    }

    // The current module calls the host interface.
    void call(const std::string& text)
    {
        auto clip = shown();
        ASSERT_NE(clip, nullptr) << "no module to call " << text;
        clip->dispatchEvent(platform::TextEvent("hostcall", text, false, false));
    }

    int modulesInRing() const
    {
        int n = 0;
        for (const auto& slot : host->ring().slots())
            n += slot != nullptr;
        return n;
    }

    void backKey() { harness->key(platform::Keyboard::BACK); }
    void menuKey() { harness->key(platform::Keyboard::MENU); }

    void useInstaller(bool autoAvailable)
    {
        host->setInstallerFactory([this, autoAvailable](const host::InstallerRequest& r) {
            auto fake = std::make_shared<FakeInstaller>(r, autoAvailable);
            installers.push_back(fake);
            return fake;
        });
    }

    double menuVolume() const
    {
        return host->music().menuChannel() ? host->music().menuChannel()->soundTransform().volume : -1;
    }
    double introVolume() const
    {
        return host->music().introChannel() ? host->music().introChannel()->soundTransform().volume : -1;
    }

    std::unique_ptr<vk::test::TempFolder> temp;
    fs::path root, appDir, docsDir;
    std::unique_ptr<platform::Harness> harness;
    platform::SoundBackendRecorder* recorder = nullptr;
    std::shared_ptr<host::MainHost> host;
    std::vector<std::weak_ptr<FakeInstaller>> installers;
};

} // namespace hosttest
