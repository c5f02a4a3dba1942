/*
 * Sets up the shared frame of a light dialog: the first helper prepares the dialog and returns its
 * column, and the second makes a text label that the caller must add to that column itself.
 */
#include "shared/widgets/light_dialog_parts.h"

#include "core/theme/corvane_theme.h"

#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>

namespace corvane {

QVBoxLayout* addLightDialogHead(QDialog* dialog, const QString& objectName, const QString& title,
                                const QString& headingObjectName) {
    dialog->setObjectName(objectName);
    dialog->setWindowTitle(title);
    dialog->setModal(true);
    CorvaneTheme::apply(dialog, CorvaneTheme::light());
    // This becomes the dialog's own layout, so the dialog must not have one already.
    auto* column = new QVBoxLayout(dialog);
    column->setContentsMargins(24, 22, 24, 18);
    column->setSpacing(12);
    auto* heading = new QLabel(title, dialog);
    heading->setObjectName(headingObjectName);
    // Style sheets can select on this property. It is set before the label is first shown, as a
    // later change would need the style applied again.
    heading->setProperty("corvaneRole", QStringLiteral("dialogTitle"));
    column->addWidget(heading);
    return column;
}

QLabel* lightDialogText(const QString& text, const QString& objectName, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setProperty("corvaneRole", QStringLiteral("dialogContent"));
    label->setWordWrap(true);
    return label;
}

} // namespace corvane
