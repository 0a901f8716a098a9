#pragma once

#include "kit/ui.h"

// Which element beats which, as a row of icons.
kit::Ui build_element_chart(const kit::Builder& parent);
