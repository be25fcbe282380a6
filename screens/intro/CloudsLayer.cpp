/*
 * Moves six clouds across the intro's sky on a timer. registerLibrary supplies the three pictures
 * under the names that setup asks for; setup, run as a frame script, places the clouds and starts
 * the timer, and from then on move shifts each cloud once per tick. When the layer leaves the
 * stage, onRemoved stops the timer and lets go of the clouds.
 */
#include "platform/Library.h"
#include "platform/Module.h"
#include "platform/SvgPicture.h"
#include "platform/Timer.h"
#include "screens/intro/LayerArt.h"

#include <array>
#include <random>

namespace {

// Six clouds drifting to the left over the intro's sky, each at its own pace; a cloud that has
// left the screen comes back in from the right at the height it had.
class CloudsLayer : public platform::ModuleClip {
public:
    static constexpr double kTickMs = 50;
    static constexpr double kScreenWidth = 1024;

    static void registerLibrary(platform::Library& library)
    {
        for (int i = 1; i <= 3; ++i)
            library.addPicture("Cloud" + std::to_string(i), platform::SvgPicture::fromString(intro::cloudSvg(i)));
    }

    CloudsLayer()
        : m_random(std::random_device {}())
    {
        addFrameScript(1, [this] { setup(); });
    }

private:
    struct Cloud {
        std::shared_ptr<platform::DisplayObject> clip;
        double step;
    };

    // A random number from 0 up to 1, used to vary the places: -50 + 20 * r() lies between -50 and
    // -30.
    double r() { return std::uniform_real_distribution<double>(0, 1)(m_random); }

    void setup()
    {
        // The last three rows repeat the offsets and steps of the first three one screen width
        // further right, so clouds of equal pace start about a screen apart.
        struct Placing {
            const char* symbol;
            double x, y, step;
        };
        // Three clouds on the screen and three more a screen further right.
        const Placing placings[6] = {
            { "Cloud1", -50 + 20 * r(), -20 * r(), 1 },
            { "Cloud2", 350 + 35 * r(), 50 - 20 * r(), 1.2 },
            { "Cloud3", 670 + 50 * r(), -20 + 10 * r(), 1.4 },
            { "Cloud2", kScreenWidth - 50 + 20 * r(), -20 * r(), 1 },
            { "Cloud3", kScreenWidth + 350 + 35 * r(), 50 - 20 * r(), 1.2 },
            { "Cloud1", kScreenWidth + 670 + 50 * r(), -20 + 10 * r(), 1.4 },
        };
        for (int i = 0; i < 6; ++i) {
            auto clip = platform::Library::create(placings[i].symbol);
            // A symbol that cannot be created is replaced by an empty sprite, so the naming,
            // placing and adding below work for all six entries.
            if (!clip)
                clip = std::make_shared<platform::Sprite>();
            clip->setName("cloud" + std::to_string(i + 1));
            clip->setPosition(placings[i].x, placings[i].y);
            m_clouds[i] = { clip, placings[i].step };
        }
        // From the bottom: 1, 4, 2, 5, 3, 6, so that the faster clouds pass in front.
        for (int i : { 0, 3, 1, 4, 2, 5 })
            addChild(m_clouds[i].clip);

        m_timer = std::make_shared<platform::Timer>(kTickMs);
        m_timer->on(platform::TimerEvent::TIMER, this, &CloudsLayer::move);
        m_timer->start();
        on(platform::Event::REMOVED_FROM_STAGE, this, &CloudsLayer::onRemoved);
    }

    void move(platform::TimerEvent&)
    {
        for (Cloud& cloud : m_clouds) {
            if (!cloud.clip)
                continue;
            // The step is in pixels per tick. At 50 ms a tick, a step of 1 makes 20 pixels a
            // second and 1.4 makes 28.
            double x = cloud.clip->x() - cloud.step;
            // The cloud moves back only once its right edge has passed x 0. A cloud 200 wide at
            // -199.5 with step 1 comes to -200.5 and re-enters between 1024 and 1044; the random
            // part keeps the spacing from repeating.
            if (x + cloud.clip->width() < 0)
                x = kScreenWidth + 20 * r();
            cloud.clip->setX(x);
        }
    }

    void onRemoved(platform::Event& event)
    {
        // Reacts to the layer's own removal only; an event aimed at another object must not stop
        // the clouds.
        if (event.target() != this)
            return;
        removeEventListeners(platform::Event::REMOVED_FROM_STAGE);
        if (m_timer) {
            // The timer is stopped and loses its handler before the clips are released, so no
            // further tick is delivered to this layer.
            m_timer->stop();
            m_timer->removeAllEventListeners();
            m_timer.reset();
        }
        for (Cloud& cloud : m_clouds) {
            // Only a clip that is still a child of this layer is removed from it; the reference is
            // dropped in either case.
            if (cloud.clip && cloud.clip->parent() == this)
                removeChild(cloud.clip);
            cloud.clip.reset();
        }
    }

    std::mt19937 m_random;
    std::array<Cloud, 6> m_clouds;
    std::shared_ptr<platform::Timer> m_timer;
};

} // namespace

VK_MODULE(CloudsLayer)
