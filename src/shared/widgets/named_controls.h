#pragma once

#include <QString>

class QLabel;
class QPushButton;
class QWidget;

namespace corvane {

// A word-wrapped label found by its object name.
QLabel* namedText(const QString& text, const QString& name, QWidget* parent);
// A word-wrapped plain-text label in the style given, named when a name is given.
QLabel* styledPlainText(const QString& text, const QString& style, QWidget* parent, const QString& name = {});
// A button of a theme kind ("text", "filled", "outlined"...); an '&' in the text stays a character.
QPushButton* kindButton(const QString& text, const QString& name, const QString& kind, QWidget* parent);

} // namespace corvane
