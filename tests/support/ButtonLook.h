#pragma once

#include "platform/DisplayObjectContainer.h"
#include "platform/SimpleButton.h"
#include "vk/ArtKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Checks that a button wears the application's one look, made from its one face: over is the
// face where it stands, pressed is the face shrunk towards its own middle (so the button stays in
// its place), and the hit area is where the face is.
inline void expectOneFace(const platform::SimpleButton& button, const std::string& name)
{
    SCOPED_TRACE(name);
    ASSERT_TRUE(button.upState() && button.overState() && button.downState());
    const auto& up = *button.upState();
    auto bounds = [](const platform::DisplayObject& state) { return state.getBounds(nullptr); };
    const platform::Rect face = bounds(up);
    ASSERT_GT(face.width, 0);
    EXPECT_EQ(bounds(*button.overState()), face);

    const platform::Rect down = bounds(*button.downState());
    const double s = vk::art::kPressedScale;
    EXPECT_NEAR(down.width, face.width * s, 0.5);
    EXPECT_NEAR(down.height, face.height * s, 0.5);
    EXPECT_NEAR(down.x + down.width / 2, face.x + face.width / 2, 1);
    EXPECT_NEAR(down.y + down.height / 2, face.y + face.height / 2, 1);

    // A hit area may leave out the face's shadow or reach a little beyond its rim, but it stands
    // where the face stands.
    const auto& hitState = button.hitTestState() ? button.hitTestState() : button.upState();
    const platform::Rect hit = bounds(*hitState);
    EXPECT_NEAR(hit.x + hit.width / 2, face.x + face.width / 2, 6);
    EXPECT_NEAR(hit.y + hit.height / 2, face.y + face.height / 2, 6);
}

// Every button in the tree below `root`, `root` included. A button's pictures are not its
// children, so what they hold is not walked.
inline void collectButtons(const platform::DisplayObject& root, std::vector<const platform::SimpleButton*>& out)
{
    if (auto button = dynamic_cast<const platform::SimpleButton*>(&root))
        out.push_back(button);
    if (auto container = dynamic_cast<const platform::DisplayObjectContainer*>(&root))
        for (const auto& child : container->children())
            collectButtons(*child, out);
}

// Checks every button below `root` with expectOneFace, naming each by its name and its parent's.
inline void expectEveryButtonWearsTheOneLook(const platform::DisplayObject& root)
{
    std::vector<const platform::SimpleButton*> buttons;
    collectButtons(root, buttons);
    EXPECT_FALSE(buttons.empty()) << "no button below " << root.name();
    for (const auto* b : buttons)
        expectOneFace(*b, (b->parent() ? b->parent()->name() + "/" : std::string()) + b->name());
}
