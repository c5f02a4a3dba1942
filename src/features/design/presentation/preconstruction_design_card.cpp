#include "features/design/presentation/preconstruction_design_card.h"

#include <QLabel>
#include <QVBoxLayout>

namespace corvane::design {

QWidget* createPreconstructionDesignCard(const QString& recordId, bool isLead, QWidget* parent) {
    auto* card = new QWidget(parent);
    card->setObjectName(QStringLiteral("preconstructionDesignCard"));
    card->setProperty("recordId", recordId);
    card->setProperty("isLead", isLead);
    card->setStyleSheet(QStringLiteral("#preconstructionDesignCard { background: #F3F4F6; border-radius: 12px; }"));
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(14, 10, 14, 10);
    auto* text = new QLabel(QStringLiteral("Procurement route and design (to come)"), card);
    text->setObjectName(QStringLiteral("preconstructionDesignCardPlaceholder"));
    text->setStyleSheet(QStringLiteral("color: #4B5563; font-size: 12px; font-weight: 700; background: transparent;"));
    layout->addWidget(text);
    return card;
}

} // namespace corvane::design
