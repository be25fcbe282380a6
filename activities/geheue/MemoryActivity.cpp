/*
 * Runs the memory game: a screen slides down, characters are shown for a limited time, their heads
 * turn into silhouettes, and the learner picks a head for each body. Control passes from step to
 * step through timers and tween callbacks, from nextround down to grading and back to nextround
 * when the screen has gone up. The characters, holders, heads, answers and choices are parallel
 * lists indexed by slot, so they are built and cleared together. Input handlers obey gameenabled,
 * which is true from the appearance of the silhouettes until grading. stopEverything breaks the
 * chain of callbacks when a level starts or the activity closes.
 */
#include "activities/geheue/MemoryActivity.h"

#include "activities/geheue/CharacterLibrary.h"
#include "activities/geheue/CharacterLooks.h"
#include "activities/geheue/MemoryArt.h"
#include "activities/geheue/OptionPanel.h"
#include "activities/geheue/RoundBanner.h"
#include "activities/geheue/ScreenPanel.h"
#include "platform/Event.h"
#include "platform/SimpleButton.h"
#include "platform/SvgImage.h"
#include "platform/TextField.h"
#include "platform/Timer.h"
#include "platform/Tween.h"
#include "vk/ArtKit.h"
#include "vk/FrameLibrary.h"
#include "vk/Motions.h"
#include "vk/Palette.h"
#include "vk/ResultPanelMobile.h"
#include "vk/StudentDatabase.h"
#include "vk/navigateBar.h"

#include <algorithm>
#include <random>

namespace geheue {

using namespace platform;

namespace {

const char* const kRayNames[3] = { "ray_left", "ray_mid", "ray_right" };

}

void MemoryActivity::registerLibrary(Library& library)
{
    vk::registerFrameLibrary(library);
    registerCharacterLibrary(library);
}

// Runs as an argument to the base constructor, before this class's members exist, so it must not
// read any of them. Paired texts and sounds hold Afrikaans first and English second.
vk::ActivityParams MemoryActivity::parameters()
{
    vk::ActivityParams p;
    p.quality = StageQuality::Medium;
    p.timelimitEasy = levelSettings(1).timelimit;
    p.timelimitMedium = levelSettings(2).timelimit;
    p.timelimitHard = levelSettings(3).timelimit;
    p.sectionA = vk::StudentDatabase::vum_geheue;
    p.sectionOther = vk::StudentDatabase::vum_geheue;
    p.place = "GAME";
    p.houseTitle = { "Huis van Geheue", "House of Memory" };
    p.bannerTitle = { "Geheue", "Memory" };
    p.description = {
        std::string("Memoriseer die karaktertjies wat vir 'n kort periode op die skerm vertoon word. In hierdie "
                    "oefening moet die leerder die korrekte kop ")
            + " op elke lyf plaas deur op die karakter te kliek en dan die kop te kies vanuit 'n lys opsies. Die "
              "moeilikheidsgraad word bepaal deur die aantal karakters. In die maklike vlak word 3 karakters, in die "
              "matige vlak"
            + " 4 karakters en in die moeilike vlak word 5 karakters vertoon.",
        std::string("Memorise the characters that will be displayed on the screen for a short period of time. In this "
                    "exercise the learner must assign the correct head to the character's body by clicking on the "
                    "character")
            + " and selecting the head from a list of options. The level of difficulty is determined by the number of "
              "characters. In the easy level, 3 characters are shown, in the medium level 4 characters and"
            + " in the hard level, 5 characters are shown on the screen.",
    };
    p.welcome = { "5_Welkom.mp3", "5_Welcome.mp3" };
    p.moduleFolder = "geheue";
    return p;
}

MemoryActivity::MemoryActivity()
    : ActivityModule(parameters())
    , m_motions(lifetime())
{
    // The lambda holds the engine by shared pointer, so copies of m_random continue one sequence
    // instead of each repeating the same numbers. Results lie from 0 up to, but not including, 1.
    auto engine = std::make_shared<std::mt19937>(std::random_device {}());
    m_random = [engine] { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine); };
}

MemoryActivity::~MemoryActivity() = default;

// Children are added from back to front: backdrop, screen, light beams, pelmet, OK button.
// Changing the order changes what covers what.
void MemoryActivity::setupActivity()
{
    correctcount = totalscore = roundcount = flashcount = 0;
    nChars = 5;
    selectedchar.clear();
    gameenabled = false;

    // The delay of 0 is a placeholder: onDoneFadeRoundpanel sets the real viewing time before
    // every start.
    viewtimer = timer(0, &MemoryActivity::onViewTimer);
    endroundtimer = timer(kAllRightEndMs, &MemoryActivity::onUpScreenTimer);
    showcorrecttimer = timer(kCorrectionMs, &MemoryActivity::onShowCorrectTimer);
    flashcorrecttimer = timer(kBlinkMs, &MemoryActivity::onFlashCorrectTimer);

    m_bg = addChild(std::make_shared<SvgImage>(art::theatre()));
    m_bg->setName("bg");
    m_screen = addChild(std::make_shared<ScreenPanel>());
    m_screen->setY(ScreenPanel::kUpY);

    for (int i = 0; i < 3; ++i) {
        auto ray = std::make_shared<Sprite>();
        ray->setName(kRayNames[i]);
        auto light = ray->addChild(std::make_shared<SvgImage>(art::beam()));
        // Moves the beam left by half its width, so that the ray's own x is the beam's centre line
        // and can be set straight from the lamp position.
        light->setX(-art::kBeamWidth / 2);
        ray->setPosition(art::kLampX[i], art::kLightTop);
        // The beams lie above the screen, so they must ignore the mouse for taps to reach the
        // characters and options beneath them.
        ray->setMouseEnabled(false);
        ray->setMouseChildren(false);
        ray->setVisible(false);
        m_rays[std::size_t(i)] = addChild(ray);
    }

    m_pelmet = addChild(std::make_shared<Sprite>());
    m_pelmet->setName("pelmet");
    m_pelmet->addChild(std::make_shared<SvgImage>(art::pelmet()));
    m_pelmet->setMouseEnabled(false);
    m_pelmet->setMouseChildren(false);

    m_okbut = addChild(vk::art::makeTextButton("OK", 190, 92, vk::palette::kGreen, 46));
    m_okbut->setName("okbut");
    m_okbut->setPosition(512, 604);
    m_okbut->setVisible(false);
    m_okbut->on(MouseEvent::CLICK, this, &MemoryActivity::onOkBut);
}

void MemoryActivity::showInfo(
    const std::string& infotext, const std::string& houseTitle, const std::string& bannerTitle)
{
    m_screen->setTitle(houseTitle);
    m_screen->setRules(infotext);
    m_screen->roundpanel()->setTitle(bannerTitle);
    m_screen->showTitleAndRules(true);
    // The tween is kept in infoTween so that stopEverything can halt the slide when a level is
    // chosen before it has finished.
    infoTween = m_motions.tween(
        m_screen, "y", easing::Regular::easeOut, ScreenPanel::kUpY, ScreenPanel::kDownY, kSlideSeconds);
    playsoundfx("sweeproll.mp3");
    for (auto& ray : m_rays) {
        ray->setAlpha(1);
        ray->setVisible(true);
    }
}

void MemoryActivity::startLevel()
{
    // Comes first so that no timer or callback of an earlier run can fire into the new level.
    stopEverything();
    const LevelSettings level = levelSettings(levelofdifficulty);
    nChars = level.nChars;
    totalscore = level.totalscore;
    showtime = level.showtime;
    // The rules' slide has been stopped where it stands; a screen that is down goes up first,
    // one that has not come down yet (a level chosen within the first second) starts at once.
    if (m_screen->y() > 20)
        pullupscreen();
    else
        nextround();
}

void MemoryActivity::nextround()
{
    if (closing())
        return;
    // Counts before testing, so the first round is number 1 and the call after round kRounds shows
    // the result instead of building characters.
    roundcount++;
    if (roundcount > kRounds) {
        showresult();
        return;
    }
    createcharacters(nChars);
    showRoundpanel();
}

void MemoryActivity::showRoundpanel()
{
    // A round begun before the rules went up does not show them behind its characters.
    m_screen->showTitleAndRules(false);
    auto banner = m_screen->roundpanel();
    banner->setText(roundText(lang, roundcount));
    banner->setAlpha(1);
    banner->setVisible(true);
    pulldownscreen();
}

// Always starts from the raised position, so it expects the screen to be up. The round goes on in
// onDoneScreenDown, once the slide has ended.
void MemoryActivity::pulldownscreen()
{
    m_motions.whenDone(
        m_motions.tween(m_screen, "y", easing::Regular::easeOut, ScreenPanel::kUpY, ScreenPanel::kDownY, kSlideSeconds),
        [this] { onDoneScreenDown(); });
    playsoundfx("sweeproll.mp3");
}

// Starts from wherever the screen stands now, since startLevel may have stopped it halfway; a
// fixed start would make it jump.
void MemoryActivity::pullupscreen()
{
    m_motions.whenDone(
        m_motions.tween(m_screen, "y", easing::Regular::easeOut, m_screen->y(), ScreenPanel::kUpY, kSlideSeconds),
        [this] { onDoneScreenUp(); });
    playsoundfx("sweepup.mp3");
}

// The round banner fades out together with the beams, and the characters wait for the banner's
// fade to end before they appear.
void MemoryActivity::onDoneScreenDown()
{
    auto banner = m_screen->roundpanel();
    m_motions.whenDone(m_motions.tween(banner, "alpha", easing::Regular::easeOut, 1, 0, kFadeSeconds),
        [this] { onDoneFadeRoundpanel(); });
    for (auto& ray : m_rays)
        m_motions.tween(ray, "alpha", easing::None::easeNone, ray->alpha(), 0, kFadeSeconds);
}

void MemoryActivity::onDoneFadeRoundpanel()
{
    fadeinCharacters(true);
    // The clock starts along with the fade-in, so the fade is part of the viewing time and not
    // added to it.
    viewtimer->setDelay(viewTime(levelofdifficulty, roundcount));
    viewtimer->start();
}

// Used twice in a round: with narration when the real heads appear, and without it when the
// silhouettes do, since onFadeOutDone chooses its own spoken line.
void MemoryActivity::fadeinCharacters(bool narration)
{
    for (auto& c : m_characters) {
        c->setVisible(true);
        m_motions.tween(c, "alpha", easing::None::easeNone, 0.1, 1, kFadeSeconds);
    }
    for (auto& ray : m_rays) {
        ray->setVisible(true);
        m_motions.tween(ray, "alpha", easing::None::easeNone, 0.1, 1, kFadeSeconds);
    }
    if (narration) {
        if (roundcount == 1)
            say("5_Kyk nou mooi.mp3", "5_Look carefully.mp3");
        else
            say("5_Konsentreer.mp3", "5_Concentrate carefully.mp3");
    }
}

void MemoryActivity::onViewTimer(TimerEvent&)
{
    // Timers go on ticking until stopped, which the blinking relies on, so a handler meant to run
    // once per start stops its timer first.
    viewtimer->stop();
    fadeoutCharacters(1);
}

// Phase 1 ends the viewing time and phase 2 ends the round; onFadeOutDone reads the stored phase
// to choose what follows.
void MemoryActivity::fadeoutCharacters(int phase)
{
    fadePhase = phase;
    for (auto& c : m_characters)
        m_motions.tween(c, "alpha", easing::None::easeNone, phase == 1 ? 1 : c->alpha(), 0, kFadeSeconds);
    for (auto& ray : m_rays) {
        auto t = m_motions.tween(ray, "alpha", easing::None::easeNone, ray->alpha(), 0, kFadeSeconds);
        // All the fades last equally long, so one beam carries the callback. Attaching it to each
        // beam would run the next step three times.
        if (ray == m_rays[2])
            m_motions.whenDone(t, [this] { onFadeOutDone(); });
    }
}

void MemoryActivity::onFadeOutDone()
{
    if (closing())
        return;
    if (fadePhase == 2) {
        pullupscreen();
        return;
    }
    // The characters are fully faded out here, so the change from real heads to silhouettes is not
    // seen. This is also where they begin to accept the mouse.
    for (int slot = 0; slot < int(m_characters.size()); ++slot) {
        wear(slot, Library::create(kSilhouette));
        auto& c = m_characters[std::size_t(slot)];
        c->setMouseEnabled(true);
        c->setButtonMode(true);
    }
    fadeinCharacters(false);
    // Clearing m_graded lets doneselect run once more; it stays set from the grading of one round
    // until this point in the next.
    m_graded = false;
    gameenabled = true;
    if (nav_bar)
        nav_bar->startGame();
    if (roundcount == 1)
        say("5_Plaas nou.mp3", "5_Match the correct face.mp3");
}

void MemoryActivity::onDoneScreenUp()
{
    m_screen->showTitleAndRules(false);
    nextround();
}

void MemoryActivity::createcharacters(int count)
{
    // The old round goes first because the building below appends to the lists. Stand points and
    // the chosen pairs must then exist before buildcharacter reads them by slot.
    destroycharacters();
    posxy = standPoints(count);
    selectbodyandfaces(count);
    scramblefaceoptions();
    for (int slot = 0; slot < count; ++slot)
        buildcharacter(slot, charbuild[std::size_t(slot)].body, charbuild[std::size_t(slot)].head);

    auto panel = m_screen->optionpanel();
    panel->layout(count);
    const auto centres = optionCentres(count);
    for (std::size_t i = 0; i < faceoptions.size() && i < centres.size(); ++i) {
        auto holder = std::make_shared<Sprite>();
        // The picture id travels in the name: onFaceOption_Click turns it back into a number to
        // learn which head was chosen.
        holder->setName(std::to_string(faceoptions[i]));
        auto head = holder->addChild(Library::create(faceName(faceoptions[i])));
        head->setScale(kOptionScale);
        const Rect b = head->getBounds(holder.get());
        // Brings the top left corner of the drawn head to the holder's origin, so the holder can
        // be centred by half its size. Bounds starting at x -60 with width 120 move the head 60 to
        // the right, and the holder then sits 60 left of the plate's centre.
        head->setPosition(head->x() - b.x, head->y() - b.y);
        holder->setPosition(centres[i].x - b.width / 2, centres[i].y - b.height / 2);
        // The whole plate behind the head takes the tap, not only the drawn head.
        auto pad = holder->addChildAt(std::make_shared<Shape>(), 0);
        pad->graphics().beginFill(0xFFFFFF, 0);
        pad->graphics().drawCircle(b.width / 2, b.height / 2, panel->plateRadius());
        pad->graphics().endFill();
        holder->setMouseChildren(false);
        holder->setButtonMode(true);
        holder->on(MouseEvent::MOUSE_MOVE, this, &MemoryActivity::onFaceOption_MouseMove);
        holder->on(MouseEvent::CLICK, this, &MemoryActivity::onFaceOption_Click);
        m_options.push_back(panel->addChild(holder));
    }
}

void MemoryActivity::selectbodyandfaces(int count)
{
    // The qualified name reaches the free function, which this member of the same name would
    // otherwise hide. The answers are copied in slot order, and only faceoptions is shuffled
    // later, so correctface keeps matching the bodies.
    charbuild = geheue::selectbodyandfaces(levelofdifficulty, roundcount, count, m_random);
    correctface.clear();
    faceoptions.clear();
    for (const auto& c : charbuild) {
        correctface.push_back(c.head);
        faceoptions.push_back(c.head);
    }
    // Zero means no head chosen yet; picture ids start at 1, so it cannot be mistaken for a
    // choice.
    userface.assign(charbuild.size(), 0);
}

void MemoryActivity::scramblefaceoptions() { geheue::scramblefaceoptions(faceoptions, m_random); }

// The body is added before the head, so the head is painted over it. The holder absorbs the offset
// of the artwork, leaving the container's origin at the top left of the figure, while the
// container carries scale, position and mouse handling.
void MemoryActivity::buildcharacter(int slot, int bodyId, int headId)
{
    auto container = std::make_shared<Sprite>();
    auto holder = container->addChild(std::make_shared<Sprite>());
    if (m_heads.size() <= std::size_t(slot))
        m_heads.resize(std::size_t(slot) + 1);
    holder->addChild(selectbody(slot, bodyId));
    holder->addChild(selectface(slot, headId, m_heads));
    const Rect joint = holder->getBounds(holder.get());
    holder->setPosition(-joint.x, -joint.y);

    container->setScale(kCharacterScale);
    const Point stand = posxy[std::size_t(slot)];
    // The scale is set before the size is read, so the figure stands centred with its feet on the
    // point. At width 200 and height 400, a stand point of (300, 500) gives a position of (200,
    // 100).
    container->setPosition(stand.x - container->width() / 2, stand.y - container->height());
    // slotOf finds the character again by this name, and selectedchar stores it, so names must
    // differ between slots.
    container->setName("c" + std::to_string(slot));
    container->setVisible(false);
    container->setMouseEnabled(false);
    container->setMouseChildren(false);
    container->on(MouseEvent::MOUSE_OVER, this, &MemoryActivity::onCharacter_MouseOver);
    container->on(MouseEvent::CLICK, this, &MemoryActivity::onCharacter_Click);
    m_characters.push_back(m_screen->addChild(container));
    m_holders.push_back(holder);
}

std::shared_ptr<DisplayObject> MemoryActivity::selectbody(int, int pictureId)
{
    return Library::create(bodyName(pictureId));
}

// Records the head in the list when slot is 0 or more. Callers that go on to wear() pass -1:
// recording the new head early would make wear() take it for the one already worn and leave the
// old head in place.
std::shared_ptr<DisplayObject> MemoryActivity::selectface(
    int slot, int pictureId, std::vector<std::shared_ptr<DisplayObject>>& list)
{
    auto head = Library::create(faceName(pictureId));
    if (slot >= 0) {
        if (list.size() <= std::size_t(slot))
            list.resize(std::size_t(slot) + 1);
        list[std::size_t(slot)] = head;
    }
    return head;
}

// Exchanges the head on a body and keeps m_heads pointing at what is shown. An unknown slot or a
// null head leaves the character as it is.
void MemoryActivity::wear(int slot, const std::shared_ptr<DisplayObject>& head)
{
    if (slot < 0 || std::size_t(slot) >= m_holders.size() || !head)
        return;
    auto& holder = m_holders[std::size_t(slot)];
    auto& worn = m_heads[std::size_t(slot)];
    if (worn && worn->parent() == holder.get())
        holder->removeChild(worn.get());
    // Heads share one origin at the neck, and the holder already carries the offset found when the
    // character was built, so zero puts any head on the joint.
    head->setPosition(0, 0);
    worn = holder->addChild(head);
}

// Detaches the sprites from their parents before dropping the pointers, since the display list
// would otherwise go on showing them. All the slot lists empty together so that no index outlives
// its character.
void MemoryActivity::destroycharacters()
{
    for (auto& c : m_characters)
        if (c->parent())
            c->parent()->removeChild(c.get());
    for (auto& o : m_options)
        if (o->parent())
            o->parent()->removeChild(o.get());
    for (auto& s : m_signs)
        if (s->parent())
            s->parent()->removeChild(s.get());
    m_characters.clear();
    m_holders.clear();
    m_heads.clear();
    m_options.clear();
    m_signs.clear();
    m_wrong.clear();
    charbuild.clear();
    correctface.clear();
    userface.clear();
    faceoptions.clear();
    posxy.clear();
}

int MemoryActivity::slotOf(const std::string& name) const
{
    for (std::size_t i = 0; i < m_characters.size(); ++i)
        if (m_characters[i]->name() == name)
            return int(i);
    // Also the answer for an empty selectedchar, so callers test for a negative slot before
    // indexing.
    return -1;
}

void MemoryActivity::onCharacter_MouseOver(MouseEvent& event)
{
    auto* target = dynamic_cast<DisplayObject*>(event.currentTarget());
    if (!target)
        return;
    auto panel = m_screen->optionpanel();
    if (gameenabled) {
        resetcharacterglow(target->name());
        target->setFilters({ glowfilter });
        // The option panel belongs to the selected character: moving onto another one closes it,
        // while moving back over the same one leaves it open.
        if (target->name() != selectedchar)
            panel->setVisible(false);
    } else {
        resetcharacterglow("");
        if (!selectedchar.empty())
            panel->setVisible(false);
    }
}

void MemoryActivity::onCharacter_Click(MouseEvent& event)
{
    auto* target = dynamic_cast<DisplayObject*>(event.currentTarget());
    if (!gameenabled || !target)
        return;
    const int slot = slotOf(target->name());
    if (slot < 0)
        return;
    selectedchar = target->name();
    // An empty name matches no option, so this clears the glow from all of them before the panel
    // opens for a new character.
    resetfaceoptionglow("");
    placeOptionPanel(slot);
    playsoundfx("select.mp3");
}

void MemoryActivity::placeOptionPanel(int slot)
{
    auto panel = m_screen->optionpanel();
    // Makes the panel the last child of the screen, so it is painted over the neighbouring
    // characters it may overlap.
    m_screen->setChildIndex(panel.get(), m_screen->numChildren() - 1);
    // The character is measured in screen coordinates because the panel is placed there; the panel
    // is measured in its own, since just its width and height are used.
    const Rect b = m_characters[std::size_t(slot)]->getBounds(m_screen.get());
    const Rect p = panel->getBounds(panel.get());
    const Point place = optionPanelPlace(b, p.width, p.height, ScreenPanel::kWidth, ScreenPanel::kHeight);
    panel->setPosition(place.x, place.y);
    panel->setVisible(true);
}

void MemoryActivity::onFaceOption_MouseMove(MouseEvent& event)
{
    auto* target = dynamic_cast<DisplayObject*>(event.currentTarget());
    if (!target)
        return;
    if (!gameenabled) {
        m_screen->optionpanel()->setVisible(false);
        return;
    }
    resetfaceoptionglow(target->name());
    // Move events come in a stream, so the filter is set when absent and not again at every step
    // of the pointer.
    if (target->filters().empty())
        target->setFilters({ glowfilter });
}

void MemoryActivity::onFaceOption_Click(MouseEvent& event)
{
    auto* target = dynamic_cast<DisplayObject*>(event.currentTarget());
    auto panel = m_screen->optionpanel();
    if (!gameenabled || !target) {
        panel->setVisible(false);
        return;
    }
    const int slot = slotOf(selectedchar);
    const int id = std::atoi(target->name().c_str());
    panel->setVisible(false);
    // A name that is not a number becomes 0 through atoi and is refused here, which also keeps 0
    // free to mean an empty choice.
    if (slot < 0 || id < 1 || id > kPictureCount)
        return;
    playsoundfx("blip.mp3");
    wear(slot, selectface(-1, id, m_heads));
    userface[std::size_t(slot)] = id;
    // The button appears once no slot holds 0: choices of 4, 0, 7 keep it hidden, and filling the
    // middle one shows it. A choice can be replaced but not taken back, so it then stays until
    // grading.
    if (std::none_of(userface.begin(), userface.end(), [](int f) { return f == 0; }))
        m_okbut->setVisible(true);
}

void MemoryActivity::resetcharacterglow(const std::string& keep)
{
    for (auto& c : m_characters)
        if (c->name() != keep && !c->filters().empty())
            c->setFilters({});
}

void MemoryActivity::resetfaceoptionglow(const std::string& keep)
{
    for (auto& o : m_options)
        if (o->name() != keep && !o->filters().empty())
            o->setFilters({});
}

void MemoryActivity::onOkBut(MouseEvent&)
{
    if (!gameenabled)
        return;
    playsoundfx("ok.mp3");
    doneselect();
}

// Running out of time grades whatever has been chosen so far, by the same path as the OK button.
void MemoryActivity::gradeTimeout(int) { doneselect(); }

void MemoryActivity::doneselect()
{
    // Both the button and the time limit can lead here, so the flag makes sure a round is counted
    // once.
    if (m_graded || closing() || m_characters.empty())
        return;
    m_graded = true;
    if (nav_bar)
        nav_bar->stopTimer();
    m_wrong.assign(m_characters.size(), false);
    bool anyWrong = false;
    for (std::size_t slot = 0; slot < m_characters.size(); ++slot) {
        // A slot still at 0 after a timeout matches no picture id and counts as wrong.
        const bool right = userface[slot] == correctface[slot];
        if (right)
            correctcount++;
        m_wrong[slot] = !right;
        anyWrong = anyWrong || !right;
        // The result is stored before the sign is made, so a missing sign costs only the picture
        // and not the score.
        auto sign = Library::create(right ? kCorrectSign : kWrongSign);
        if (!sign)
            continue;
        sign->setPosition(posxy[slot].x, posxy[slot].y - 50);
        sign->setMouseEnabled(false);
        m_signs.push_back(m_screen->addChild(sign));
        m_motions.tween(sign, "scaleX", easing::Bounce::easeOut, 0.1, 1, 1);
        m_motions.tween(sign, "scaleY", easing::Bounce::easeOut, 0.1, 1, 1);
    }
    m_okbut->setVisible(false);
    m_screen->optionpanel()->setVisible(false);
    resetcharacterglow("");
    gameenabled = false;
    if (!anyWrong) {
        playcorrect();
        // The end-of-round timer serves two paths with different waits, so its delay is set before
        // each start. With a mistake the path is longer: correct heads first, then blinking, then
        // this timer.
        endroundtimer->setDelay(kAllRightEndMs);
        endroundtimer->start();
    } else {
        playwrong();
        showcorrecttimer->start();
    }
}

void MemoryActivity::onShowCorrectTimer(TimerEvent&)
{
    showcorrecttimer->stop();
    // Every slot gets its correct head, including those answered rightly, where nothing visibly
    // changes; m_wrong still remembers which ones should blink.
    for (int slot = 0; slot < int(m_characters.size()); ++slot)
        wear(slot, selectface(-1, correctface[std::size_t(slot)], m_heads));
    flashcount = 0;
    flashcorrecttimer->start();
}

void MemoryActivity::onFlashCorrectTimer(TimerEvent&)
{
    flashcount++;
    for (std::size_t slot = 0; slot < m_heads.size() && slot < m_wrong.size(); ++slot) {
        if (!m_wrong[slot] || !m_heads[slot])
            continue;
        auto& head = m_heads[slot];
        // Each tick switches a wrongly answered head between hidden and shown, and the last tick
        // forces it visible. If kBlinkTicks were 4, the alpha would run 0, 1, 0, 1; an odd count
        // would otherwise end on a hidden head without that last case.
        head->setAlpha(flashcount < kBlinkTicks ? (head->alpha() > 0.9 ? 0 : 1) : 1);
    }
    if (flashcount >= kBlinkTicks) {
        flashcorrecttimer->stop();
        endroundtimer->setDelay(kAfterBlinkMs);
        endroundtimer->start();
    }
}

void MemoryActivity::onUpScreenTimer(TimerEvent&)
{
    endroundtimer->stop();
    for (auto& s : m_signs)
        if (s->parent())
            s->parent()->removeChild(s.get());
    // The signs go before the fade because fadeoutCharacters does not touch them, and they would
    // stay behind at full strength.
    m_signs.clear();
    fadeoutCharacters(2);
}

void MemoryActivity::removeFrameHandler()
{
    // Once the activity closes nothing of the game moves on: no timer, tween or clock of it acts
    // after the close, so none can reach the module after the host has let it go.
    stopEverything();
    gameenabled = false;
    if (nav_bar)
        nav_bar->stopTimer();
    // A result panel still speaking would go on to ask whether to play again: it goes at once.
    if (respanel) {
        if (respanel->parent())
            respanel->parent()->removeChild(respanel.get());
        respanel->destroyassets();
        respanel.reset();
    }
}

void MemoryActivity::stopEverything()
{
    // The null checks allow a call before setupActivity has made the timers. Stopping a timer
    // leaves its handler attached, so it can be started again for the next level.
    for (auto* t : { &viewtimer, &endroundtimer, &showcorrecttimer, &flashcorrecttimer })
        if (*t)
            (*t)->stop();
    m_motions.stopAll();
    if (infoTween)
        infoTween->stop();
}

void MemoryActivity::say(const char* afrikaans, const char* english)
{
    // Any language other than "a" gets the English recording.
    playmp3(lang == "a" ? afrikaans : english, false);
}

// Returns the timer without starting it. The handler is bound to this object, so a running timer
// must be stopped before the activity goes away.
std::shared_ptr<Timer> MemoryActivity::timer(double delay, void (MemoryActivity::*handler)(TimerEvent&))
{
    auto t = std::make_shared<Timer>(delay);
    t->on(TimerEvent::TIMER, this, handler);
    return t;
}

} // namespace geheue

VK_MODULE(geheue::MemoryActivity)
