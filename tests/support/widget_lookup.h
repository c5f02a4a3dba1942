#pragma once

#include "support/wait_for.h"

#include <QDialog>
#include <QLabel>
#include <QString>
#include <QWidget>

namespace corvane::testing {

// The dialog named `name` under `root` once it shows (waiting as waitFor does); null if it never does.
inline QDialog* waitForDialog(QWidget* root, const char* name) {
    QDialog* found = nullptr;
    waitFor([&] {
        found = root->findChild<QDialog*>(QString::fromLatin1(name));
        return found && found->isVisible();
    });
    return found && found->isVisible() ? found : nullptr;
}

// The text of the snack bar in `window`; empty while none is there.
inline QString snackBarText(QWidget* window) {
    auto* text = window->findChild<QLabel*>(QStringLiteral("snackBarText"));
    return text ? text->text() : QString();
}

} // namespace corvane::testing
