#pragma once

#include "engine/core/tween.h"
#include "kit/ui.h"

// The pointing hand and speech bubble of a guide.
class Scr_TutoPointer : public Component {
public:
    Ref<Image> m_Pointer;
    Vec2 m_Pointer_EndPos{0, 14};
    float m_PointerDuraition = 0.45f;
    Loop m_loopType = Loop::Yoyo;
    Ref<Object> m_TalkPanel;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnShow() override;
    void OnHide() override;
};

namespace kit {

// Dims and blocks the window but for the widgets that it lights, points at the first of them, and explains.
class Guide : public Widget {
public:
    // They may lie on any canvas. With none visible, the bubble stands in the middle.
    std::vector<Ref<Widget>> lit;
    // False for a guide that only shows the way and is answered by a button in its bubble.
    bool passes_taps = true;
    // If set, the hand drags from the first lit widget to this one instead of tapping.
    Ref<Widget> drag_to;
    // If set, the hand points at this one instead of anything that is lit.
    Ref<Widget> point_at;
    Ref<Text> message;
    Ref<Widget> bubble, hand, actions;

    // A button in the bubble.
    View<Button> add_button(std::string name, std::string_view text);

    void draw(Painter& painter) override;
    bool catches(Vec2 point) const override;

protected:
    void OnShow() override { OnLateFrame(); }
    void OnLateFrame() override;

private:
    void place_bubble(Vec2 screen);

    std::vector<Rect> holes_;
};

// Starts hidden. Put it last on its canvas.
View<Guide> guide(const Builder& parent, std::string name, std::string_view message, Ref<Widget> target = {});

}  // namespace kit
