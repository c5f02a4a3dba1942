#pragma once

#include "core/theme/corvane_theme.h"

#include <QColor>

class QWidget;

// The look of the site records workspace's forms: the portal's theme with its own accent, text
// and input colours, outlined inputs with 8 px corners and heavier labels.
namespace corvane::actions {

struct ActionFormColours {
    QColor accent;      // focused input border and text selection
    QColor text;        // body and display text
    QColor label;       // labels, hints, helper text and input icons
    QColor inputBorder;
    QColor inputFill;
};

ActionFormColours actionFormColours(ThemeBrightness brightness);

// Dark when the portal around `context` is dark and `forceLight` is false. Give it to a widget
// with CorvaneTheme::apply. Field labels (QLabel with "corvaneRole" = "fieldLabel") are drawn at
// weight 800 and hints ("fieldHint") at 700; a focused input shows a 1.6 px accent line.
CorvaneThemeData actionFormTheme(const QWidget* context, bool forceLight = false);

} // namespace corvane::actions
