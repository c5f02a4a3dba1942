/*
 * Turns one decoded command line into an action on the visible Qt widgets and one marked reply
 * line on standard output. run() decodes the line, carryOut() picks a branch by its first word,
 * and find() resolves the second word to a widget in the windows shownWindows() lists, front
 * first. Verbs that need no such widget are answered before the shared find() call, the others
 * after it. Clicks, triggers, key presses and quitting are put off to the event loop, so their
 * reply goes out before their effects begin; typing and choosing take effect before the reply.
 */
#include "journeys/peer/peer_driver.h"

#include "core/platform/file_open_dialog.h"
#include "core/platform/image_picker/image_picker.h"
#include "core/platform/url_launch/url_launcher.h"
#include "support/platform/fake_file_dialogs.h"
#include "support/platform/recording_url_launcher.h"
#include "support/platform/scripted_photo_picker.h"
#include "support/screenshot.h"
#include "support/wait_for.h"
#include "support/widget_lookup.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QAbstractSpinBox>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <iostream>

namespace corvane::testing {
namespace {

// Every ampersand goes, not only the one marking a shortcut: "&Save" reads as "Save", and "A && B"
// as "A  B" with two spaces.
QString withoutMnemonic(QString text) {
    return text.remove(QLatin1Char('&'));
}

// An empty result means either a widget with no text or a kind not read here, such as a plain
// container. The "text" command takes it as the cue to look for an editor inside.
QString shownTextOf(QWidget* widget) {
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        return shownText(label);
    }
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        return withoutMnemonic(button->text());
    }
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        return edit->text();
    }
    if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) {
        return plain->toPlainText();
    }
    if (auto* rich = qobject_cast<QTextEdit*>(widget)) {
        return rich->toPlainText();
    }
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        return combo->currentText();
    }
    return widget->isWindow() ? widget->windowTitle() : QString();
}

// Whether `widget` is what `window` shows at the widget's centre (itself or a child of it).
bool onTop(QWidget* window, QWidget* widget) {
    // childAt() gives the innermost child at the point, for example a label inside a card, so a
    // hit on a descendant counts for the widget as well. A centre outside the window hits nothing,
    // and the widget is then not on top.
    const QPoint centre = widget->mapTo(window, widget->rect().center());
    QWidget* at = window->childAt(centre);
    return at && (at == widget || widget->isAncestorOf(at));
}

// A field that wraps its editor (the site app's text fields): the editor it holds.
QWidget* typingField(QWidget* widget) {
    // Spin boxes are listed themselves although they hold a line edit: the outer box has to be the
    // one returned, because "type" sets its value as a number.
    const auto editable = [](QWidget* candidate) {
        return qobject_cast<QLineEdit*>(candidate) || qobject_cast<QPlainTextEdit*>(candidate) ||
               qobject_cast<QTextEdit*>(candidate) || qobject_cast<QAbstractSpinBox*>(candidate);
    };
    if (editable(widget)) {
        return widget;
    }
    for (QWidget* inner : widget->findChildren<QWidget*>()) {
        if (editable(inner) && inner->isVisible()) {
            return inner;
        }
    }
    // With no visible editor inside, the widget itself comes back, never null; "type" then finds
    // no cast that fits and answers "missing".
    return widget;
}

// Runs `act` once control is back in the event loop, so a modal dialog it opens does not hold up
// the reply (later commands then run inside the dialog's own loop).
void later(QWidget* widget, std::function<void(QWidget*)> act) {
    // The widget may be deleted between the reply and the timer. The guard is null by then and the
    // act is dropped, although "ok" has already been sent.
    QPointer<QWidget> guard(widget);
    QTimer::singleShot(0, qApp, [guard, act] {
        if (guard) {
            act(guard.data());
        }
    });
}

} // namespace

PeerDriver::PeerDriver(QWidget* mainWindow) : m_main(mainWindow), m_launcher(std::make_shared<RecordingUrlLauncher>()) {
    // Nothing the peer opens leaves the machine: addresses are recorded for the "opened" command.
    setUrlLauncher(m_launcher);
}

// The mark sets replies apart from other lines on the same stream, such as those of the contrast
// walk. The flush is needed because output to a pipe is buffered, and the waiting side would not
// see the reply.
void PeerDriver::run(const QByteArray& line) {
    const QStringList reply = carryOut(peer::decodeLine(line));
    std::cout << peer::kReplyMark.constData() << peer::encodeLine(reply).constData() << std::flush;
}

// The order is a rule the callers rely on: the modal window, then a popup, then other visible
// windows, and the main window last. Whoever takes the first entry as the front window gets the
// main one only when nothing else is shown over it.
QList<QWidget*> PeerDriver::shownWindows() const {
    QList<QWidget*> windows;
    if (QWidget* modal = QApplication::activeModalWidget()) {
        windows << modal;
    }
    if (QWidget* popup = QApplication::activePopupWidget()) {
        windows << popup;
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // The modal window and the popup are top-level widgets too, so without the contains() test
        // they would be listed twice.
        if (window->isVisible() && !windows.contains(window) && window != m_main) {
            windows << window;
        }
    }
    // m_main turns null by itself once the window is deleted, which closing it brings about, so it
    // is tested before use.
    if (m_main && m_main->isVisible() && !windows.contains(m_main)) {
        windows << m_main;
    }
    return windows;
}

// Object names are tried in all windows before any visible text is, so a name in the main window
// wins over a label of the same wording in a dialog. Null means that nothing shown matches.
QWidget* PeerDriver::find(const QString& target) const {
    // "outer/inner": the shown widget `inner` inside the shown widget `outer` (cards alike).
    if (const qsizetype slash = target.indexOf(QLatin1Char('/')); slash > 0) {
        // Only the first slash splits: "card/row/name" looks inside "card" for a widget known as
        // "row/name". The part before it holds no slash, so this call goes one level deep at most.
        QWidget* outer = find(target.left(slash));
        if (!outer) {
            return nullptr;
        }
        const QString inner = target.mid(slash + 1);
        for (QWidget* widget : outer->findChildren<QWidget*>()) {
            // Inside an outer widget the text of editors and combo boxes counts too, unlike in the
            // search by text across the windows below.
            if (widget->isVisible() && (widget->objectName() == inner || shownTextOf(widget).trimmed() == inner)) {
                return widget;
            }
        }
        return nullptr;
    }
    const QList<QWidget*> windows = shownWindows();
    for (QWidget* window : windows) {
        if (window->objectName() == target) {
            return window;
        }
        // Of two shown under one name (a screen and the one it is replacing), the one on top.
        QWidget* first = nullptr;
        for (QWidget* widget : window->findChildren<QWidget*>(target)) {
            if (widget->isVisible()) {
                first = first ? first : widget;
                if (onTop(window, widget)) {
                    return widget;
                }
            }
        }
        // No match was on top, as when it is scrolled out of view: the first visible one still
        // answers, before windows further back are searched.
        if (first) {
            return first;
        }
    }
    for (QWidget* window : windows) {
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            // Editors are left out, so words typed into a field are not taken for a button or
            // label with the same wording.
            const bool readable = qobject_cast<QAbstractButton*>(widget) || qobject_cast<QLabel*>(widget);
            if (readable && widget->isVisible() && shownTextOf(widget).trimmed() == target) {
                return widget;
            }
        }
    }
    return nullptr;
}

// The first word of the reply is the outcome, and anything after it is the answer. value() gives
// an empty string for an argument that was not sent, so a short command needs no length check.
QStringList PeerDriver::carryOut(const QStringList& command) {
    const QString verb = command.value(0);
    const QString target = command.value(1);
    const QString ok = QStringLiteral("ok");
    const QString missing = QStringLiteral("missing");
    if (verb == QLatin1String("title")) {
        QWidget* front = shownWindows().value(0, m_main.data());
        return {ok, front ? front->windowTitle() : QString()};
    }
    if (verb == QLatin1String("wait")) {
        // The limit is 20000 when none is sent; one that is not a number becomes 0 through
        // toInt().
        return {waitFor([&] { return find(target) != nullptr; }, command.value(2, QStringLiteral("20000")).toInt()) ? ok : missing};
    }
    if (verb == QLatin1String("gone")) {
        return {waitFor([&] { return find(target) == nullptr; }, command.value(2, QStringLiteral("20000")).toInt()) ? ok
                                                                                                            : QStringLiteral("shown")};
    }
    if (verb == QLatin1String("texts")) {
        QStringList texts{ok};
        for (QWidget* window : shownWindows()) {
            for (QWidget* widget : window->findChildren<QWidget*>()) {
                const bool readable = qobject_cast<QAbstractButton*>(widget) || qobject_cast<QLabel*>(widget);
                const QString text = readable && widget->isVisible() ? shownTextOf(widget).trimmed() : QString();
                if (!text.isEmpty()) {
                    texts << text;
                }
            }
        }
        return texts;
    }
    if (verb == QLatin1String("trigger")) {
        for (QWidget* window : shownWindows()) {
            for (QAction* action : window->findChildren<QAction*>()) {
                // The first enabled action with this text is taken. A disabled one is passed over
                // and ends in "missing", where "click" would answer "disabled".
                if (action->isEnabled() && withoutMnemonic(action->text()) == target) {
                    QPointer<QAction> guard(action);
                    QTimer::singleShot(0, qApp, [guard] {
                        if (guard) {
                            guard->trigger();
                        }
                    });
                    return {ok};
                }
            }
        }
        return {missing};
    }
    if (verb == QLatin1String("files")) {
        QFile file(target);
        if (!file.open(QIODevice::ReadOnly)) {
            return {missing};
        }
        const QByteArray bytes = file.readAll();
        // The same file is set as the answer of both the open dialog and the photo picker, so the
        // command works whichever of the two the next step opens. The bytes are read now; a later
        // change on disk does not reach them.
        auto dialog = FakeFileOpenDialog::install();
        dialog->answer({OpenedFile{QFileInfo(target).fileName(), target, bytes, bytes.size()}});
        auto picker = std::make_shared<ScriptedPhotoPicker>();
        picker->picks.push_back({PickedImage{target, bytes}});
        ImagePicker::install(picker);
        return {ok};
    }
    if (verb == QLatin1String("key")) {
        // Keys pressed in the front window, as a person presses them there (F5, Ctrl+R).
        QWidget* front = shownWindows().value(0, m_main.data());
        if (!front) {
            return {missing};
        }
        front->activateWindow();
        QWidget* focused = QApplication::focusWidget();
        // The focused widget gets the keys only if it belongs to the front window; otherwise the
        // window itself does, so a field left focused in a window behind is not typed into.
        later(focused && focused->window() == front ? focused : front,
              [keys = QKeySequence(target)](QWidget* receiver) { QTest::keySequence(receiver, keys); });
        return {ok};
    }
    if (verb == QLatin1String("saveto")) {
        // The next save dialog answers with `target`, as the person picking that path does.
        auto dialog = FakeFileSaveDialog::install();
        dialog->answer(target);
        return {ok};
    }
    if (verb == QLatin1String("opened")) {
        QStringList opened{ok};
        // Reading does not empty the list: each "opened" gives the addresses recorded since the
        // peer started.
        for (const QUrl& url : m_launcher->opened) {
            opened << url.toString();
        }
        return opened;
    }
    if (verb == QLatin1String("shot")) {
        QWidget* front = shownWindows().value(0, m_main.data());
        return front ? QStringList{ok, saveScreenshot(front, target)} : QStringList{missing};
    }
    if (verb == QLatin1String("sample")) {
        // A dialog of its own showing `target` in the ink on the ground given: a window whose
        // reading the tests of the contrast walk know beforehand.
        auto* dialog = new QDialog(m_main);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setObjectName(QStringLiteral("sampleTextDialog"));
        // The arguments are text, ink and ground: "sample", "Faint", "#777777", "#888888" shows
        // Faint in #777777 on #888888. The label's background is transparent, so the dialog's
        // ground is what lies behind the ink.
        dialog->setStyleSheet(QStringLiteral("QDialog { background: %1; }").arg(command.value(3)));
        auto* label = new QLabel(target, dialog);
        // The label's own rule, over whatever the application's theme gives labels in dialogs.
        label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(command.value(2)));
        auto* layout = new QVBoxLayout(dialog);
        layout->addWidget(label);
        dialog->resize(320, 120);
        dialog->show();
        return {ok};
    }
    if (verb == QLatin1String("quit")) {
        // Put off so that "ok" is written before the windows close and the event loop ends.
        QTimer::singleShot(0, qApp, [] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                window->close();
            }
            QApplication::quit();
        });
        return {ok};
    }

    // The verbs from here on share this look-up, so a word that is no verb answers "missing" if
    // its target is not found and "unknown" only if it is.
    QWidget* widget = find(target);
    if (!widget) {
        return {missing};
    }
    if (verb == QLatin1String("text")) {
        // A field of the site app's kit holds its editor inside: its text is the editor's.
        const QString shown = shownTextOf(widget);
        return {ok, shown.isEmpty() ? shownTextOf(typingField(widget)) : shown};
    }
    if (verb == QLatin1String("click")) {
        if (!widget->isEnabled()) {
            return {QStringLiteral("disabled")};
        }
        // A button is clicked through its own method, which works wherever it lies; anything else
        // gets a mouse press and release at its centre.
        later(widget, [](QWidget* shown) {
            if (auto* button = qobject_cast<QAbstractButton*>(shown)) {
                button->click();
            } else {
                QTest::mouseClick(shown, Qt::LeftButton);
            }
        });
        return {ok};
    }
    if (verb == QLatin1String("check")) {
        auto* button = qobject_cast<QAbstractButton*>(widget);
        if (!button) {
            return {missing};
        }
        // Only "1" means checked; any other value, or none, means unchecked.
        const bool wanted = command.value(2) == QLatin1String("1");
        if (button->isChecked() != wanted) {
            // A click, not setChecked(), so that handlers of the clicked signal run as well. A
            // button already in the wanted state is left alone, since a click would turn it the
            // other way.
            later(button, [](QWidget* shown) { static_cast<QAbstractButton*>(shown)->click(); });
        }
        return {ok};
    }
    if (verb == QLatin1String("type")) {
        const QString text = command.value(2);
        widget = typingField(widget);
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            edit->setFocus();
            // Emptied first, because insert() adds at the cursor: "new" over "old" has to give
            // "new", not "oldnew".
            edit->clear();
            edit->insert(text);
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) {
            plain->setPlainText(text);
        } else if (auto* rich = qobject_cast<QTextEdit*>(widget)) {
            rich->setPlainText(text);
        } else if (auto* spin = qobject_cast<QSpinBox*>(widget)) {
            // Text that is no number becomes 0, and setValue() then keeps to the box's range: with
            // a range of 1 to 10, "25" gives 10 and "x" gives 1. The reply is "ok" in both cases.
            spin->setValue(text.toInt());
        } else if (auto* real = qobject_cast<QDoubleSpinBox*>(widget)) {
            real->setValue(text.toDouble());
        } else {
            // Reached by a widget without an editor, and by spin boxes of other kinds, such as a
            // date field.
            return {missing};
        }
        return {ok};
    }
    if (verb == QLatin1String("choose")) {
        auto* combo = qobject_cast<QComboBox*>(widget);
        // -1 stands both for a widget that is no combo box and for an entry that is not in its
        // list.
        const int index = combo ? combo->findText(command.value(2)) : -1;
        if (index < 0) {
            return {missing};
        }
        // As a pick from its list: the change and the activation a user's choice brings.
        combo->setCurrentIndex(index);
        // setCurrentIndex() does not send these two signals, and sends nothing at all when the
        // entry is already the current one; handlers that listen for a user's choice would
        // otherwise not run.
        emit combo->activated(index);
        emit combo->textActivated(combo->itemText(index));
        return {ok};
    }
    return {QStringLiteral("unknown")};
}

} // namespace corvane::testing
