#pragma once

#include <array>

#include "kit/widgets.h"
#include "shop/model/payout.h"

// What a button says, and in which colour.
struct ButtonCaption {
    std::string_view text;
    Color color;

    void write_on(Button& button) const;
};

// By ClaimState. Every screen has its own wording.
using ClaimCaptions = std::array<ButtonCaption, 3>;

// Words a claim button, and makes it stand out while there is something to claim.
void draw_claim_button(Button& button, ClaimState state, const ClaimCaptions& captions);

// A mission or an achievement: what it asks for, how far it has come and what it pays.
struct GoalView {
    Ref<Text> title;
    Ref<kit::Gauge> progress;
    Ref<kit::ItemSlot> reward;
    Ref<Button> claim;

    void draw(const Goal& goal, std::string_view count, const ClaimCaptions& captions) const;
};

// Turns a held press on its object's button into repeated taps. The ordinary tap still follows on release.
class ReceiveContinuousReward : public Component {
protected:
    void OnCreate() override;

private:
    void OnPointerDown();
    void OnPointerUp();
    Sequence Repeat();

    Ref<Button> m_Button;
    SequenceHandle p_Cor;
};
