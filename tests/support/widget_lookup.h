#pragma once

#include "support/wait_for.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QTest>
#include <QString>
#include <QTextDocument>
#include <QWidget>

namespace corvane::testing {

// The dialog named `name` under `root` once it shows (waiting as waitFor does); null if it never does.
inline QDialog* waitForDialog(QWidget* root, const char* name) {
    // A dialog of the same name closed just before may still be there, hidden, until it is deleted.
    const auto shown = [&]() -> QDialog* {
        for (QDialog* dialog : root->findChildren<QDialog*>(QString::fromLatin1(name))) {
            if (dialog->isVisible()) {
                return dialog;
            }
        }
        return nullptr;
    };
    waitFor([&] { return shown() != nullptr; });
    return shown();
}

// The text `label` shows, as a user reads it: when the label renders its text as markup, the
// words it draws ("<b>x</b>" reads "x"); otherwise its text as it is.
inline QString shownText(const QLabel* label) {
    const Qt::TextFormat format = label->textFormat();
    if (format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(label->text()))) {
        QTextDocument document;
        document.setHtml(label->text());
        return document.toPlainText();
    }
    return label->text();
}

// The text the snack bar in `window` shows; empty while none is there. A bar another message
// replaced is hidden at once but stays until a later turn of the event loop deletes it.
inline QString snackBarText(QWidget* window) {
    for (const QLabel* text : window->findChildren<QLabel*>(QStringLiteral("snackBarText"))) {
        if (!text->parentWidget()->isHidden()) {
            return shownText(text);
        }
    }
    return QString();
}

// Opens `select`'s menu with the mouse and clicks its entry at `index`, as a user does; true once
// the menu took the click and closed. The menu ignores a release that comes too soon after it
// opened, timed by a timer a busy machine can run late, so an ignored click is made again.
inline bool clickMenuEntry(QComboBox* select, int index) {
    QTest::mouseClick(select, Qt::LeftButton);
    QAbstractItemView* view = select->view();
    if (index < 0 || !waitFor([&] { return view->isVisible(); })) {
        return false;
    }
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    const QPoint entry = view->visualRect(view->model()->index(index, 0)).center();
    QElapsedTimer waited;
    waited.start();
    while (view->isVisible() && waited.elapsed() < 10000) {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, entry);
        waitFor([&] { return !view->isVisible(); }, 300);
    }
    return !view->isVisible();
}

} // namespace corvane::testing
