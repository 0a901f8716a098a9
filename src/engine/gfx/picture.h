#pragma once

#include <string>
#include <string_view>

#include "engine/core/geometry.h"

// An SVG document, ready to be rasterised at any scale.
struct Drawing {
    std::string name;
    std::string svg;
    Vec2 size{0};
    Vec2 origin{0};
};

// Names a file of content/art without its ending: "reward/gold". A missing file is a handler error, and draws nothing.
class Picture {
public:
    Picture() = default;
    Picture(std::string_view name);
    Picture(const std::string& name) : Picture(std::string_view(name)) {}
    Picture(const char* name) : Picture(std::string_view(name)) {}

    explicit operator bool() const { return drawing_ && !drawing_->svg.empty(); }
    std::string_view name() const { return drawing_ ? std::string_view(drawing_->name) : std::string_view(); }
    Vec2 size() const { return drawing_ ? drawing_->size : Vec2(0); }
    const Drawing& drawing() const { return *drawing_; }
    bool operator==(const Picture&) const = default;

private:
    const Drawing* drawing_ = nullptr;
};

// The value of an attribute in an opening tag, or nothing.
std::string_view svg_attribute(std::string_view tag, std::string_view name);
// An attribute of two numbers, such as data-pivot="60 100".
Vec2 svg_point(std::string_view tag, std::string_view name, Vec2 fallback);
// The opening tag of the document.
std::string_view svg_root(std::string_view svg);
