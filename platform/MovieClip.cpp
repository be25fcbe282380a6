/*
 * Moves timeline clips from frame to frame, puts the right children on show and runs frame
 * scripts. Clips enter themselves in a registry driven by two runtime hooks: the Timeline step
 * moves playing clips on, the FrameScripts step runs scripts that came due. Playing and goto both
 * pass through enterFrame, which updates the children and marks the script as due. A goto then
 * runs it at once and clears the mark, so the later step does not run it again.
 */
#include "platform/MovieClip.h"

#include "platform/Log.h"
#include "platform/ModuleScope.h"
#include "platform/Runtime.h"

#include <algorithm>
#include <cstdio>

namespace platform {

// Every clip of one runtime, in the order they were made, and the two frame steps that move
// them. It lives as long as its frame hooks, so a runtime that is thrown away forgets its clips;
// clips that outlive it simply stand still.
class ClipRegistry {
public:
    // The hooks own the registry and s_current only watches it. Once a runtime has dropped its
    // hooks, the next clip made gets a new registry, hooked into the runtime of that time.
    static std::shared_ptr<ClipRegistry> current()
    {
        if (auto registry = s_current.lock())
            return registry;
        auto registry = std::make_shared<ClipRegistry>();
        auto& rt = Runtime::instance();
        rt.addFrameHook(FramePhase::Timeline, [registry] { registry->advanceAll(); });
        rt.addFrameHook(FramePhase::FrameScripts, [registry] { registry->runScriptsOfAll(); });
        s_current = registry;
        return registry;
    }

    std::size_t add(MovieClip* clip)
    {
        m_clips.push_back(clip);
        return m_clips.size() - 1;
    }

    // The slot is emptied, not erased: erasing would shift the clips behind it away from their
    // stored m_slot and upset a step that is walking the list by index.
    void remove(std::size_t slot)
    {
        if (slot < m_clips.size() && m_clips[slot]) {
            m_clips[slot] = nullptr;
            m_holes++;
        }
        compact();
    }

private:
    // Clips made during this step are new and wait for the next frame; clips that go are holes.
    void advanceAll()
    {
        m_iterating++;
        std::size_t count = m_clips.size();
        for (std::size_t i = 0; i < count; ++i) {
            MovieClip* clip = m_clips[i];
            if (!clip || !clip->m_playing || clip->m_fresh)
                continue;
            // Listeners called during advance may drop the last other reference to the clip. If it
            // dies when this one goes, m_iterating is still raised, so its slot just becomes a
            // hole.
            auto keep = clip->sharedFromThis();
            clip->advance();
        }
        m_iterating--;
        compact();
    }

    // Clips made by a script of this step run their first script in it too.
    void runScriptsOfAll()
    {
        m_iterating++;
        for (std::size_t i = 0; i < m_clips.size(); ++i) {
            MovieClip* clip = m_clips[i];
            // Most clips have no script due in most frames: those are passed over without a hold
            // on them.
            if (!clip || (!clip->m_fresh && !clip->m_scriptPending))
                continue;
            auto keep = clip->sharedFromThis();
            clip->runFrameScripts();
        }
        m_iterating--;
        compact();
    }

    // Closes the holes once there are at least 16 and they fill at least half the list: of 40
    // slots, 19 holes stay (38 < 40) and 20 are closed. During a step it does nothing, since the
    // loops go by index; the step calls it again at its end.
    void compact()
    {
        if (m_iterating || m_holes < 16 || m_holes * 2 < m_clips.size())
            return;
        std::erase(m_clips, nullptr);
        for (std::size_t i = 0; i < m_clips.size(); ++i)
            m_clips[i]->m_slot = i;
        m_holes = 0;
    }

    static std::weak_ptr<ClipRegistry> s_current;
    std::vector<MovieClip*> m_clips;
    std::size_t m_holes = 0;
    int m_iterating = 0;
};

std::weak_ptr<ClipRegistry> ClipRegistry::s_current;

MovieClip::MovieClip()
{
    auto registry = ClipRegistry::current();
    m_slot = registry->add(this);
    m_registry = registry;
}

// The slot number belongs to the registry that gave it, so the clip asks that one and not
// current(), which may be newer.
MovieClip::~MovieClip()
{
    if (auto registry = m_registry.lock())
        registry->remove(m_slot);
}

void MovieClip::growTo(int frame) { m_totalFrames = std::max(m_totalFrames, frame); }

void MovieClip::setTotalFrames(int frames) { growTo(frames); }

void MovieClip::play() { m_playing = true; }

void MovieClip::stop() { m_playing = false; }

bool MovieClip::isPlaying() const { return m_playing && m_totalFrames > 1; }

void MovieClip::gotoFrame(int frame, bool playAfter)
{
    // Set before the early return, so gotoAndStop on the frame already shown still stops the clip.
    // With 5 frames, nextFrame on frame 5 asks for 6, is clamped to 5 and only stops.
    m_playing = playAfter;
    frame = std::clamp(frame, 1, m_totalFrames);
    if (frame == m_currentFrame)
        return;
    enterFrame(frame);
    runPendingScripts();
}

void MovieClip::gotoAndStop(int frame) { gotoFrame(frame, false); }
void MovieClip::gotoAndPlay(int frame) { gotoFrame(frame, true); }

void MovieClip::gotoAndStop(const std::string& label)
{
    if (int frame = frameOfLabel(label))
        gotoFrame(frame, false);
    else
        platform::logf("movie clip \"%s\": no frame labelled \"%s\"", name().c_str(), label.c_str());
}

void MovieClip::gotoAndPlay(const std::string& label)
{
    if (int frame = frameOfLabel(label))
        gotoFrame(frame, true);
    else
        platform::logf("movie clip \"%s\": no frame labelled \"%s\"", name().c_str(), label.c_str());
}

void MovieClip::nextFrame() { gotoFrame(m_currentFrame + 1, false); }
void MovieClip::prevFrame() { gotoFrame(m_currentFrame - 1, false); }

void MovieClip::addFrameLabel(int frame, std::string label)
{
    if (frame < 1)
        return;
    growTo(frame);
    auto it = std::find_if(m_labels.begin(), m_labels.end(), [&](auto& l) { return l.frame == frame; });
    if (it != m_labels.end())
        it->name = std::move(label);
    else
        m_labels.push_back({ frame, std::move(label) });
}

// Labels are stored in the order they were added, not by frame, so the whole list is searched.
// With labels on 10 and 4, frame 7 gives the one on 4.
std::string MovieClip::currentLabel() const
{
    const Label* best = nullptr;
    for (auto& l : m_labels)
        if (l.frame <= m_currentFrame && (!best || l.frame > best->frame))
            best = &l;
    return best ? best->name : std::string();
}

std::string MovieClip::currentFrameLabel() const
{
    for (auto& l : m_labels)
        if (l.frame == m_currentFrame)
            return l.name;
    return {};
}

// Several frames may share a name; the lowest wins. Frames count from 1, so callers can test 0 as
// false.
int MovieClip::frameOfLabel(const std::string& label) const
{
    const Label* best = nullptr;
    for (auto& l : m_labels)
        if (l.name == label && (!best || l.frame < best->frame))
            best = &l;
    return best ? best->frame : 0;
}

void MovieClip::addFrameScript(int frame, FrameScript script)
{
    if (frame < 1)
        return;
    growTo(frame);
    script = ModuleScope::bind(std::move(script));
    auto it = std::find_if(m_scripts.begin(), m_scripts.end(), [&](auto& s) { return s.first == frame; });
    if (it != m_scripts.end()) {
        if (script)
            it->second = std::move(script);
        else
            m_scripts.erase(it);
    } else if (script) {
        m_scripts.emplace_back(frame, std::move(script));
    }
}

void MovieClip::addTimelineChildImpl(std::shared_ptr<DisplayObject> child, int firstFrame, int lastFrame)
{
    if (!child || child.get() == this || firstFrame < 1 || lastFrame < firstFrame) {
        platform::logf(
            "movie clip \"%s\": timeline child left out (frames %d to %d)", name().c_str(), firstFrame, lastFrame);
        return;
    }
    growTo(lastFrame);
    auto known = std::find_if(m_spans.begin(), m_spans.end(), [&](auto& s) { return s.child == child; });
    // A child given another span keeps its first place: adding A, B, then A again gives orders 0,
    // 1, 0.
    int order = known != m_spans.end() ? known->order : m_timelineOrder++;
    m_spans.push_back({ std::move(child), order, firstFrame, lastFrame });
    updateTimelineChildren();
}

bool MovieClip::presentOn(const DisplayObject* child, int frame) const
{
    return std::any_of(m_spans.begin(), m_spans.end(),
        [&](auto& s) { return s.child.get() == child && s.first <= frame && frame <= s.last; });
}

// Removals come first, then additions. presentOn reads the live frame and spans, not the copy, so
// after a listener's goto the remaining checks go by the new frame. A child with several spans is
// added once, as it then has a parent.
void MovieClip::updateTimelineChildren()
{
    auto orderOf = [&](const DisplayObject* o) {
        for (auto& s : m_spans)
            if (s.child.get() == o)
                return s.order;
        return -1;
    };
    // Copied: listeners of the added and removed events may put more art on the timeline.
    std::vector<Span> spans = m_spans;
    for (auto& s : spans)
        if (s.child->parent() == this && !presentOn(s.child.get(), m_currentFrame))
            removeChild(s.child.get());
    for (auto& s : spans) {
        // A child that code moved somewhere else is left where it is.
        if (s.child->parent() || !presentOn(s.child.get(), m_currentFrame))
            continue;
        // Above the timeline children that come before it, below those that come after it.
        int below = -1, above = 0;
        // Children added by code have order -1 and are passed over. With A (0), C (2) and a code
        // child showing, B (1) gets above = 1 and below = 1 and lands between A and C. With no
        // timeline child showing, above stays 0, the bottom.
        for (int i = 0; i < numChildren(); ++i) {
            int o = orderOf(children()[i].get());
            if (o < 0)
                continue;
            if (o < s.order)
                above = i + 1;
            else if (o > s.order && below < 0)
                below = i;
        }
        addChildAt(s.child, below >= 0 ? below : above);
    }
}

void MovieClip::enterFrame(int frame)
{
    m_currentFrame = frame;
    updateTimelineChildren();
    m_scriptPending = true;
}

// A goto inside a script makes a nested call that returns at once; the mark left by enterFrame
// keeps this loop going. If a script goes to 5 and then to 8, only frame 8's script follows. The
// mark is cleared before the script is called, or that request would be lost.
void MovieClip::runPendingScripts()
{
    if (m_inScript)
        return;
    m_inScript = true;
    while (m_scriptPending) {
        m_scriptPending = false;
        auto it = std::find_if(m_scripts.begin(), m_scripts.end(), [&](auto& s) { return s.first == m_currentFrame; });
        if (it == m_scripts.end())
            continue;
        // Copied: the script may replace itself.
        FrameScript script = it->second;
        script();
    }
    m_inScript = false;
}

void MovieClip::advance()
{
    // Without this a clip of one frame would go from 1 to 1 and run its script again in every
    // display frame.
    if (m_totalFrames <= 1)
        return;
    enterFrame(m_currentFrame == m_totalFrames ? 1 : m_currentFrame + 1);
}

void MovieClip::runFrameScripts()
{
    m_fresh = false;
    if (m_scriptPending)
        runPendingScripts();
}

} // namespace platform
