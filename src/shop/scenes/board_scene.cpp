/*
 * Builds the board game's scene: a ring of squares round the edge, and in the middle a tray for
 * the die beside the controls. The squares go into the game's list in walking order, so a square's
 * number is also its index there. The play button leads to RolltheDice; when the die reports that
 * it has come to rest, its pip is passed to SetDicePoint. The widgets are made once here and
 * handed to Scr_BlueMarvel, which works them from then on.
 */
#include <fmt/format.h>

#include "shop/board_screen.h"
#include "shop/model/mini_games.h"
#include "shop/scenes/shop_parts.h"

namespace {

using namespace theme;

// The squares are the rim of a grid, one for each row of EventBluemarbleInfo.
constexpr int kColumns = 7, kRows = 5;
// The four corners belong to a row and a column at once, hence the 2 taken off: 2 * (7 + 5 - 2) =
// 20 squares.
constexpr int kSquares = 2 * (kColumns + kRows - 2);
constexpr Vec2 kCell{1.0f / kColumns, 1.0f / kRows};

// The tray that the die is thrown in, in the die's own units.
constexpr float kDiePixels = 72;
constexpr Rect kTrayWalls{{-0.7f, -2.2f}, {6.1f, 1.7f}};

// Clockwise from the top left corner.
Vec2 centre_of_square(int square) {
    // The first ten squares run along the top and down the right side; the other ten are their
    // mirror image through the centre. Square 8 is column 6, row 2. Square 10 mirrors square 0 and
    // so is the bottom right corner. The recursion is one level deep for squares below 20.
    constexpr int kHalfway = kSquares / 2;
    if (square >= kHalfway) return Vec2(1) - centre_of_square(square - kHalfway);
    const int column = std::min(square, kColumns - 1);
    return (Vec2(column, square - column) + 0.5f) * kCell;
}

Scr_BlueMarvel::BlueMarvelCon build_square(const kit::Builder& board, int index) {
    // Squares 0, 6, 10 and 16 are the corners.
    const bool corner = index % (kSquares / 2) == 0 || index % (kSquares / 2) == kColumns - 1;
    const auto square = board.box({corner ? kStripe : kCard, 16, kInk, 3, kTrim, 6}).gap(0).pad(8, 6, 8, 10);
    square.pin(centre_of_square(index), kit::kCenter).span(kCell.x * 0.95f, kCell.y * 0.93f);
    square->outline = {false, kGold, 5};
    // The arrow picture points right and is turned towards the next square; the remainder leads
    // square 19 back to square 0. Steps run straight along one axis, so measuring them in
    // fractions of an oblong board does not skew the angle.
    const Vec2 onward = centre_of_square((index + 1) % kSquares) - centre_of_square(index);
    square.icon("ui/arrow_right", 24).at(kit::kRight, {-12, 0}).object().rotation = -angle_of(onward);
    const auto name = square.note();
    const auto picture = square.image().grow();
    return {square, name, picture, square.label()};
}

// The states keep a reference to the image and write to it as they play, so the image must live as
// long as the animator.
void add_die_states(Animator& animator, Image& face) {
    static constexpr std::array kTumblingFaces = {1, 5, 3, 6, 2, 4};
    constexpr float kTumbleSeconds = 0.42f, kLandSeconds = 0.4f;
    const auto tumble = [&face](float time) {
        // Changes the face every 0.07 seconds: at 0.25 the index is 3, which shows a 6. The
        // remainder keeps the index in the table when time reaches the full length.
        const auto shown = static_cast<std::size_t>(time / kTumbleSeconds * kDieFaces);
        face.picture = die_picture(kTumblingFaces[shown % kDieFaces]);
    };
    animator.add_state("roll", kTumbleSeconds, tumble, true);
    for (int pip = 1; pip <= kDieFaces; ++pip) {
        // One landing state for each face, named "to1" and so on. The picture swells to 1.4 times
        // its size by 0.2 seconds and is back at 1 when the state ends.
        animator.add_state(fmt::format("to{}", pip), kLandSeconds, [&face, pip](float time) {
            face.picture = die_picture(pip);
            face.object().scale = Vec2(1 + 0.4f * ping_pong(2 * time / kLandSeconds));
        });
    }
}

void build_tray(Scr_BlueMarvel& game, const kit::Builder& parent) {
    const Vec2 size = kTrayWalls.size() * kDiePixels;
    const auto tray = parent.box({kGoodButton.lip, 18, kInk, 3}).layered().size(size.x, size.y);
    tray.image("ui/glow").color(kGood.with_alpha(0.4f));

    // The origin of the die's units, measured in pixels from the tray's top left corner: (0.7,
    // 1.7) * 72 = (50.4, 122.4). The walls have y running up and the screen has it running down,
    // so the top is max.y and to_object has a negative y.
    const Vec2 start = Vec2(-kTrayWalls.min.x, kTrayWalls.max.y) * kDiePixels;
    const auto die = tray.stack().hidden().size(kDiePixels, kDiePixels).pin(kit::kTopLeft, kit::kCenter, start);
    // The picture has a margin around the die.
    add_die_states(die.object().add<Animator>(), *die.icon({}, kDiePixels * 1.15f));
    die.object().add<RigidBody>(
        RigidBody::Setup{.walls = kTrayWalls, .bounce = 0.62f, .to_object = {kDiePixels, -kDiePixels}});
    game.m_DiceSource = die.object().add<AudioSource>("effects/DiceClack.wav");
    game.m_Dice = die.object().add<DiceRoll>();
    game.m_Dice->reported.connect([&game] { game.SetDicePoint(game.m_Dice->pip()); });
}

void build_board_game(Scene& scene) {
    auto& game = scene.add<Scr_BlueMarvel>();
    const auto screen = shop_parts::screen(scene, Scene_Name::Scene_BlueMarvel, "보드게임", "menu/board_game");
    shop_parts::set_backdrop(screen, "bg/board");

    const auto board = screen.body.stack().grow();
    for (int square = 0; square < kSquares; ++square) game.m_BlueMarverConList.push_back(build_square(board, square));

    const auto middle = board.panel().across().gap(kPadding).at(kit::kCenter);
    // Leaves the outer ring free for the squares: about 0.7 of the width and 0.57 of the height
    // remain.
    middle.span(1 - 2.1f * kCell.x, 1 - 2.15f * kCell.y);
    build_tray(game, middle);
    const auto controls = middle.column(12).grow().centered();
    controls.paragraph("주사위를 굴려\n도착한 칸의 보상을 받으세요.");
    controls.note("굴릴 때마다 룰렛 티켓 +1");
    game.m_BlueMarvelUseTimeText = controls.well().label({}, kLargeText);
    shop_parts::video_button(controls, "play", "주사위 굴리기").on_tap(game, &Scr_BlueMarvel::RolltheDice);
    // Beside the square's reward and above its amount, so that both can be read.
    game.m_PlayerToken = board.icon("event/board_piece", 76).pin({}, kit::kCenter, {-52, -20});

    game.m_NoTouchPanel = screen.root.blocker();
    const auto reward = shop_parts::fanfare(screen.root, "result", "도착 보상");
    game.m_RewardPanel = reward.with_one_prize();
    reward.ok.on_tap(game, &Scr_BlueMarvel::ClosePanel, reward.root);
}

const SceneEntry kEntry{"Scene_BlueMarvel", build_board_game};

}  // namespace
