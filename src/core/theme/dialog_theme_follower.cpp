#include "core/theme/dialog_theme_follower.h"

#include "core/theme/corvane_theme.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFileDialog>

namespace corvane {

namespace {

ThemeBrightness brightnessAbove(const QWidget* parent) {
    for (const QWidget* widget = parent; widget; widget = widget->parentWidget()) {
        const QVariant brightness = widget->property(CorvaneTheme::kBrightnessProperty);
        if (brightness.isValid()) {
            return ThemeBrightness(brightness.toInt());
        }
    }
    // The application always runs in the dark theme; light looks are local and named.
    return ThemeBrightness::Dark;
}

void follow(QDialog* dialog) {
    if (dialog->property(CorvaneTheme::kBrightnessProperty).isValid() || qobject_cast<QFileDialog*>(dialog)) {
        return;
    }
    const CorvaneThemeData theme = brightnessAbove(dialog->parentWidget()) == ThemeBrightness::Dark ? CorvaneTheme::dark()
                                                                                                      : CorvaneTheme::light();
    const QString ownSheet = dialog->styleSheet();
    // The palette first: a style sheet's polish keeps the palette it finds.
    dialog->setPalette(theme.palette);
    CorvaneTheme::apply(dialog, theme);
    if (!ownSheet.isEmpty()) {
        dialog->setStyleSheet(theme.styleSheet + ownSheet);
    }
}

} // namespace

void DialogThemeFollower::installOnApplication() {
    static DialogThemeFollower* follower = nullptr;
    if (follower || !qApp) {
        return;
    }
    follower = new DialogThemeFollower(qApp);
    qApp->installEventFilter(follower);
}

bool DialogThemeFollower::eventFilter(QObject* watched, QEvent* event) {
    // As the dialog is first polished, before its children are: they inherit the theme then.
    if (event->type() == QEvent::Polish) {
        if (auto* dialog = qobject_cast<QDialog*>(watched)) {
            follow(dialog);
        }
    }
    return false;
}

} // namespace corvane
