/*
 * Lays out a titled panel on top of NotificationOverlayDialog and gates its confirmation. The
 * constructor stacks heading row, body, refusal line and action row from top to bottom, and
 * callers then fill the body and the actions through the accessors. labelledField wraps an input
 * in a box that remembers its own message label, and messageOf and setMessage find that label
 * again from the box alone. Confirming runs through accept(), which closes the dialog only when
 * the installed check has nothing to object to.
 */
#include "features/preconstruction/presentation/preconstruction_dialog.h"

#include "core/theme/corvane_theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace corvane::preconstruction {

namespace {
// Shared key between labelledField, which writes the property, and messageOf, which reads it; both
// have to use the same name or messages silently stop appearing.
const char* const kFieldMessageProperty = "preconstructionFieldMessage";
}

PreconstructionDialog::PreconstructionDialog(QWidget* host, QSize maximum, const QString& title, const QString& accent,
                                             bool scrolling)
    : NotificationOverlayDialog(host, maximum, 16) {
    setWindowTitle(title);
    CorvaneTheme::apply(panel(), CorvaneTheme::light());
    panel()->setObjectName(QStringLiteral("preconstructionDialogPanel"));
    // setStyleSheet replaces the whole sheet, so the existing one is read back and extended. The
    // object name set just before is what the #preconstructionDialogPanel selector matches.
    panel()->setStyleSheet(panel()->styleSheet() +
                           QStringLiteral(" QFrame#preconstructionDialogPanel { background: #FFFFFF; border-radius: 18px; }"
                                          " QLabel { background: transparent; }"));
    auto* column = new QVBoxLayout(panel());
    column->setContentsMargins(24, 20, 24, 18);
    column->setSpacing(12);

    auto* head = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    titles->setSpacing(4);
    if (!accent.isEmpty()) {
        auto* line = new QLabel(accent, panel());
        line->setObjectName(QStringLiteral("preconstructionDialogAccent"));
        line->setStyleSheet(QStringLiteral("color: #4F46E5; font-size: 11px; font-weight: 900;"));
        titles->addWidget(line);
    }
    m_heading = new QLabel(title, panel());
    m_heading->setObjectName(QStringLiteral("preconstructionDialogTitle"));
    // Plain text keeps a title such as "<b>Plot 4</b>" literal instead of letting the label render
    // it as markup.
    m_heading->setTextFormat(Qt::PlainText);
    m_heading->setWordWrap(true);
    m_heading->setStyleSheet(QStringLiteral("color: #111827; font-size: 21px; font-weight: 800;"));
    titles->addWidget(m_heading);
    head->addLayout(titles, 1);
    auto* close = new QToolButton(panel());
    close->setObjectName(QStringLiteral("preconstructionDialogClose"));
    close->setText(QStringLiteral("\u2715"));
    close->setToolTip(QStringLiteral("Close"));
    close->setAutoRaise(true);
    close->setStyleSheet(QStringLiteral("color: #374151; font-size: 16px;"));
    // Goes straight to reject, so the accept check isn't asked when the user closes the dialog.
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    head->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(head);

    auto* content = new QWidget(panel());
    content->setObjectName(QStringLiteral("preconstructionDialogBody"));
    m_body = new QVBoxLayout(content);
    // The extra 10 px on the right when scrolling keeps the fields clear of the vertical scroll
    // bar.
    m_body->setContentsMargins(0, 0, scrolling ? 10 : 0, 0);
    m_body->setSpacing(12);
    // Without scrolling m_scroll stays null, so callers of scrollArea() must allow for that.
    if (scrolling) {
        m_scroll = new QScrollArea(panel());
        m_scroll->setObjectName(QStringLiteral("preconstructionDialogScroll"));
        m_scroll->setWidgetResizable(true);
        m_scroll->setFrameShape(QFrame::NoFrame);
        m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_scroll->setStyleSheet(QStringLiteral("QScrollArea, #preconstructionDialogBody { background: #FFFFFF; }"));
        // The scroll area takes ownership of the content here; its layout is already installed,
        // which QScrollArea needs in order to size it.
        m_scroll->setWidget(content);
        column->addWidget(m_scroll, 1);
    } else {
        column->addWidget(content, 1);
    }

    // Added to the outer column, not to the body, so scrolling can't move the refusal out of
    // sight.
    m_refusal = new QLabel(panel());
    m_refusal->setObjectName(QStringLiteral("preconstructionDialogRefusal"));
    m_refusal->setWordWrap(true);
    m_refusal->setStyleSheet(QStringLiteral("color: #B91C1C; font-size: 12px; font-weight: 700;"));
    m_refusal->hide();
    column->addWidget(m_refusal);

    m_actions = new QHBoxLayout;
    m_actions->setSpacing(10);
    // The leading stretch pushes the buttons that callers append later to the right edge.
    m_actions->addStretch(1);
    column->addLayout(m_actions);
}

// The refusal line is rewritten on each attempt, so an old message never outlives its cause. If
// the check answers "Enter a name", the text shows and the base accept is not called; once it
// answers with an empty string, the line hides and the dialog closes. With no check installed the
// dialog closes at once.
void PreconstructionDialog::accept() {
    const QString refused = m_acceptCheck ? m_acceptCheck() : QString();
    m_refusal->setText(refused);
    m_refusal->setVisible(!refused.isEmpty());
    if (refused.isEmpty()) {
        NotificationOverlayDialog::accept();
    }
}

// Returns a new box that becomes the field's parent; callers add the box to a layout, not the
// field. Set the field's object name before the call, since the helper names are copied from it:
// "tenderName" gives "tenderNameLabel", "tenderNameHint" and "tenderNameMessage".
QWidget* PreconstructionDialog::labelledField(const QString& label, QWidget* field, const QString& hint) {
    auto* box = new QWidget(field->parentWidget());
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto* caption = new QLabel(label, box);
    caption->setObjectName(field->objectName() + QStringLiteral("Label"));
    caption->setStyleSheet(QStringLiteral("color: #111827; font-size: 12px; font-weight: 800;"));
    caption->setBuddy(field);
    layout->addWidget(caption);
    field->setParent(box);
    layout->addWidget(field);
    if (!hint.isEmpty()) {
        auto* hintLine = new QLabel(hint, box);
        hintLine->setObjectName(field->objectName() + QStringLiteral("Hint"));
        hintLine->setWordWrap(true);
        hintLine->setStyleSheet(QStringLiteral("color: #4B5563; font-size: 11px;"));
        layout->addWidget(hintLine);
    }
    auto* message = new QLabel(box);
    message->setObjectName(field->objectName() + QStringLiteral("Message"));
    message->setWordWrap(true);
    message->setStyleSheet(QStringLiteral("color: #B91C1C; font-size: 11px; font-weight: 700;"));
    message->hide();
    layout->addWidget(message);
    // Stored as a QObject pointer, the type messageOf asks the variant for. The label is a child
    // of the box, so the pointer stays valid as long as the box keeps it.
    box->setProperty(kFieldMessageProperty, QVariant::fromValue(static_cast<QObject*>(message)));
    return box;
}

// Expects the box returned by labelledField. For another widget the property is missing and the
// result is null; a null argument is not allowed, as it is dereferenced.
QLabel* PreconstructionDialog::messageOf(QWidget* labelledField) {
    return qobject_cast<QLabel*>(labelledField->property(kFieldMessageProperty).value<QObject*>());
}

// An empty message hides the line again. Passing the inner field instead of its box does nothing,
// because messageOf then finds no label.
void PreconstructionDialog::setMessage(QWidget* labelledField, const QString& message) {
    if (QLabel* line = messageOf(labelledField)) {
        line->setText(message);
        line->setVisible(!message.isEmpty());
    }
}

QCoro::Task<int> showPreconstructionDialog(PreconstructionDialog* dialog) {
    return showOverlayDialog(dialog);
}

} // namespace corvane::preconstruction
