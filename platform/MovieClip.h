#pragma once

#include "platform/Shape.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class ClipRegistry;

// A sprite with a timeline of numbered frames, 1 to totalFrames. Art is put on the timeline in
// code: a timeline child is present on a span of frames, and entering a frame adds the timeline
// children whose span covers it and takes away the others (children added with addChild are not
// the timeline's and stay). A frame can carry a script and a label.
//
// Time: a playing clip moves on one frame per display frame and goes round from its last frame
// to its first. Every clip that exists plays its timeline, on the display tree or not, as the
// frame events do; a clip stands still only when stopped or gone. A new clip plays and stands on
// frame 1; it first moves on one display frame after the one in which frame 1's script runs, so
// frame 1 is shown for a frame like every other.
//
// Scripts: the script of a frame entered by playing runs in the frame-script step of the display
// frame, after the enterFrame event. Frame 1's script runs there on the first display frame
// after the clip was made, which is where a module's main clip does its set-up. A goto to another
// frame runs that frame's script at once (a goto to the frame already shown runs nothing); a goto
// made inside the clip's own script runs the new frame's script right after that script returns.
// A frame entered with a goto during a display frame is not run a second time by that frame, and
// a frame left before its script was due never runs it (a new clip sent to frame 3 at once runs
// only frame 3's script).
class VK_API MovieClip : public Sprite {
public:
    using FrameScript = std::function<void()>;

    MovieClip();
    ~MovieClip() override;

    int currentFrame() const { return m_currentFrame; }
    int totalFrames() const { return m_totalFrames; }
    // Frames are added by the timeline children, labels and scripts put on them; this makes at
    // least `frames` frames.
    void setTotalFrames(int frames);
    // Whether the clip moves on by itself: playing, with more than one frame.
    bool isPlaying() const;

    void play();
    void stop();
    // A frame number outside the timeline is taken as the nearest frame; an unknown label leaves
    // the clip where it is.
    void gotoAndStop(int frame);
    void gotoAndStop(const std::string& label);
    void gotoAndPlay(int frame);
    void gotoAndPlay(const std::string& label);
    // One frame on or back, and stop; at the end (or the start) the clip stays where it is.
    void nextFrame();
    void prevFrame();

    void addFrameLabel(int frame, std::string label);
    // The label of the current frame, or of the nearest labelled frame before it ("" when none).
    std::string currentLabel() const;
    // The label of the current frame only.
    std::string currentFrameLabel() const;
    // The frame of a label, 0 when there is none.
    int frameOfLabel(const std::string& label) const;

    // One script per frame; a later one replaces it, an empty function removes it.
    void addFrameScript(int frame, FrameScript script);

    // `child` is present on frames first..last (both included). A child may be given several
    // spans. Timeline children stand below children added by code, in the order they were put
    // on the timeline.
    template <class T> std::shared_ptr<T> addTimelineChild(std::shared_ptr<T> child, int firstFrame, int lastFrame)
    {
        addTimelineChildImpl(child, firstFrame, lastFrame);
        return child;
    }
    template <class T> std::shared_ptr<T> addTimelineChild(std::shared_ptr<T> child, int frame)
    {
        return addTimelineChild(std::move(child), frame, frame);
    }

private:
    friend class ClipRegistry;

    struct Span {
        std::shared_ptr<DisplayObject> child;
        int order; // the child's place among the timeline children
        int first;
        int last;
    };
    struct Label {
        int frame;
        std::string name;
    };

    void addTimelineChildImpl(std::shared_ptr<DisplayObject> child, int firstFrame, int lastFrame);
    void enterFrame(int frame);
    void gotoFrame(int frame, bool playAfter);
    void updateTimelineChildren();
    bool presentOn(const DisplayObject* child, int frame) const;
    void runPendingScripts();
    void growTo(int frame);

    // Steps of a display frame (called by the registry).
    void advance();
    void runFrameScripts();

    int m_currentFrame = 1;
    int m_totalFrames = 1;
    bool m_playing = true;
    bool m_fresh = true; // made, and frame 1's script not yet due
    bool m_scriptPending = true; // the script of the current frame has yet to run
    bool m_inScript = false;
    std::vector<Span> m_spans;
    int m_timelineOrder = 0;
    std::vector<Label> m_labels;
    std::vector<std::pair<int, FrameScript>> m_scripts;
    std::weak_ptr<ClipRegistry> m_registry;
    std::size_t m_slot = 0;
};

} // namespace platform
