#pragma once

#include <array>

#include "engine/gfx/painter.h"

// Every colour, size and shape of the game's look.
namespace theme {

inline constexpr Color kInk = Color::hex(0x2B1D33);
inline constexpr Color kScreen = Color::hex(0x2E2342);
inline constexpr Color kPanel = Color::hex(0x3A2C52);
inline constexpr Color kRaised = Color::hex(0x5A4880);
inline constexpr Color kWell = Color::hex(0x241A33);
inline constexpr Color kCard = Color::hex(0xFFF3D9);
inline constexpr Color kStripe = Color::hex(0xF3E0B8);
inline constexpr Color kTrim = Color::hex(0xC9A05A);
inline constexpr Color kDim = Color::hex(0x120C1C, 0.72f);

// Texts on dark ground, and on cards.
inline constexpr Color kGold = Color::hex(0xFEDB51);
inline constexpr Color kMuted = Color::hex(0xB9AAD6);
inline constexpr Color kInactive = Color::hex(0x8C849B);  // not yet earned or owned
inline constexpr Color kGood = Color::hex(0x7DE88A);
inline constexpr Color kBad = Color::hex(0xFF5A63);
inline constexpr Color kCardMuted = Color::hex(0x66556B);

inline constexpr Color kHitPoints = Color::hex(0xFF5470);
inline constexpr Color kExperience = Color::hex(0x5FDCFF);
inline constexpr Color kTimer = Color::hex(0xFFC933);
inline constexpr std::array kRarity = {Color::hex(0x8D97AB), Color::hex(0x56B865), Color::hex(0x4F9DF0),
                                       Color::hex(0xA565E8), Color::hex(0xFFA62E)};

inline constexpr float kSmallText = 16;
inline constexpr float kBodyText = 20;
inline constexpr float kLargeText = 24;
inline constexpr float kTitleText = 28;

inline constexpr float kGap = 10;
inline constexpr float kPadding = 16;
inline constexpr float kControl = 56;  // the least that a finger needs
inline constexpr float kButtonHeight = 64;
inline constexpr float kSlot = 92;
inline constexpr float kHeaderHeight = 70;
inline constexpr float kMenuBarHeight = 104;

constexpr Shape button_shape(Color top, Color lip, float gloss = 0.4f) {
    return {top, 14, kInk, 3, lip, 6, gloss};
}
inline constexpr Shape kMainButton = button_shape(Color::hex(0xFFB52E), Color::hex(0xC97A14));
inline constexpr Shape kOtherButton = button_shape(Color::hex(0x4F9DF0), Color::hex(0x2F66B5));
inline constexpr Shape kDangerButton = button_shape(Color::hex(0xE2523F), Color::hex(0xA5322A));
inline constexpr Shape kGoodButton = button_shape(Color::hex(0x56B865), Color::hex(0x35854A));
inline constexpr Shape kPlainButton = button_shape(kRaised, Color::hex(0x40325E), 0.2f);

inline constexpr Shape kPanelShape{kPanel, 18, kInk, 3};
inline constexpr Shape kRaisedShape{kRaised, 14, kInk, 3};
inline constexpr Shape kWellShape{kWell, 14};
inline constexpr Shape kCardShape{kCard, 16, kInk, 3};
inline constexpr Shape kPillShape{kScreen, 100, Color::hex(0x4A3A6A), 2};
inline constexpr Shape kPopupShape{kPanel, 22, kTrim, 3};

// The orders of the canvases, back to front. The battle's camera is 0.
namespace order {
inline constexpr int kHud = 10;
inline constexpr int kHudPopup = 20;   // popups of the main screen that the player opens
inline constexpr int kHudGuide = 30;   // the main screen's tutorial guides
inline constexpr int kHudNotice = 40;  // popups that open by themselves, and must be closable over a guide
inline constexpr int kScreen = 100;
inline constexpr int kBook = 200;     // opens over other screens
inline constexpr int kOverlay = 900;  // videos, open dropdowns, notes
inline constexpr int kEffects = 1000;
}  // namespace order

}  // namespace theme
