#include "features/cvr/presentation/cvr_dialog_frame.h"

#include "core/theme/corvane_theme.h"

#include <QLabel>
#include <QVBoxLayout>

namespace corvane::cvr {

QDialog* newCvrDialog(QWidget* parent, const QString& name, const QString& title, QVBoxLayout*& layout) {
    auto* dialog = new QDialog(parent);
    dialog->setObjectName(name + QStringLiteral("Dialog"));
    dialog->setWindowTitle(title);
    CorvaneTheme::apply(dialog, CorvaneTheme::light());
    layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(24, 22, 24, 18);
    layout->setSpacing(12);
    auto* heading = new QLabel(title, dialog);
    heading->setObjectName(name + QStringLiteral("Title"));
    heading->setProperty("corvaneRole", QStringLiteral("dialogTitle"));
    layout->addWidget(heading);
    return dialog;
}

} // namespace corvane::cvr
