/*
 * Shows or hides a message as a line edit's text is read anew on each change. typedFieldReads
 * picks the amount or count reader by kind, watchTypedField ties its answer to a label's
 * visibility, and typedFieldWithMessage stacks box and label in one holder.
 */
#include "shared/widgets/typed_field_message.h"

#include "core/money/typed_amount.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace corvane {

bool typedFieldReads(const QString& text, TypedFieldKind kind) {
    switch (kind) {
    case TypedFieldKind::Money:
        return !readTypedAmount(text, TypedSign::PositiveOnly).refused();
    case TypedFieldKind::SignedMoney:
        return !readTypedAmount(text, TypedSign::MayBeNegative).refused();
    case TypedFieldKind::Days:
        return !readTypedCount(text).refused();
    case TypedFieldKind::WholeNumber: {
        const TypedAmount read = readTypedAmount(text, TypedSign::PositiveOnly);
        // Text that is neither refused nor read as a figure passes, which lets blank through;
        // "3.5" reads but is not whole, so it fails.
        return !read.refused() && (!read.reads() || read.whole);
    }
    }
    return true;
}

QLabel* watchTypedField(QLineEdit* box, TypedFieldKind kind, const QString& message, QWidget* parent) {
    auto* label = new QLabel(message, parent);
    label->setObjectName(box->objectName() + QStringLiteral("Error"));
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: #DC2626; font-size: 12px;"));
    const auto check = [label, kind](const QString& text) { label->setVisible(!typedFieldReads(text, kind)); };
    // textChanged is silent about text already in the box, so the first check is made by hand.
    check(box->text());
    // With the label as context, the connection ends when the label is destroyed.
    QObject::connect(box, &QLineEdit::textChanged, label, check);
    return label;
}

QWidget* typedFieldWithMessage(QLineEdit* box, TypedFieldKind kind, const QString& message) {
    auto* holder = new QWidget;
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    box->setParent(holder);
    column->addWidget(box);
    column->addWidget(watchTypedField(box, kind, message, holder));
    holder->setFocusProxy(box);
    return holder;
}

} // namespace corvane
