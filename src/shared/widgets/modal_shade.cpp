/*
 * Darkens a dialog's parent window for as long as the dialog shows. A keeper object owned by the
 * dialog watches its show and hide events, and creates and deletes a shade widget that belongs to
 * the other window. The shade only paints: it takes no clicks or focus, so holding back input is
 * left to the dialog's modality.
 */
#include "shared/widgets/modal_shade.h"

#include <QDialog>
#include <QEvent>
#include <QPainter>
#include <QPointer>

namespace corvane {

namespace {

const char* const kShadeName = "modalShade";
const char* const kKeeperName = "modalShadeKeeper";

class ModalShade : public QWidget {
public:
    explicit ModalShade(QWidget* window)
        : QWidget(window) {
        setObjectName(QString::fromLatin1(kShadeName));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        window->installEventFilter(this);
        // The filter only hears of later resizes, so the first size is set here.
        setGeometry(window->rect());
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parentWidget() && event->type() == QEvent::Resize) {
            setGeometry(parentWidget()->rect());
        }
        return false;
    }

    // Black at 138 of 255, about 54 %, so the page stays readable beneath.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0, 0, 0, 138));
    }
};

class ShadeKeeper : public QObject {
public:
    explicit ShadeKeeper(QDialog* dialog)
        : QObject(dialog) {
        setObjectName(QString::fromLatin1(kKeeperName));
        dialog->installEventFilter(this);
    }

    // Covers a dialog destroyed without a hide event. The window owns the shade and may go first;
    // the QPointer is then null, and deleting null does nothing.
    ~ShadeKeeper() override { delete m_shade.data(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A widget, not a dialog: a dialog being taken apart is only a widget by its last events.
        auto* dialog = static_cast<QWidget*>(watched);
        // Show can come again without a hide between, and the check keeps that from stacking a
        // second shade.
        if (event->type() == QEvent::Show && !m_shade) {
            QWidget* parent = dialog->parentWidget();
            if (parent && parent->window() != dialog) {
                m_shade = new ModalShade(parent->window());
                m_shade->show();
                m_shade->raise();
            }
        } else if (event->type() == QEvent::Hide) {
            delete m_shade.data();
        }
        return false;
    }

private:
    QPointer<QWidget> m_shade;
};

} // namespace

// Call it before the dialog is shown, because the shade is made on the Show event. The keeper is
// found by name, so a repeated call adds nothing.
void shadeParentWhileShown(QDialog* dialog) {
    if (dialog && !dialog->findChild<QObject*>(QString::fromLatin1(kKeeperName), Qt::FindDirectChildrenOnly)) {
        new ShadeKeeper(dialog);
    }
}

QWidget* modalShadeOf(const QWidget* window) {
    return window ? window->findChild<QWidget*>(QString::fromLatin1(kShadeName), Qt::FindDirectChildrenOnly) : nullptr;
}

} // namespace corvane
