#pragma once

namespace daylo {

// Makes the custom controls known to assistive technology: the button as a push button
// with a press action, the labels by their text, the panel as a grouping. Idempotent.
void registerControlsAccessibility();

}  // namespace daylo
