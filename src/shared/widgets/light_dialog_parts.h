#pragma once

// The parts every light dialog of a form or question is made of.

#include <QString>

class QDialog;
class QLabel;
class QVBoxLayout;
class QWidget;

namespace corvane {

// Names `dialog` and makes it a modal window titled `title` in the light theme, with the roomy
// column (24/22/24/18 margins, 12 apart) that opens with the title as its heading. Returns the
// column.
QVBoxLayout* addLightDialogHead(QDialog* dialog, const QString& objectName, const QString& title,
                                const QString& headingObjectName);

// A dialog's wrapped text under its heading.
QLabel* lightDialogText(const QString& text, const QString& objectName, QWidget* parent);

} // namespace corvane
