#include "main.h"

#include <QLabel>
#include <QVBoxLayout>

namespace corvane {

QWidget* createRootWidget(QWidget* parent) {
    auto* root = new QWidget(parent);
    root->setObjectName(QStringLiteral("corvaneRoot"));
    auto* layout = new QVBoxLayout(root);
    auto* title = new QLabel(QStringLiteral("Corvane"), root);
    title->setObjectName(QStringLiteral("productName"));
    title->setAlignment(Qt::AlignCenter);
    QFont font = title->font();
    font.setPointSize(28);
    font.setBold(true);
    title->setFont(font);
    layout->addWidget(title);
    return root;
}

} // namespace corvane
