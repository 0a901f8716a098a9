#pragma once

#include "engine/anim/skeleton.h"
#include "engine/ui/controls.h"

// The kit's own widgets. kit::Ui builds them.
namespace kit {

// A bar with a text on it.
class Gauge : public Image {
public:
    Ref<Image> bar;
    Ref<Text> label;

    void set(float fill) { bar->fill = fill; }
    void set(float fill, std::string_view text);
    // "3 / 10"
    void set_count(std::int64_t have, std::int64_t of);
};

// A currency's icon and an amount.
class PriceTag : public Image {
public:
    Ref<Image> icon;
    Ref<Text> label;

    // With thousands separators; red if the player cannot pay it.
    void set_amount(std::int64_t amount, bool affordable = true);
};

// A framed item with its stars, level, amount, lock and badge. Its `icon` is the item's picture.
class ItemSlot : public Button {
public:
    Ref<Text> level;   // top right
    Ref<Text> amount;  // bottom right
    Ref<Object> stars, lock, badge;
    Ref<Text> badge_text;

    // Rarity counts from 0. Level, amount, stars, lock and badge stay as they are.
    void set_item(Picture item, int rarity = 0);
    void set_stars(int count);
    // An empty text hides it.
    void set_badge(std::string_view text);
    // An empty well.
    void clear();
};

// A row of buttons of which one is lit, each with a page if it is given one. A tap selects nothing by itself.
class Tabs : public Widget {
public:
    std::vector<Ref<Button>> buttons;
    std::vector<Ref<Object>> pages;

    int selected() const { return selected_; }
    void select(int index);

    // A tap on tab i calls `method(i)`, which should select it.
    template <class T, class Method>
    void on_tap(T& component, Method method) {
        for (int i = 0; i < std::ssize(buttons); ++i) buttons[i]->tapped.connect(component, method, i);
    }

private:
    int selected_ = -1;
};

// A model standing in a widget, fitted to it.
class Figure : public WorldView {
public:
    Ref<Skeleton> skeleton;

    void set_model(std::string_view model, std::string_view skin = {});
};

// Springs up whenever it is shown.
class PopIn : public Component {
protected:
    void OnShow() override;
};

// Turns its object for ever, as rays do behind a prize.
class Spin : public Component {
public:
    explicit Spin(float degrees_per_second) : speed_(degrees_per_second) {}

protected:
    void OnFrame() override;

private:
    float speed_;
};

}  // namespace kit
