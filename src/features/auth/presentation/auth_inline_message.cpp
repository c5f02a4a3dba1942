/*
 * Builds a bordered box around one wrapped label. The error flag picks the colours once, at
 * construction, so a different message or kind needs a new box.
 */
#include "features/auth/presentation/auth_inline_message.h"

#include "features/auth/presentation/wrapped_label.h"

#include <QLabel>
#include <QVBoxLayout>

namespace corvane::auth {

AuthInlineMessage::AuthInlineMessage(QString text, bool isError, QWidget* parent)
    : QFrame(parent), m_label(new WrappedLabel(text, this)), m_isError(isError) {
    setObjectName(QStringLiteral("authInlineMessage"));
    setProperty("isError", isError);
    const QString border = isError ? QStringLiteral("#EF4444") : QStringLiteral("#22C55E");
    const QString fill = isError ? QStringLiteral("#FFF1F2") : QStringLiteral("#ECFDF3");
    const QString ink = isError ? QStringLiteral("#991B1B") : QStringLiteral("#166534");
    // The three colours go in as %1 to %3: an error gets border #EF4444, fill #FFF1F2 and ink
    // #991B1B. QLabel is itself a QFrame, so the name in the first selector keeps the box's border
    // off the label.
    setStyleSheet(QStringLiteral("QFrame#authInlineMessage { border: 1px solid %1; background: %2; border-radius: 12px; }"
                                 "QLabel#authInlineMessageText { color: %3; font-weight: 700; background: transparent; border: none; }")
                      .arg(border, fill, ink));
    m_label->setObjectName(QStringLiteral("authInlineMessageText"));
    m_label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->addWidget(m_label);
}

QString AuthInlineMessage::text() const {
    return m_label->text();
}

} // namespace corvane::auth
