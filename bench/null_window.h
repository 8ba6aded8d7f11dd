#pragma once
// A window layer that draws nothing, for timing the trainer's handlers on
// their own: texts given to controls are dropped, and the radio box and list
// items that a handler reads are the ones the benchmark chose.
#include "platform/window.h"

namespace bench {

void SelectRadio(platform::ControlId radioBox);
void ChooseItem(platform::ControlId comboBox, std::int32_t item);

} // namespace bench
