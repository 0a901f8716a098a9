/*
 * Lays out the cycle of elements as four pictures in a row, with an arrow between neighbours.
 */
#include "frame/scenes/element_chart.h"

kit::Ui build_element_chart(const kit::Builder& parent) {
    const auto chart = parent.row(14).centered();
    // Rock stands at both ends to close the cycle.
    const std::pair<const char*, const char*> ring[] = {
        {"element/rock", "바위"}, {"element/scissors", "가위"}, {"element/paper", "보"}, {"element/rock", "바위"}};
    for (const auto& [picture, name] : ring) {
        // The row is still empty for the first picture, so four pictures get three arrows.
        if (chart.object().child_count() > 0) chart.icon("ui/arrow_right", 36);
        const auto element = chart.column(0);
        element.icon(picture, 64);
        element.label(name, 18);
    }
    return chart;
}
