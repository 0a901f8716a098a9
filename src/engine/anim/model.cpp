/*
 * Builds models from SVG text by searching for tags, without an XML parser. `parse` turns each
 * top-level group into a bone with a drawing of its own, links the bones by name, and then reads
 * clips from the shared rig and from the picture's metadata. The bones must be complete before the
 * clips, since tracks store bone indexes. `load` keeps what `parse` returns, and `Track::at` later
 * samples the keys.
 */
#include "engine/anim/model.h"

#include <map>
#include <sstream>

#include "engine/core/content.h"
#include "engine/core/text.h"

namespace {

// In the order of `Model::Channel`, because `parse_track` casts the index found here to that enum:
// "scale" is at 3, which is `Scale`.
constexpr std::array<std::string_view, 7> kChannels = {"x", "y", "rotate", "scale", "sx", "sy", "alpha"};

// The whole of the first element of a kind that does not nest.
std::string_view element(std::string_view svg, std::string_view opening, std::string_view closing) {
    const std::size_t begin = svg.find(opening), end = svg.find(closing);
    return begin == svg.npos || end == svg.npos ? std::string_view() : svg.substr(begin, end + closing.size() - begin);
}

std::vector<std::string_view> top_groups(std::string_view svg) {
    std::vector<std::string_view> groups;
    std::size_t begin = 0;
    int depth = 0;
    for (std::size_t at = 0; (at = svg.find('<', at)) != svg.npos; ++at) {
        // If no `>` follows, npos + 1 wraps to 0 and the count becomes huge, so the tag runs to
        // the end of the text.
        const std::string_view tag = svg.substr(at, svg.find('>', at) + 1 - at);
        // The space after the g keeps out tags such as `<glyph`.
        const bool opens = tag.starts_with("<g ") || tag == "<g>";
        if (opens && depth++ == 0) begin = at;
        // A self-closing group is opened and closed by the same tag, so it has to lower the depth
        // at once; otherwise the group around it would not end.
        if ((tag == "</g>" || (opens && tag.ends_with("/>"))) && --depth == 0) {
            groups.push_back(svg.substr(begin, at + tag.size() - begin));
        }
    }
    return groups;
}

// Gives -1 for an unknown name. `parse` turns that into the root, while `add_clips` skips the
// line.
int find_bone(const Model& model, std::string_view name) {
    const auto found = std::ranges::find(model.bones, name, &Model::Bone::name);
    return found == model.bones.end() ? -1 : static_cast<int>(found - model.bones.begin());
}

// The words after the channel may come in any order: `arm rotate 0:0 0.5:30 out` gives two keys
// and `Ease::Out`. Keys stay in the order written, and `Track::at` relies on their times
// ascending.
Model::Track parse_track(int bone, const std::vector<std::string>& words) {
    const auto channel = std::ranges::find(kChannels, words.at(1));
    if (channel == kChannels.end()) throw std::invalid_argument("unknown channel " + words[1]);
    Model::Track track{bone, static_cast<Model::Channel>(channel - kChannels.begin())};
    for (std::size_t i = 2; i < words.size(); ++i) {
        if (words[i] == "linear") {
            track.ease = Ease::Linear;
        } else if (words[i] == "out") {
            track.ease = Ease::Out;
        } else if (words[i] == "step") {
            track.steps = true;
        } else {
            const auto key = split(words[i], ':');
            track.keys.emplace_back(parse_float(key.at(0)), parse_float(key.at(1)));
        }
    }
    // `Track::at` reads a key without checking that there is one, so an empty track must not get
    // through.
    if (track.keys.empty()) throw std::invalid_argument("a track has no keys");
    return track;
}

void add_clips(Model& model, std::string_view text) {
    Model::Clip* clip = nullptr;
    for (const std::string& line : split(text, '\n')) {
        std::istringstream stream(line.substr(0, line.find('#')));
        const std::vector<std::string> words(std::istream_iterator<std::string>(stream), {});
        if (words.empty()) continue;
        if (words[0] == "clip") {
            const auto known = std::ranges::find(model.clips, words.at(1), &Model::Clip::name);
            // A clip that is named again is replaced in its place, tracks and events included. The
            // picture's own clips are read after the rig's and so override them, and the first
            // clip stays first.
            clip = known == model.clips.end() ? &model.clips.emplace_back() : &*known;
            *clip = {words[1], parse_float(words.at(2)), words.back() == "loop"};
        } else if (!clip) {
            throw std::invalid_argument("a line stands before the first clip: " + line);
        } else if (words[0] == "event") {
            clip->events.push_back({parse_float(words.at(1)), words.at(2)});
        } else if (const int bone = find_bone(model, words[0]); bone >= 0) {
            // A line for a bone that the model lacks is passed over unchecked, so one rig can
            // serve models with different bones.
            clip->tracks.push_back(parse_track(bone, words));
        }
    }
}

}  // namespace

float Model::Track::at(float time) const {
    const auto next = std::ranges::find_if(keys, [&](Vec2 key) { return key.x > time; });
    // Before the first key its value holds, and after the last key the last value holds.
    if (next == keys.begin()) return next->y;
    const Vec2 last = *(next - 1);
    if (next == keys.end() || steps) return last.y;
    // Here last.x <= time < next->x, so the divisor is above zero. Linear keys 0:10 and 1:30 at
    // time 0.25 give 10 + 20 * 0.25 = 15.
    return std::lerp(last.y, next->y, eased(ease, (time - last.x) / (next->x - last.x)));
}

const Model::Clip* Model::find_clip(std::string_view name) const {
    const auto found = std::ranges::find(clips, name, &Clip::name);
    return found == clips.end() ? nullptr : &*found;
}

Model Model::parse(std::string_view svg) {
    const std::string_view root = svg_root(svg);
    Model model{{parse_float(svg_attribute(root, "width")), parse_float(svg_attribute(root, "height"))}};
    model.origin = svg_point(root, "data-origin", model.size / 2.0f);
    model.bones.push_back({"root", -1, model.origin});

    std::vector<std::string_view> parents;
    const std::string_view definitions = element(svg, "<defs>", "</defs>");
    for (const std::string_view group : top_groups(svg)) {
        const std::string_view tag = group.substr(0, group.find('>'));
        const std::string name(svg_attribute(tag, "id"));
        // Each bone repeats the root tag and the definitions, so that it draws as a complete SVG
        // on the full canvas and its gradients or other references still resolve.
        const Drawing drawing{name, fmt::format("{}{}{}</svg>", root, definitions, group), model.size};
        model.bones.push_back({name, 0, svg_point(tag, "data-pivot", model.origin), drawing});
        parents.push_back(svg_attribute(tag, "data-parent"));
    }
    // Done once all the bones exist, since a parent may stand later in the file. Bone 0 is the
    // root, so group i is bone i + 1; a parent that is not found becomes the root.
    for (std::size_t i = 0; i < parents.size(); ++i)
        model.bones[i + 1].parent = std::max(0, find_bone(model, parents[i]));
    // A plain picture is a model of one bone.
    if (parents.empty()) model.bones[0].drawing = {"root", std::string(svg), model.size};

    if (const auto rig = svg_attribute(root, "data-rig"); !rig.empty()) {
        add_clips(model, read_content(fmt::format("art/rigs/{}.clips", rig)));
    }
    if (auto own = element(svg, "<metadata>", "</metadata>"); !own.empty()) {
        own.remove_prefix(own.find('>') + 1);
        add_clips(model, own.substr(0, own.rfind('<')));
    }
    return model;
}

const Model& Model::load(std::string_view name) {
    static std::map<std::string, Model, std::less<>> loaded;
    if (const auto found = loaded.find(name); found != loaded.end()) return found->second;
    try {
        // Nothing is stored when `parse` throws, so the next call tries again. Map nodes do not
        // move, so references given out earlier survive later loads.
        return loaded.emplace(name, parse(read_content(fmt::format("art/{}.svg", name)))).first->second;
    } catch (const std::exception& error) {
        throw std::runtime_error(fmt::format("model {}: {}", name, error.what()));
    }
}
