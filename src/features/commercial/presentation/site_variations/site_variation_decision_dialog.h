#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

class QWidget;

namespace corvane::commercial {

// One of the quantity surveyor's answers to a pending site variation: a title, the record's bold
// reference line, an explanation and one text field.
struct SiteVariationDecision {
    QString objectName;
    QString title;
    QString referenceLine;
    QString explanation;
    QString fieldLabel;
    QString fieldHint;
    int minimumLines = 2;
    int maximumLines = 4;
    QString confirmLabel;
    // When set, a blank field is refused with this text and the dialog stays open.
    std::optional<QString> blankRefusal;
};

// The trimmed text of the field once confirmed; none when cancelled or dismissed, or when
// `context` went away. The dialog is named `objectName`, its field "decisionText", its error
// "decisionError" and its buttons "decisionCancel" and "decisionConfirm".
QCoro::Task<std::optional<QString>> askSiteVariationDecision(QWidget* context, SiteVariationDecision decision);

} // namespace corvane::commercial
