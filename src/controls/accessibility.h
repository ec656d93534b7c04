#pragma once

class QWidget;

namespace daylo {

// Makes the custom controls known to assistive technology: the button as a push button
// with a press action, the labels by their text, the panel as a grouping. Idempotent.
void registerControlsAccessibility();

// Makes a painted widget known as text to read (its accessible name is the text), as a
// label would be.
void markAsStaticText(QWidget* widget);

}  // namespace daylo
