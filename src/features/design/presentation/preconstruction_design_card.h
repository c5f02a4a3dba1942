#pragma once

// The procurement route and design card of a pre-construction lead or tender. Until the card
// itself is built this is a placeholder that says what will stand here.

#include <QString>

class QWidget;

namespace corvane::design {

QWidget* createPreconstructionDesignCard(const QString& recordId, bool isLead, QWidget* parent);

} // namespace corvane::design
