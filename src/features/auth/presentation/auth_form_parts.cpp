#include "features/auth/presentation/auth_form_parts.h"

#include "features/auth/presentation/auth_inline_message.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayoutItem>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::auth {

namespace {

QIcon glyphIcon(const QString& glyph) {
    QPixmap pixmap(40, 40);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    font.setPixelSize(26);
    painter.setFont(font);
    painter.setPen(QColor(QStringLiteral("#64748B")));
    painter.drawText(pixmap.rect(), Qt::AlignCenter, glyph);
    return QIcon(pixmap);
}

QPushButton* button(const QString& text, const QString& objectName, const char* role, QWidget* parent) {
    auto* result = new QPushButton(text, parent);
    result->setObjectName(objectName);
    result->setProperty("authRole", QString::fromLatin1(role));
    result->setCursor(Qt::PointingHandCursor);
    return result;
}

} // namespace

QLineEdit* authField(const QString& hint, const QString& objectName, const QString& glyph, QWidget* parent, bool obscure) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(objectName);
    field->setPlaceholderText(hint);
    if (obscure) {
        field->setEchoMode(QLineEdit::Password);
    }
    if (!glyph.isEmpty()) {
        field->addAction(glyphIcon(glyph), QLineEdit::LeadingPosition);
    }
    return field;
}

QAction* fieldAction(QLineEdit* field, const QString& glyph, const QString& objectName, const QString& toolTip) {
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
        question->setStyleSheet(QStringLiteral("color: #475569;"));
        layout->addWidget(question);
    }
    button->setParent(row);
    layout->addWidget(button);
    layout->addStretch();
    return row;
}

void MessageSlot::set(const QString& text, bool isError) {
    clear();
    m_layout->addWidget(new AuthInlineMessage(text, isError, m_layout->parentWidget()));
}

void MessageSlot::clear() {
    while (QLayoutItem* item = m_layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

} // namespace corvane::auth
