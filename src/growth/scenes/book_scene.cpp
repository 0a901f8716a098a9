/*
 * Builds the widgets of the book scene: four catalogue pages with a grid of cells beside a detail
 * panel, and one page that lists the collections. The builders leave their widgets in fields of
 * the book, grouped by page or by list row, and bind the taps to the book's handlers, so the texts
 * left empty here are for the book to fill. build_book adds the book first, because the builders
 * read its tables and write into it, and then makes the frame, the tabs and the pages. Tabs and
 * pages are matched by position.
 */
#include "growth/collection_book.h"
#include "kit/screen.h"

namespace {

using namespace theme;
using Book = Scr_Dictionary;
using Page = Book::Page;

constexpr float kSideWidth = 500, kSetSlot = 64;

// Holds what differs between the catalogue pages. The two lists may be left out, as for the runes,
// and then the page gets no row captions and no dropdown.
struct CataloguePlan {
    Page page;
    int columns;
    float cell;
    std::vector<std::string> groups;       // the captions of its rows, if they have any
    std::vector<std::string> sub_options;  // in the order of their enumeration
};

// Cells are numbered through the whole page and not per group, and are stored in that order. With
// groups of 5, group 2 covers cells 10 to 14. The same number names the slot and goes to
// SeletedGridItem.
void build_cells(Book& book, const kit::Builder& parent, const CataloguePlan& plan) {
    const auto [groups, group_size] = Book::shape_of(plan.page);
    const auto shelf = parent.panel().named("items").grow().centered();
    for (int group = 0; group < groups; ++group) {
        const auto line = shelf.row(kPadding).centered();
        // An empty list means no captions, but a list that is shorter than the number of groups
        // makes at() throw.
        if (!plan.groups.empty()) line.label(plan.groups.at(group)).color(kMuted).width(70);
        const auto grid = line.grid(plan.columns, Vec2(plan.cell));
        for (int cell = group * group_size; cell < (group + 1) * group_size; ++cell) {
            book.m_Catalogues[plan.page].cells.push_back(
                grid.item_slot(std::to_string(cell), plan.cell).on_tap(book, &Book::SeletedGridItem, plan.page, cell));
        }
    }
}

// A number between a minus and a plus button, which call `step` with -1 and 1. Returns the number.
Ref<Text> stepper(const kit::Builder& parent, std::string name, std::string_view caption,
                  const std::function<void(int)>& step) {
    const auto line = parent.row().named(std::move(name));
    line.label(caption).color(kMuted).width(60);
    // std::bind keeps its own copy of the function, which matters because callers pass a temporary
    // made from a lambda.
    line.icon_button("down", "ui/minus", kOtherButton).width(72).on_tap(std::bind(step, -1));
    const auto number = line.well().layered().grow().label({}, kLargeText);
    line.icon_button("up", "ui/plus", kOtherButton).width(72).on_tap(std::bind(step, 1));
    return number;
}

kit::Ui build_catalogue(Book& book, const kit::Builder& pages, const CataloguePlan& plan) {
    const Page page = plan.page;
    const auto root = pages.row(kPadding);
    build_cells(book, root, plan);

    // This is the entry whose cells build_cells has just filled; the rest of the function adds the
    // side panel's widgets to it.
    auto& view = book.m_Catalogues[page];
    const auto side = root.panel().width(kSideWidth);
    const auto head = side.row(kPadding);
    view.item = head.item_slot({}, 132).ghost();
    const auto titles = head.column().grow().centered();
    view.name = titles.heading().left();
    view.main_option = titles.label({}, 22).left();

    // The page is captured by value since the local is gone when a button is tapped. The book is
    // captured by reference and has to outlive the buttons.
    view.level_text = stepper(side, "level", "강화", [&book, page](int step) { book.UpDownUpgrade(page, step); });
    // On the other pages star_text stays unset.
    if (page == Page::Gear)
        view.star_text = stepper(side, "stars", "등급", [&book](int step) { book.UpDownStar(step); });
    // Pages without sub-options leave both view.sub_options and view.sub_option unset.
    if (!plan.sub_options.empty()) {
        const auto line = side.row();
        line.label("옵션").color(kMuted).width(60);
        view.sub_options =
            line.dropdown("option", plan.sub_options).grow().on_change(book, &Book::ItemInfoUpdate, page);
        view.sub_option = line.label({}, kLargeText).color(kGood).width(120);
    }

    const auto card = side.card().grow().pad(20).gap(kGap);
    // Accessories get a fixed text, so their view.sources stays unset; the other pages get an
    // empty paragraph for the book to fill.
    if (page == Page::Accessories) {
        card.heading("장신구의 옵션").left();
        card.divider();
        card.paragraph(
                "반지와 목걸이에는 추가 옵션이 무작위로 붙습니다. 옵션을 골라 강화 단계마다의 수치를 살펴보세요.")
            .left();
    } else {
        card.heading("획득 방법").left();
        card.divider();
        view.sources = card.paragraph().left();
    }
    return root;
}

kit::Ui build_collection(Book& book, const kit::Builder& pages, const kit::Builder& root) {
    const auto page = pages.row(kPadding);
    const auto list = page.panel().grow().pad(kGap).scroll_column(6).named("sets");
    for (const CustomDic& row : book.m_CollectionInfoList) {
        const auto line = list.well().across().gap(6).pad(kPadding, 6, 6, 6);
        // The reference is used up before the next emplace_back, which may move the elements.
        auto& view = book.m_Sets.emplace_back(Book::SetView{line.label().left().grow()});
        for (std::size_t i = 0; i < set_numbers(row).size(); ++i)
            view.slots.push_back(line.item_slot({}, kSetSlot).ghost());
    }

    const auto side = page.panel().width(340);
    const auto head = side.row();
    head.heading("수집 효과").left().grow();
    const auto card = side.card().grow().pad(20).gap(kPadding);
    // The note for the empty state and the bonus labels share one card; the labels start without
    // text.
    book.m_NoBonusNote = card.paragraph("아직 완성한 수집이 없습니다.").color(kCardMuted).grow();
    for (int i = 0; i < kCollectionBonusKinds; ++i) book.m_BuffTextList.push_back(card.label().left());

    // The popup hangs on the screen's root and not on the page, so it is no part of the page's row
    // layout.
    const auto help = kit::popup(root, "collection_help", "수집이란?", 680);
    help.body.card()
        .pad(24)
        .paragraph(
            "장비와 심볼 화면에서 '수집'을 누르면 그 아이템은 사라지고 도감에 기록됩니다.\n\n"
            "한 줄의 아이템을 모두 기록하면 그 줄의 효과를 영원히 얻습니다. 한 번 기록한 아이템은 모든 줄에서 "
            "인정됩니다.")
        .left();
    book.m_CollectionHelpPanel = help.root;
    // The lambda copies the popup's handles, as the local is gone by the time of the tap.
    head.icon_button("help", "ui/help").on_tap([help] { help.root->show(); });
    help.close.on_tap([help] { help.root->hide(); });
    return page;
}

void build_book(Scene& scene) {
    auto& book = scene.add<Book>();
    const auto screen = kit::screen(scene, "도감", "menu/book", order::kBook);
    // The screen starts hidden, and m_Canvas is the handle for showing it.
    book.m_Canvas = screen.root.hidden();
    screen.close.on_tap(book, &Book::CloseScene, true);

    const auto tabs =
        screen.body.down().gap(kGap).tabs("tabs", {"영웅 장비", "용병 심볼", "룬", "수집", "장신구"},
                                          {"menu/equipment", "menu/symbol", "menu/rune", "menu/book", "gear/ring_con"});
    const auto pages = screen.body.stack().grow();
    // The order has to match the captions and pictures of the tabs above. A braced list is
    // evaluated from left to right, so the pages are also created in this order.
    tabs->pages = {
        build_catalogue(book, pages, {Page::Gear, 5, kSlot, {"무기", "갑옷", "투구", "장갑", "신발"}}),
        build_catalogue(book, pages,
                        {Page::Symbols,
                         4,
                         148,
                         {},
                         {"골드획득량", "공격력", "공격속도", "사거리", "치명타 확률", "치명타 대미지"}}),
        build_catalogue(book, pages, {Page::Runes, 5, 128}),
        build_collection(book, pages, screen.root),
        build_catalogue(
            book, pages,
            {Page::Accessories,
             4,
             140,
             {"반지", "목걸이"},
             {"공격력", "방어력", "체력", "무기 공격력", "갑옷 방어력", "투구 체력", "무기 공격력(%)", "갑옷 방어력(%)",
              "투구 체력(%)", "용병 공격력", "용병 스킬 대미지", "모든 스킬레벨", "골드 획득량"}}),
    };
    tabs->on_tap(book, &Book::SwitchMenu);
    tabs->select(0);
    book.m_Menu = tabs;
}

const SceneEntry kEntry{"Scene_Dictionary", build_book};

}  // namespace
