/*
 * Builds the widgets the auth forms share: fields with glyph icons, buttons in three roles, a
 * centred footer row and a slot that shows one message at a time. Glyphs can be painted ahead on a
 * worker thread; the icon lookup then takes them from a shared future, and paints on the spot when
 * nothing was prepared or the glyph is not among them. Preparation therefore only helps fields
 * created after it was started.
 */
#include "features/auth/presentation/auth_form_parts.h"

#include "core/theme/theme_fonts_loading.h"
#include "features/auth/presentation/auth_inline_message.h"

#include <QAction>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLayoutItem>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <future>
#include <map>

namespace corvane::auth {

namespace {

// Drawn into an image, which a worker thread may paint as well; a pixmap of it has the same pixels
// as one painted directly.
QImage glyphImage(const QString& glyph) {
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels, so it must be cleared before the glyph is drawn over
    // it.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    font.setPixelSize(26);
    painter.setFont(font);
    painter.setPen(QColor(QStringLiteral("#64748B")));
    painter.drawText(image.rect(), Qt::AlignCenter, glyph);
    return image;
}

using GlyphImages = std::map<QString, QImage>;

// Set and read on the main thread only.
std::shared_future<GlyphImages>& preparedGlyphs() {
    static std::shared_future<GlyphImages> prepared;
    return prepared;
}

QIcon glyphIcon(const QString& glyph) {
    // The future is invalid until prepareFieldGlyphs has run, and get() may not be called on it
    // before that. Once valid, get() blocks until the worker has finished every glyph, and
    // rethrows anything the worker threw.
    if (const auto& prepared = preparedGlyphs(); prepared.valid()) {
        const GlyphImages& images = prepared.get();
        if (const auto found = images.find(glyph); found != images.end()) {
            // The pixmap is made here and not in the worker, because QPixmap belongs to the GUI
            // thread.
            return QIcon(QPixmap::fromImage(found->second));
        }
    }
    return QIcon(QPixmap::fromImage(glyphImage(glyph)));
}

QPushButton* button(const QString& text, const QString& objectName, const char* role, QWidget* parent) {
    auto* result = new QPushButton(text, parent);
    result->setObjectName(objectName);
    result->setProperty("authRole", QString::fromLatin1(role));
    result->setCursor(Qt::PointingHandCursor);
    return result;
}

} // namespace

void prepareFieldGlyphs(const QStringList& glyphs) {
    // After the theme's faces: both take the font database's lock, and the faces come first.
    const std::shared_future<QString> fonts = themeFontsBeingLoaded();
    // The async policy forces a thread of its own; the default could defer the painting to the
    // first get(). The lambda copies its captures, so it does not depend on this call's scope.
    // Sharing the future moves its state into the static, so nothing waits here on a first call; a
    // second call may wait for an unfinished earlier worker as its future is replaced.
    preparedGlyphs() = std::async(std::launch::async, [glyphs, fonts] {
                           if (fonts.valid()) {
                               fonts.wait();
                           }
                           GlyphImages images;
                           for (const QString& glyph : glyphs) {
                               // A glyph listed twice is painted twice, but the map keeps the
                               // first image.
                               images.emplace(glyph, glyphImage(glyph));
                           }
                           return images;
                       }).share();
}

QLineEdit* authField(const QString& hint, const QString& objectName, const QString& glyph, QWidget* parent, bool obscure) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(objectName);
    field->setPlaceholderText(hint);
    if (obscure) {
        field->setEchoMode(QLineEdit::Password);
    }
    // An empty glyph gives a field without a leading icon.
    if (!glyph.isEmpty()) {
        field->addAction(glyphIcon(glyph), QLineEdit::LeadingPosition);
    }
    return field;
}

QAction* fieldAction(QLineEdit* field, const QString& glyph, const QString& objectName, const QString& toolTip) {
    // The field owns the new action; the caller gets it to connect to.
    QAction* action = field->addAction(glyphIcon(glyph), QLineEdit::TrailingPosition);
    action->setObjectName(objectName);
    action->setToolTip(toolTip);
    return action;
}

QPushButton* primaryButton(const QString& text, const QString& objectName, QWidget* parent) {
    return button(text, objectName, "primary", parent);
}

QPushButton* textButton(const QString& text, const QString& objectName, QWidget* parent) {
    return button(text, objectName, "text", parent);
}

QPushButton* outlinedButton(const QString& text, const QString& objectName, QWidget* parent) {
    return button(text, objectName, "outlined", parent);
}

QWidget* footerRow(const QString& text, QPushButton* button, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    if (!text.isEmpty()) {
        auto* question = new QLabel(text, row);
        question->setObjectName(QStringLiteral("authFooterQuestion"));  // coloured by the card's sheet
        layout->addWidget(question);
    }
    // The row takes the button over from its former parent and deletes it with itself.
    button->setParent(row);
    layout->addWidget(button);
    layout->addStretch();
    return row;
}

void MessageSlot::set(const QString& text, bool isError) {
    // Cleared first, so a new message replaces the old one instead of stacking below it.
    clear();
    auto* message = new AuthInlineMessage(text, isError, m_layout->parentWidget());
    m_layout->addWidget(message);
    // The message lies below the button that caused it, which on a short window is at the
    // viewport's foot: the card scrolls to show it whole once it has its place.
    QPointer<AuthInlineMessage> shown(message);
    // A zero timer runs once control is back in the event loop. With the message as context
    // object, the call is dropped if the message is deleted before then.
    QTimer::singleShot(0, message, [shown] {
        for (QWidget* ancestor = shown ? shown->parentWidget() : nullptr; ancestor; ancestor = ancestor->parentWidget()) {
            if (auto* area = qobject_cast<QScrollArea*>(ancestor)) {
                // The layouts first, so the area's scroll range holds the message.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                // The 12 pixels keep the message off the viewport's upper and lower edge. The
                // nearest enclosing scroll area is the one that scrolls, and without one nothing
                // happens.
                area->ensureWidgetVisible(shown, 0, 12);
                return;
            }
        }
    });
}

void MessageSlot::clear() {
    // takeAt only detaches the layout item; its widget would stay visible as a child of the
    // parent, so both are deleted. An item without a widget gives null, which delete accepts. The
    // deletion is immediate, so this must not run from a handler of the message itself.
    while (QLayoutItem* item = m_layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

} // namespace corvane::auth
