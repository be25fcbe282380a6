#pragma once

#include "activities/geheue/MemoryRules.h"

#include "support/ModuleFixture.h"
#include "support/TempFolder.h"

#include "platform/DisplayObjectContainer.h"
#include "platform/Shape.h"
#include "platform/TextField.h"
#include "vk/ActivityModule.h"
#include "vk/navigateBar.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace geheue::test {

using vk::test::FakeHost;

// The real memory module, loaded by path the way the host loads an activity, into a fake host on
// a harness stage with a manual clock at 40 frames a second and the recording sound back end.
// The test reads the game from its display tree: the characters "c0" to "c4" in the screen
// panel, each wearing a picture named after its symbol ("maleface7"), and the head options in
// the option panel, named by their picture ids.
class MemoryModuleTest : public vk::test::ModuleTest {
protected:
    void start(const std::string& lang = "a")
    {
        startHarness();
        auto folder = installModule(dir.path(), "geheue", VK_ACTIVITY_MODULE);
        loadModule(folder / "geheue.so", std::make_shared<FakeHost>(VK_CONTENT_STAGE, lang, documents.path()));
    }

    // A fresh harness and a fresh load of the module, for tests that go through several games.
    void restart(const std::string& lang = "a")
    {
        platform::LoaderThreads::waitIdle();
        loader.reset();
        host.reset();
        harness.reset();
        start(lang);
    }

    vk::ActivityModule& activity() { return dynamic_cast<vk::ActivityModule&>(root()); }
    std::shared_ptr<platform::Sprite> screen() { return find<platform::Sprite>("screen"); }
    std::shared_ptr<platform::Sprite> optionpanel() { return find<platform::Sprite>("optionpanel"); }
    std::shared_ptr<platform::DisplayObject> banner() { return find("roundpanel"); }
    std::string bannerText()
    {
        return std::dynamic_pointer_cast<platform::TextField>(find("txt", banner()->asContainer()))->text();
    }

    std::vector<std::shared_ptr<platform::Sprite>> characters()
    {
        std::vector<std::shared_ptr<platform::Sprite>> out;
        for (int slot = 0; slot < 5; ++slot)
            if (auto c
                = std::dynamic_pointer_cast<platform::Sprite>(screen()->getChildByName("c" + std::to_string(slot))))
                out.push_back(c);
        return out;
    }
    std::shared_ptr<platform::Sprite> character(int slot) { return characters().at(std::size_t(slot)); }
    // The holder inside a character: its body first, then the head it wears.
    const platform::DisplayObjectContainer& holder(int slot) { return *character(slot)->getChildAt(0)->asContainer(); }
    std::string bodyOf(int slot) { return holder(slot).getChildAt(0)->name(); }
    std::string headOf(int slot) { return holder(slot).getChildAt(holder(slot).numChildren() - 1)->name(); }
    std::shared_ptr<platform::DisplayObject> wornHead(int slot)
    {
        return holder(slot).getChildAt(holder(slot).numChildren() - 1);
    }
    // The picture id a library name stands for: "maleface7" 7, "femalebody3" 22.
    static int idOf(const std::string& name)
    {
        auto digits = name.find_first_of("0123456789");
        if (digits == std::string::npos)
            return 0;
        int n = std::stoi(name.substr(digits));
        return name.rfind("female", 0) == 0 ? n + kPerSet : n;
    }
    std::vector<int> ownHeads()
    {
        std::vector<int> ids;
        for (std::size_t slot = 0; slot < characters().size(); ++slot)
            ids.push_back(idOf(headOf(int(slot))));
        return ids;
    }
    std::shared_ptr<platform::DisplayObject> option(int id) { return find(std::to_string(id), optionpanel().get()); }
    std::vector<std::string> signs()
    {
        std::vector<std::string> out;
        for (const auto& c : screen()->children())
            if (c->name() == "correctsign" || c->name() == "wrongsign")
                out.push_back(c->name());
        return out;
    }

    void chooseLevel(int level)
    {
        tap(find("startbut"));
        advance(kStep);
        tap(activity().nav_bar->levelOption(level));
        advance(kStep);
    }
    // Until the heads are hidden and the child may choose.
    bool untilPlay(double limit = 30000)
    {
        return advanceUntil([&] { return activity().gameenabled; }, limit);
    }
    // Until the characters of round `round` are shown with their own heads; their ids.
    std::vector<int> untilShown(int round, double limit = 30000)
    {
        bool shown = advanceUntil(
            [&] {
                auto cs = characters();
                return activity().roundcount == round && !cs.empty() && cs[0]->visible() && cs[0]->alpha() >= 1
                    && headOf(0) != "shadowmaleface";
            },
            limit);
        EXPECT_TRUE(shown);
        return shown ? ownHeads() : std::vector<int> {};
    }
    void giveHead(int slot, int id)
    {
        tap(character(slot));
        advance(kStep);
        ASSERT_TRUE(optionpanel()->visible()) << "the option panel opens for c" << slot;
        tap(option(id));
        advance(kStep);
    }
    void tapOk() { tapNamed("okbut"); }
    // Plays the round now open: each character gets `heads[slot]`, then OK.
    void answer(const std::vector<int>& heads)
    {
        for (std::size_t slot = 0; slot < heads.size(); ++slot)
            giveHead(int(slot), heads[slot]);
        tapOk();
        advance(kStep);
    }
    // Moves the clock on to `t`, if it is not there yet.
    void advanceTo(double t)
    {
        if (t > now())
            advance(t - now());
    }
    // Until `done` holds; the time it came.
    double when(const std::function<bool()>& done, double limit = 60000)
    {
        EXPECT_TRUE(advanceUntil(done, limit));
        return now();
    }
    int playCount(const std::string& file, double since = -1)
    {
        auto files = playedFiles(since);
        return int(std::count(files.begin(), files.end(), file));
    }
    // The time the file last started at or after `since`; -1 when it did not.
    double playedAt(const std::string& file, double since = 0)
    {
        double at = -1;
        for (const auto& r : rec->records(platform::SoundRecord::Kind::Play))
            if (r.timeMs >= since && std::filesystem::path(r.file).filename() == file)
                at = r.timeMs;
        return at;
    }

    vk::test::TempFolder dir;
    vk::test::TempFolder documents;
};

} // namespace geheue::test
