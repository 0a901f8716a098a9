/*
 * Builds the world part of the formation screen: background, camera, board, hero and gates, with
 * prefabs for a cell and a range circle. The camera refits its view to the window in each frame.
 * Widgets from cell_spot follow it by projecting a world rectangle onto the canvas, so that the
 * interface can point at cells.
 */
#include "units/scenes/editor_field.h"

#include "engine/core/scene.h"
#include "engine/gfx/camera.h"
#include "engine/host/device.h"
#include "engine/ui/canvas.h"
#include "stage/layers.h"
#include "units/editor_cell.h"
#include "units/scenes/unit_templates.h"

namespace {

using namespace theme;

constexpr Vec2 kGridSize = Vec2(kGridColumns, kGridRows) * kCellSize;
// Positions are cell centres that start at 0, so n cells have their middle at (n - 1) / 2 cell
// sizes, not n / 2.
constexpr Vec3 kGridCentre{(kGridSize - kCellSize) / 2.0f, 0};
// Half of what the camera shows at least: the grid, the hero, and room for the bars above and below.
constexpr Vec2 kHalfView{11, 6.2f};
constexpr Vec3 kCameraPosition{4.4f, 1.36f, 0};
constexpr Vec3 kBackgroundPosition{3.9f, 2.925f, 0};
constexpr Vec3 kHeroPosition{-2.5f, 1.9f, 0};

constexpr std::array kRoadColors{colors::kRed, colors::kGreen, colors::kBlue, colors::kBlack};
constexpr float kRoadSpacing = 0.17f;  // roads that share a cell run side by side
constexpr int kRoadOrder = draw_order::kTrap + 1;

constexpr Shape kBoardShape{kInk.with_alpha(0.3f), 18};
constexpr Shape kCellShape{kCard.with_alpha(0.62f), 10};
constexpr Shape kLitCellShape{kGold.with_alpha(0.3f), 10, kMainButton.fill, 6};
constexpr Shape kRoadShape{Color::hex(0xD2D2D2), 4};  // takes the glare off the road's colour
constexpr Shape kRangeShape{kExperience.with_alpha(0.18f), 1000, kExperience, 3};

// Fits the field to the window's shape.
class EditorCamera : public Camera {
public:
    Ref<Object> background;

private:
    void OnFrame() override {
        const float aspect = device().screen_size.x / device().screen_size.y;
        // The size is half the view's height. At aspect 2 the width needs 11 / 2 = 5.5, so 6.2
        // wins; at aspect 1.5 it needs 7.33, and the view grows taller instead of cutting off the
        // sides.
        size = std::max(kHalfView.y, kHalfView.x / aspect);
        // Grows the picture only when the view is wider than kHalfView.x: at aspect 2 it is 12.4 /
        // 11, about 1.13.
        background->scale = Vec2(std::max(1.0f, size * aspect / kHalfView.x));
    }
};

class CellSpot : public Widget {
public:
    Rect area;  // in the world

private:
    void OnFrame() override {
        const auto on_canvas = [this](Vec2 world) { return Camera::main()->to_screen(world) / canvas()->scale(); };
        // The world's y grows upwards and the canvas's downwards, so the top left corner pairs min
        // x with max y.
        layout.offset = on_canvas({area.min.x, area.max.y});
        layout.size = on_canvas({area.max.x, area.min.y}) - layout.offset;
    }
};

// A dot, and a line from it to the next cell.
Object& add_road_marker(Object& cell, int road) {
    // Roads 0 to 3 are shifted by -0.255, -0.085, 0.085 and 0.255, centred on the cell. The shift
    // is the same in x and y, so both level and upright stretches stay apart.
    const float aside = (static_cast<float>(road) - 1.5f) * kRoadSpacing;
    Object& marker = cell.add_child("road", {aside, aside, 0});
    marker.add<ShapeSprite>(Shape{kRoadShape.fill, 100}, Vec2(0.2f), kRoadOrder).color = kRoadColors[road];
    // Centred half a cell to the left, so that it starts at the dot. As a child of the marker it
    // is hidden and turned with it.
    Object& line = marker.add_child("line", {-kCellSize / 2, 0, 0});
    line.add<ShapeSprite>(kRoadShape, Vec2(kCellSize, 0.07f), kRoadOrder).color = kRoadColors[road];
    marker.hide();
    return marker;
}

void add_caption(Scene& scene, std::string_view text, Vec3 position) {
    scene.add_object("caption", position).add<WorldText>(kLargeText, draw_order::kBar).set_text(text);
}

}  // namespace

Prefab editor_cell_prefab() {
    return [](Object& object) {
        constexpr Vec2 kTile{kCellSize - 0.08f};
        auto& cell = object.add<Scr_Grid>();
        // The index also picks the colour, so kRoadColors needs at least kGridRows entries.
        for (int road = 0; road < kGridRows; ++road) cell.m_RoadMarkers[road] = add_road_marker(object, road);
        object.add<ShapeSprite>(kCellShape, kTile, draw_order::kGrid + 1);
        cell.m_GridActive = object.add<ShapeSprite>(kLitCellShape, kTile, kRoadOrder + 2);
        cell.m_GridFalse = object.add_child("unlit");
        cell.m_GridFalse->add<ShapeSprite>(Shape{kTrim.with_alpha(0.18f), 10}, kTile, draw_order::kGrid + 2);
        cell.ActiveGrid(false);
    };
}

Prefab range_circle_prefab(float range) {
    // The shape takes a full width, hence twice the range.
    return [range](Object& object) { object.add<ShapeSprite>(kRangeShape, Vec2(2 * range), kRoadOrder + 1); };
}

void build_editor_field(Scene& scene) {
    Object& background = scene.add_object("background", kBackgroundPosition);
    background.add<Sprite>("bg/editor", draw_order::kBackground);
    // The camera scales the background in its OnFrame and does not test the reference, so it must
    // be set here.
    scene.add_object("camera", kCameraPosition).add<EditorCamera>().background = background;
    scene.add_object("board", kGridCentre).add<ShapeSprite>(kBoardShape, kGridSize + 0.3f, draw_order::kGrid);

    scene.root().add_child(hero_model_prefab(), kHeroPosition).scale = Vec2(kHeroScale);
    add_caption(scene, "영웅", kHeroPosition + Vec3(0, -0.5f, 0));
    for (int row = 0; row < kGridRows; ++row) {
        // One column past the grid, where the row's road comes in.
        const Cell gate{row, kGridColumns};
        Object& arrow = scene.add_object("gate", {gate.x(), gate.y(), 0});
        arrow.scale = Vec2(0.55f);
        arrow.add<Sprite>("ui/arrow_left", kRoadOrder);
    }
    add_caption(scene, "적 입구", {Cell{0, kGridColumns + 1}.x(), kGridCentre.y, 0});
}

kit::Ui cell_spot(const kit::Builder& canvas, std::string name, Cell anchor, Footprint footprint) {
    // The last offset is taken as the footprint's bottom right cell, with the anchor at the top
    // left.
    const Cell last = anchor + footprint.offsets().back();
    const auto spot = canvas.add<CellSpot>(std::move(name)).at(kit::kTopLeft);
    // The corners are cell centres; without the half cell on each side a single cell would give an
    // empty area.
    spot->area = Rect{{anchor.x(), last.y()}, {last.x(), anchor.y()}}.grown(kCellSize / 2);
    return spot;
}
