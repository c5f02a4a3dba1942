#include "features/programme/presentation/planner_dialogs/programme_dialog_frame.h"

#include "shared/widgets/corvane_logo.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane::programme {

namespace {

const char* const frameStyle = R"(
QFrame#programmeDialogPanel { background: #10182E; border: 1px solid #38415E; border-radius: 22px; }
QFrame#programmeDialogPanel QLabel { color: #E6ECF7; background: transparent; }
QLabel#programmeDialogTitle { color: white; font-family: "Inter"; font-size: 22px; font-weight: 800; }
QLabel#programmeDialogSubtitle { color: #B7C3D9; font-family: "Inter"; font-size: 12px; }
QLabel#programmeDialogIconTile { background: #2B2556; border-radius: 12px; }
QFrame#programmeDialogDivider { background: #2E3953; border: none; }
QWidget#programmeDialogFooter { border-top: 1px solid #2E3953; background: transparent; }
QScrollArea#programmeDialogBody, QScrollArea#programmeDialogBody > QWidget, QWidget#programmeDialogBodyContent { background: transparent; border: none; }
QPushButton { min-height: 36px; padding: 0 16px; border-radius: 10px; color: #E6ECF7; background: transparent; border: none; }
QPushButton[buttonKind="outlined"] { border: 1px solid #5A648A; }
QPushButton[buttonKind="filled"] { background: #6D5BD0; color: white; font-weight: 700; }
QPushButton:disabled { color: #6B7590; }
QPushButton[buttonKind="filled"]:disabled { background: #2E3953; }
QLineEdit, QPlainTextEdit { background: #18223D; color: white; border: 1px solid #38415E; border-radius: 10px; padding: 6px; }
)";

} // namespace

ProgrammeDialogFrame::ProgrammeDialogFrame(const QString& title, const QString& subtitle, const QPixmap& icon,
                                           int maximumWidth, QWidget* parent)
    : QDialog(parent), m_maximumWidth(maximumWidth) {
    setWindowTitle(title);
    setModal(true);
    setStyleSheet(QString::fromLatin1(frameStyle));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* panel = new QFrame(this);
    m_panel = panel;
    panel->setObjectName(QStringLiteral("programmeDialogPanel"));
    outer->addWidget(panel);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(22, 20, 22, 16);
    header->setSpacing(14);
    auto* tile = new QLabel(panel);
    tile->setObjectName(QStringLiteral("programmeDialogIconTile"));
    tile->setFixedSize(44, 44);
    tile->setAlignment(Qt::AlignCenter);
    tile->setPixmap(icon);
    header->addWidget(tile, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto* titleLabel = new QLabel(title, panel);
    titleLabel->setObjectName(QStringLiteral("programmeDialogTitle"));
    titleLabel->setWordWrap(true);
    auto* subtitleLabel = new QLabel(subtitle, panel);
    subtitleLabel->setObjectName(QStringLiteral("programmeDialogSubtitle"));
    subtitleLabel->setWordWrap(true);
    texts->addWidget(titleLabel);
    texts->addWidget(subtitleLabel);
    header->addLayout(texts, 1);
    m_logo = new CorvaneLogo(90, false, panel);
    m_logo->setObjectName(QStringLiteral("programmeDialogLogo"));
    header->addWidget(m_logo, 0, Qt::AlignTop);
    layout->addLayout(header);

    auto* divider = new QFrame(panel);
    divider->setObjectName(QStringLiteral("programmeDialogDivider"));
    divider->setFixedHeight(1);
    layout->addWidget(divider);

    m_scroll = new QScrollArea(panel);
    m_scroll->setObjectName(QStringLiteral("programmeDialogBody"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(m_scroll, 1);
}

void ProgrammeDialogFrame::setContent(QWidget* body, QWidget* footer) {
    body->setObjectName(body->objectName().isEmpty() ? QStringLiteral("programmeDialogBodyContent") : body->objectName());
    m_scroll->setWidget(body);
    footer->setParent(m_panel);
    footer->setObjectName(QStringLiteral("programmeDialogFooter"));
    footer->setAttribute(Qt::WA_StyledBackground);
    m_panel->layout()->addWidget(footer);
}

void ProgrammeDialogFrame::fitToWindow() {
    QWidget* window = parentWidget() ? parentWidget()->window() : nullptr;
    const QSize room = window ? window->size() : QSize(m_maximumWidth + 40, 900);
    m_logo->setVisible(dialogFrameShowsLogo(room.width()));
    const int width = std::max(240, std::min(m_maximumWidth, room.width() - 40));
    const int tallest = std::max(200, std::min(int(room.height() * 0.9), room.height() - 40));
    QWidget* body = m_scroll->widget();
    const int chrome = sizeHint().height() - m_scroll->sizeHint().height();
    const int bodyHeight = !body ? 0 : body->hasHeightForWidth() ? body->heightForWidth(width) : body->sizeHint().height();
    const int height = std::min(tallest, chrome + bodyHeight + 16);
    setFixedSize(width, std::max(height, 160));
}

void ProgrammeDialogFrame::showEvent(QShowEvent* event) {
    fitToWindow();
    QDialog::showEvent(event);
}

QPushButton* dialogFrameButton(const QString& text, const QString& objectName, const QString& kind, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setProperty("buttonKind", kind);
    button->setAutoDefault(false);
    return button;
}

} // namespace corvane::programme
