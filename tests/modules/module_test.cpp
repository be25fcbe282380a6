#include "platform/ByteArray.h"
#include "platform/Event.h"
#include "platform/Files.h"
#include "platform/Library.h"
#include "platform/Module.h"
#include "support/RuntimeFixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

using namespace platform;

namespace {

const std::string kProbe = std::string(VK_TEST_MODULE_DIR) + "/probe.so";
const std::string kWrongVersion = std::string(VK_TEST_MODULE_DIR) + "/wrongversion.so";

std::vector<std::uint8_t> fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

// The probe's bytes with a tag appended. The dynamic loader ignores bytes after the ELF data but
// the cache does not, so every call gives a copy of the probe that this process has not mapped
// yet, whatever the other tests loaded before.
std::vector<std::uint8_t> freshProbe()
{
    static int salt = 0;
    auto bytes = fileBytes(kProbe);
    std::string tag = "salt " + std::to_string(++salt);
    bytes.insert(bytes.end(), tag.begin(), tag.end());
    return bytes;
}

struct Outcome {
    int completes = 0;
    std::vector<std::string> errors;
};

class ModuleLoaderTest : public RuntimeTest {
protected:
    // Lets the loop run the load under way and says how it ended.
    Outcome settle(ModuleLoader& loader)
    {
        auto outcome = std::make_shared<Outcome>();
        auto done = loader.addEventListener(Event::COMPLETE, [outcome](Event&) { outcome->completes++; });
        auto failed = loader.addEventListener(ErrorEvent::IO_ERROR,
            [outcome](Event& e) { outcome->errors.push_back(static_cast<ErrorEvent&>(e).text()); });
        advance(1);
        loader.removeEventListener(Event::COMPLETE, done);
        loader.removeEventListener(ErrorEvent::IO_ERROR, failed);
        return *outcome;
    }

    std::shared_ptr<ModuleClip> loadFresh(ModuleLoader& loader, const std::vector<std::uint8_t>& bytes)
    {
        loader.loadBytes(bytes);
        auto outcome = settle(loader);
        EXPECT_EQ(outcome.completes, 1);
        return loader.content();
    }
};

TEST_F(ModuleLoaderTest, LoadsByPathLaterAndShowsTheMainClip)
{
    auto loader = std::make_shared<ModuleLoader>();
    stage().addChild(loader);
    loader->load(kProbe);
    EXPECT_TRUE(loader->isLoading());
    EXPECT_EQ(loader->numChildren(), 0) << "the load completes on a later turn of the loop";

    auto outcome = settle(*loader);
    ASSERT_EQ(outcome.completes, 1);
    EXPECT_TRUE(outcome.errors.empty());
    EXPECT_FALSE(loader->isLoading());
    ASSERT_EQ(loader->numChildren(), 1);
    EXPECT_EQ(loader->getChildAt(0), loader->content());
    EXPECT_EQ(loader->url(), kProbe);
    EXPECT_TRUE(loader->content()->onStage());
    EXPECT_TRUE(loader->content()->name().starts_with("probe"));
}

TEST_F(ModuleLoaderTest, TakesLocalAddressesAndBytesInEveryForm)
{
    setApplicationDirectoryPath(VK_TEST_MODULE_DIR);
    for (const std::string& url : std::vector<std::string> { "probe.so", "app:/probe.so", "file://" + kProbe }) {
        SCOPED_TRACE(url);
        ModuleLoader loader;
        loader.load(url);
        EXPECT_EQ(settle(loader).completes, 1);
        EXPECT_EQ(loader.url(), url);
    }
    setApplicationDirectoryPath("");

    ModuleLoader loader;
    loader.loadBytes(ByteArray(fileBytes(kProbe)));
    EXPECT_EQ(settle(loader).completes, 1);
    EXPECT_TRUE(loader.url().empty());
}

TEST_F(ModuleLoaderTest, ModuleSharesTheClassesAndStaticsOfLibvk)
{
    ModuleLoader loader;
    auto content = loadFresh(loader, freshProbe());
    ASSERT_TRUE(content);

    // The main clip, of a class the host cannot name, is a MovieClip of libvk to the host.
    std::shared_ptr<DisplayObject> shown = loader.getChildAt(0);
    EXPECT_NE(dynamic_cast<MovieClip*>(shown.get()), nullptr);
    EXPECT_NE(dynamic_cast<Sprite*>(shown.get()), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<InteractiveObject>(shown), nullptr);
    // The module made its badge by name from its own library, and the badge is a Sprite too.
    EXPECT_NE(content->child<Sprite>("badge"), nullptr);

    // An event of libvk made by the host reaches the module's typed handler.
    content->dispatchEvent(MouseEvent(MouseEvent::CLICK, false, 42, 7));
    EXPECT_TRUE(content->name().ends_with(" clicked at 42"));

    // An event class of libvk thrown by the module is caught by its type in the host.
    try {
        loader.library()->make("thrower");
        ADD_FAILURE() << "the module's factory should have thrown";
    } catch (const Event& e) {
        auto* error = dynamic_cast<const ErrorEvent*>(&e);
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->text(), "thrown by the probe");
    }

    // libvk's statics are the host's: the module's delayed call ran on the host's runtime, and
    // what it put into the global library is there for the host.
    EXPECT_DOUBLE_EQ(content->alpha(), 0.5);
    EXPECT_TRUE(Library::global().has("fromProbe"));
    // Its first frame's script runs in the host's frames.
    runtime->advanceFrames(1);
    EXPECT_NE(content->getChildByName("ready"), nullptr);
}

TEST_F(ModuleLoaderTest, ModuleLibraryLooksInItsOwnEntriesFirst)
{
    Library::global().addButton("YesButton", [] {
        auto button = std::make_shared<Sprite>();
        button->setName("hostYes");
        return button;
    });
    Library::global().addClip("hostOnly", [] { return std::make_shared<Sprite>(); });
    ModuleLoader loader;
    loadFresh(loader, freshProbe());
    ASSERT_TRUE(loader.library());
    Library& own = *loader.library();

    EXPECT_EQ(own.make("YesButton")->name(), "probeYes");
    EXPECT_EQ(Library::global().make("YesButton")->name(), "hostYes");
    EXPECT_NE(own.make("hostOnly"), nullptr);
    EXPECT_FALSE(Library::global().has("probeBadge")) << "a module's own symbols stay its own";
    ASSERT_TRUE(own.sound("click"));
    EXPECT_EQ(own.sound("click")->path, "soundfx/mp3/click.mp3");
    Library::global().remove("YesButton");
    Library::global().remove("hostOnly");
}

TEST_F(ModuleLoaderTest, SameBytesMapOneCopyWhicheverWayTheyCome)
{
    auto bytes = freshProbe();
    std::size_t before = ModuleLoader::mappedModuleCount();
    ModuleLoader first, second;
    auto a = loadFresh(first, bytes);
    auto b = loadFresh(second, bytes);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(ModuleLoader::mappedModuleCount(), before + 1);
    // The module's own static counts on in the one copy.
    EXPECT_EQ(a->name(), "probe1");
    EXPECT_EQ(b->name(), "probe2");

    // The file by path and its bytes read into memory are one module too.
    ModuleLoader byPath, byBytes;
    byPath.load(kProbe);
    ASSERT_EQ(settle(byPath).completes, 1);
    std::size_t afterPath = ModuleLoader::mappedModuleCount();
    byBytes.loadBytes(fileBytes(kProbe));
    ASSERT_EQ(settle(byBytes).completes, 1);
    EXPECT_EQ(ModuleLoader::mappedModuleCount(), afterPath);

    // Other bytes are another copy, with statics of its own.
    ModuleLoader other;
    EXPECT_EQ(loadFresh(other, freshProbe())->name(), "probe1");
}

TEST_F(ModuleLoaderTest, AFileThatChangedOnDiskLoadsWhatItHoldsNow)
{
    auto path = std::filesystem::path(testing::TempDir()) / ("changing_" + std::to_string(getpid()) + ".so");
    // Replaced through a new file and a rename, as files are: rewriting a mapped file in place
    // would pull the code from under the module's objects.
    auto write = [&](const std::vector<std::uint8_t>& bytes) {
        auto temporary = path;
        temporary += ".new";
        std::ofstream(temporary, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        std::filesystem::rename(temporary, path);
    };
    write(freshProbe());
    ModuleLoader loader;
    loader.load(path.string());
    ASSERT_EQ(settle(loader).completes, 1);
    EXPECT_EQ(loader.content()->name(), "probe1");

    // The dynamic loader would answer the same name with the old code; the new bytes are a new copy.
    write(freshProbe());
    loader.load(path.string());
    ASSERT_EQ(settle(loader).completes, 1);
    EXPECT_EQ(loader.content()->name(), "probe1");
    std::filesystem::remove(path);
}

TEST_F(ModuleLoaderTest, UnloadDropsTheContentButKeepsTheCode)
{
    auto bytes = freshProbe();
    ModuleLoader loader;
    int unloads = 0;
    loader.addEventListener(ModuleLoader::UNLOAD, [&](Event&) { unloads++; });
    auto old = loadFresh(loader, bytes);
    ASSERT_TRUE(old);
    std::size_t mapped = ModuleLoader::mappedModuleCount();

    loader.unload();
    EXPECT_EQ(unloads, 1);
    EXPECT_EQ(loader.numChildren(), 0);
    EXPECT_EQ(loader.content(), nullptr);
    EXPECT_EQ(loader.library(), nullptr);
    EXPECT_EQ(old->parent(), nullptr);
    // An object of the module that outlives the unload still runs the module's code.
    old->dispatchEvent(MouseEvent(MouseEvent::CLICK, false, 3, 3));
    EXPECT_EQ(old->name(), "probe1 clicked at 3");

    loader.loadBytes(bytes);
    ASSERT_EQ(settle(loader).completes, 1);
    ASSERT_TRUE(loader.content());
    EXPECT_EQ(loader.content()->name(), "probe2") << "the same code, whose static kept its value";
    EXPECT_EQ(ModuleLoader::mappedModuleCount(), mapped);
    EXPECT_NE(loader.content()->child<Sprite>("badge"), nullptr);

    loader.unload();
    loader.unload();
    EXPECT_EQ(unloads, 2) << "a second unload has nothing to drop";
}

TEST_F(ModuleLoaderTest, EachModuleRunsInAScopeOfItsOwnWithinTheModuleItIsShownIn)
{
    auto bytes = freshProbe();
    auto outer = std::make_shared<ModuleLoader>();
    stage().addChild(outer);
    auto main = loadFresh(*outer, bytes);
    ASSERT_TRUE(main && outer->scope());

    // Shown inside the first module: within its scope.
    auto inner = main->addChild(std::make_shared<ModuleLoader>());
    loadFresh(*inner, bytes);
    ASSERT_TRUE(inner->scope());
    EXPECT_TRUE(inner->scope()->within(*outer->scope()));

    // Asked for by the module's code but shown outside it (as the host's ring shows the next
    // screen): a scope of its own. Not shown anywhere yet: within the scope that asked.
    auto beside = stage().addChild(std::make_shared<ModuleLoader>());
    auto loose = std::make_shared<ModuleLoader>();
    {
        ModuleScope::Enter asked(outer->scope());
        beside->loadBytes(bytes);
        loose->loadBytes(bytes);
    }
    ASSERT_EQ(settle(*beside).completes, 1); // the loose one loads on the same turn
    ASSERT_TRUE(loose->content());
    EXPECT_FALSE(beside->scope()->within(*outer->scope()));
    EXPECT_TRUE(loose->scope()->within(*outer->scope()));

    // A second load of the same bytes is a second module, with a scope of its own; an unload
    // keeps the scope for the owner to stop.
    auto first = outer->scope();
    loadFresh(*outer, bytes);
    EXPECT_NE(outer->scope(), first);
    outer->unload();
    EXPECT_TRUE(outer->scope());
}

TEST_F(ModuleLoaderTest, ANewLoadOrUnloadAbandonsTheLoadUnderWay)
{
    ModuleLoader loader;
    loader.load(kProbe);
    loader.unload();
    auto abandoned = settle(loader);
    EXPECT_EQ(abandoned.completes, 0);
    EXPECT_TRUE(abandoned.errors.empty());
    EXPECT_EQ(loader.numChildren(), 0);

    loader.load("/nonexistent/first.so");
    loader.load(kProbe);
    auto replaced = settle(loader);
    EXPECT_EQ(replaced.completes, 1);
    EXPECT_TRUE(replaced.errors.empty());

    auto gone = std::make_shared<ModuleLoader>();
    gone->load(kProbe);
    gone.reset();
    advance(1); // the load of a loader that is gone does nothing
}

TEST_F(ModuleLoaderTest, ModuleOfAnotherApiVersionIsRefused)
{
    std::size_t before = ModuleLoader::mappedModuleCount();
    for (int attempt = 0; attempt < 2; ++attempt) {
        ModuleLoader loader;
        loader.load(kWrongVersion);
        testing::internal::CaptureStderr();
        auto outcome = settle(loader);
        std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(outcome.completes, 0);
        ASSERT_EQ(outcome.errors.size(), 1u);
        EXPECT_NE(outcome.errors[0].find("API version " + std::to_string(kModuleApiVersion + 1000)), std::string::npos)
            << outcome.errors[0];
        EXPECT_NE(log.find("refused"), std::string::npos) << log;
        EXPECT_EQ(loader.numChildren(), 0);
        EXPECT_EQ(loader.content(), nullptr);
    }
    EXPECT_FALSE(Library::global().has("wrongVersionStarted")) << "the refused module's entry must not run";
    EXPECT_LE(ModuleLoader::mappedModuleCount(), before + 1) << "a refused module is mapped once";
}

TEST_F(ModuleLoaderTest, WhatIsNoModuleGivesAnIoError)
{
    std::string garbage = "\x7f"
                          "ELF but not really an object file";
    struct Case {
        const char* what;
        std::string path;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        { "a missing file", "/nonexistent/modules/menu_a.so", {} },
        { "a network address", "https://127.0.0.1/modules/lees.so", {} },
        { "a folder", VK_TEST_MODULE_DIR, {} },
        { "a shared library without an entry point", VK_TEST_LIBVK, {} },
        { "garbage bytes", "", { garbage.begin(), garbage.end() } },
        { "no bytes", "", {} },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        ModuleLoader loader;
        if (!c.path.empty())
            loader.load(c.path);
        else
            loader.loadBytes(c.bytes);
        testing::internal::CaptureStderr();
        auto outcome = settle(loader);
        std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(outcome.completes, 0);
        EXPECT_EQ(outcome.errors.size(), 1u);
        EXPECT_EQ(loader.numChildren(), 0);
        EXPECT_NE(log.find("module: "), std::string::npos) << "one line on stderr says why";
    }
}

} // namespace
