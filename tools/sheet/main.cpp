// build/sheet: draws pictures side by side with their names, at their size in the game, to look over the art.
//   build/sheet OUT.png [--scale S] [--columns N] [--ground RRGGBB] [--clip NAME [--at SECONDS | --hit]]
//   NAME_OR_FOLDER...
// A folder ("enemy", "icon") stands for every picture in it, in the order of their names. With a clip, each model
// that has it is posed as the clip stands at that time, or at its hit; the others keep their rest pose.
#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <filesystem>

#include "engine/anim/skeleton.h"
#include "engine/core/content.h"
#include "engine/gfx/painter.h"
#include "engine/host/offscreen.h"

namespace fs = std::filesystem;

namespace {

// Space between cells and around the edge of the sheet; kLabel is the height of the strip for a
// name.
constexpr float kGap = 10;
constexpr float kLabel = 18;

std::vector<std::string> expand(const std::vector<std::string>& names) {
    const fs::path art = content_folder() / "art";
    std::vector<std::string> pictures;
    for (const std::string& name : names) {
        if (!fs::is_directory(art / name)) {
            pictures.push_back(name);
            continue;
        }
        std::vector<std::string> found;
        for (const auto& file : fs::recursive_directory_iterator(art / name)) {
            if (file.path().extension() == ".svg") found.push_back(fs::relative(file, art).replace_extension());
        }
        // A directory iterator promises no order. Sorting each folder by itself keeps the
        // arguments in the order they were given.
        std::ranges::sort(found);
        pictures.insert(pictures.end(), found.begin(), found.end());
    }
    return pictures;
}

// `moment` none: at the clip's hit.
void draw(Painter& painter, const Picture& picture, const Rect& where, const std::string& clip_name,
          std::optional<float> moment) {
    // Stays null without a clip name or when the model fails to load. Either case, like a model
    // that lacks the clip, falls back to the plain picture.
    const Model* model = nullptr;
    if (!clip_name.empty()) {
        try {
            model = &Model::load(picture.name());
        } catch (const std::exception&) {
            model = nullptr;  // a plain picture
        }
    }
    const Model::Clip* clip = model ? model->find_clip(clip_name) : nullptr;
    if (!clip) return painter.picture(picture.drawing(), where);
    // A clip without a "hit" event is posed at its start.
    float time = moment.value_or(0);
    if (!moment) {
        const auto hit = std::ranges::find(clip->events, "hit", &Model::Event::name);
        if (hit != clip->events.end()) time = hit->time;
    }
    const Vec2 scale = where.size() / model->size;
    // Scales first, then moves, so the model's origin keeps its place within the rectangle. With a
    // corner at (10, 10), an origin of (20, 40) and a scale of 2, the model's zero point lands at
    // (50, 90).
    painter.transform = Affine::moved(where.min + model->origin * scale) * Affine::scaled(scale);
    // A time past the end holds the clip's last pose.
    draw_model(painter, *model, clip, std::min(time, clip->length));
    // The painter is shared, so the name drawn next would otherwise be moved and scaled too.
    painter.transform = {};
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app("Draws pictures side by side, with their names.");
    std::string out;
    std::vector<std::string> names;
    float scale = 1;
    int columns = 0;
    std::string ground = "d8bf8f";
    std::string clip_name;
    float at = 0;
    bool at_hit = false;
    app.add_option("out", out, "the PNG to write")->required();
    app.add_option("names", names, "pictures, or folders of them")->required();
    app.add_option("--scale", scale, "of the pictures' own size");
    app.add_option("--columns", columns, "in a row (by default, about square)");
    app.add_option("--ground", ground, "the colour behind them");
    app.add_option("--clip", clip_name, "to pose the models in");
    app.add_option("--at", at, "seconds into the clip");
    app.add_flag("--hit", at_hit, "at the clip's hit, not --at");
    CLI11_PARSE(app, argc, argv);
    const float moment = at;

    std::vector<Picture> pictures;
    // Grows to the greatest width and the greatest height, which may come from different pictures.
    Vec2 cell(0);
    for (const std::string& name : expand(names)) {
        const Picture picture(name);
        if (!picture) {
            fmt::print(stderr, "no picture {}\n", name);
            return 1;
        }
        pictures.push_back(picture);
        cell = glm::max(cell, picture.size() * scale);
    }
    // Leaves room for names under narrow pictures.
    cell.x = std::max(cell.x, 120.0f);
    cell += Vec2(kGap, kGap + kLabel);
    const int count = static_cast<int>(pictures.size());
    // Columns times cell width should about equal rows times cell height, which gives this root.
    // Twelve pictures in cells of 130 by 128 give 3.44, rounded up to 4 columns.
    if (columns <= 0) columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(count * cell.y / cell.x))));
    // Rounds up so that a part-filled last row counts: 9 pictures in 4 columns need 3 rows.
    const int rows = (count + columns - 1) / columns;
    // Each cell already includes one gap; the extra one closes the far edges. Four by three cells
    // of 130 by 128 make 530 by 394.
    const Vec2 size = glm::ceil(Vec2(columns, rows) * cell + kGap);

    Offscreen screen(size);
    Painter& painter = screen.painter();
    painter.lasting_scale = scale;
    painter.begin_frame(size);
    painter.box({{0, 0}, size}, Color::hex(static_cast<std::uint32_t>(std::stoul(ground, nullptr, 16))));
    const TextStyle style{.size = 13, .color = Color::hex(0x2b1d33)};
    for (int i = 0; i < count; ++i) {
        // Fills row by row: with 4 columns, picture 5 goes to column 1 of row 1, both counted from
        // 0.
        const Vec2 corner = Vec2(i % columns, i / columns) * cell + kGap;
        const Vec2 drawn = pictures[i].size() * scale;
        // Centres the picture across its cell and stands it on the line above the label, so a row
        // shares one baseline. In a cell of 130 by 128, a picture of 60 by 40 is placed 30 across
        // and 60 down.
        const Vec2 place = corner + Vec2((cell.x - kGap - drawn.x) / 2, cell.y - kGap - kLabel - drawn.y);
        draw(painter, pictures[i], {place, place + drawn}, clip_name, at_hit ? std::optional<float>() : moment);
        TextBlock label;
        const std::string name(pictures[i].name());
        // Drops the first folder only. Without a slash, npos + 1 wraps to 0 and the whole name is
        // kept.
        label.set(name.substr(name.find('/') + 1), false);
        const Vec2 under = corner + Vec2(0, cell.y - kGap - kLabel);
        painter.text(label, {under, under + Vec2(cell.x - kGap, kLabel)}, style);
    }
    painter.end_frame();
    screen.save_png(out);
    return 0;
}
