#pragma once

#include <QObject>

namespace corvane {

// Gives every dialog the theme of the screen that opened it. A dialog is a window of its own,
// so it inherits neither the colours nor the font of its parent, and a parent outside the themed
// frame (the host's main window) passes on no style sheet either. When a dialog is first
// polished and has no theme of its own (CorvaneTheme::apply), it takes the theme nearest above
// its parent, the dark one when there is none; a style sheet of its own stays on top.
// System file choosers keep the platform's look.
class DialogThemeFollower : public QObject {
    Q_OBJECT

public:
    // Starts theming dialogs; CorvaneStyle::installOnApplication calls it once.
    static void installOnApplication();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};

} // namespace corvane
