/*
 * Gives the CVR dialogs a common frame: theme, shade over the parent, margins and a heading.
 * Callers fill the returned layout below the heading and finish with a button row.
 */
#include "features/cvr/presentation/cvr_dialog_frame.h"

#include "core/theme/corvane_theme.h"
#include "shared/widgets/modal_shade.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::cvr {

QDialog* newCvrDialog(QWidget* parent, const QString& name, const QString& title, QVBoxLayout*& layout) {
    auto* dialog = new QDialog(parent);
    // Hands the new layout back through the reference; whatever the caller's pointer held before
    // is overwritten.
    layout = frameCvrDialog(dialog, name, title);
    return dialog;
}

QVBoxLayout* frameCvrDialog(QDialog* dialog, const QString& name, const QString& title) {
    // The name is a stem: "cvrExample" gives "cvrExampleDialog" here and "cvrExampleTitle" for the
    // heading. Buttons take their name unchanged.
    dialog->setObjectName(name + QStringLiteral("Dialog"));
    dialog->setWindowTitle(title);
    CorvaneTheme::apply(dialog, CorvaneTheme::light());
    shadeParentWhileShown(dialog);
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(24, 22, 24, 18);
    layout->setSpacing(12);
    auto* heading = new QLabel(title, dialog);
    heading->setObjectName(name + QStringLiteral("Title"));
    heading->setProperty("corvaneRole", QStringLiteral("dialogTitle"));
    layout->addWidget(heading);
    return layout;
}

QPushButton* newCvrDialogButton(QWidget* parent, const QString& name, const QString& text,
                                const QString& kind) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setProperty("buttonKind", kind);
    // Push buttons in a QDialog are auto-default otherwise, and Enter in a field could press one.
    button->setAutoDefault(false);
    return button;
}

QHBoxLayout* addCvrButtonRow(QVBoxLayout* layout) {
    auto* buttons = new QHBoxLayout();
    // The stretch comes first, so buttons added later line up at the right in the order they are
    // added.
    buttons->addStretch();
    layout->addLayout(buttons);
    return buttons;
}

} // namespace corvane::cvr
