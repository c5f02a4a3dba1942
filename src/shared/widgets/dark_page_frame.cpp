/*
 * Builds the fixed skeleton of a dark record page and chooses which of its four frames is seen.
 * startDarkRecordPage puts the app bar above a RecordPageFrames in the column made by
 * startDarkPage, and returns pointers to the parts for the caller to fill and connect. The frames
 * are all built in the constructor, so their accessors work whichever one is showing, and showFor
 * only switches between them. The widgets get their parents on creation and are deleted with the
 * page.
 */
#include "shared/widgets/dark_page_frame.h"

#include "core/theme/corvane_theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace corvane {

QVBoxLayout* startDarkPage(QWidget* page, const QString& name) {
    page->setObjectName(name);
    CorvaneTheme::apply(page, CorvaneTheme::dark());
    // A plain child widget does not paint its palette's background unless told to.
    page->setAutoFillBackground(true);
    // The layout installs itself on the page, so the page must not have one already.
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    return outer;
}

QFrame* darkAppBar(const QString& name, QWidget* parent) {
    auto* bar = new QFrame(parent);
    bar->setObjectName(name);
    // Selecting by object name keeps the colour off the widgets inside the bar. The name must
    // therefore be a valid style sheet identifier, without spaces.
    bar->setStyleSheet(QStringLiteral("QFrame#%1 { background-color: #050816; }").arg(name));
    return bar;
}

QToolButton* appBarGlyphButton(const QString& glyph, const QString& tip, const QString& name,
                               QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(glyph);
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setStyleSheet(QStringLiteral("font-size: 20px; padding: 4px 8px;"));
    return button;
}

RecordPageFrames::RecordPageFrames(const RecordPageFrameTexts& texts, QWidget* parent)
    : QStackedWidget(parent) {
    m_loading = new QWidget(this);
    auto* loadingColumn = new QVBoxLayout(m_loading);
    auto* spinner = new QProgressBar(m_loading);
    spinner->setObjectName(texts.prefix + QStringLiteral("Loading"));
    // An equal minimum and maximum of 0 makes the bar run as a busy indicator with no percentage.
    spinner->setRange(0, 0);
    spinner->setTextVisible(false);
    spinner->setFixedWidth(160);
    loadingColumn->addWidget(spinner, 0, Qt::AlignCenter);
    // The first widget added becomes the current one, so the page shows the spinner until showFor
    // is called.
    addWidget(m_loading);

    m_projectError = new QLabel(texts.projectError, this);
    m_projectError->setObjectName(texts.prefix + QStringLiteral("ProjectError"));
    m_projectError->setAlignment(Qt::AlignCenter);
    addWidget(m_projectError);

    auto* retryHolder = new QWidget(this);
    auto* retryColumn = new QVBoxLayout(retryHolder);
    // The button must stay a direct child of its holder: showFor finds this frame through the
    // button's parent.
    m_retry = kindButton(texts.retryText, texts.retryName, QStringLiteral("text"), retryHolder);
    retryColumn->addWidget(m_retry, 0, Qt::AlignCenter);
    addWidget(retryHolder);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(texts.prefix + QStringLiteral("Scroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The rule reaches the content by name: a prefix of "plan" gives #planContent, which must
    // match the object name set on m_content below.
    scroll->setStyleSheet(
        QStringLiteral("QScrollArea, #%1Content { background: transparent; }").arg(texts.prefix) +
        CorvaneTheme::scrollBarStyleSheet(ThemeBrightness::Dark));
    scroll->viewport()->setAutoFillBackground(false);
    m_content = new QWidget(scroll);
    m_content->setObjectName(texts.prefix + QStringLiteral("Content"));
    m_column = new QVBoxLayout(m_content);
    m_column->setContentsMargins(20, 16, 20, 24);
    m_column->setSpacing(12);
    scroll->setWidget(m_content);
    addWidget(scroll);
    m_scroll = scroll;
}

// The project is judged before the list: a failed project hides even a loaded list, and a failed
// list shows its retry only once the project has loaded. A loaded project whose list has neither
// loaded nor failed matches no branch and keeps the spinner.
void RecordPageFrames::showFor(bool projectFailed, bool projectLoaded, bool listFailed, bool listLoaded) {
    QWidget* shown = m_loading;
    if (projectFailed) {
        shown = m_projectError;
    } else if (!projectLoaded) {
        shown = m_loading;
    } else if (listFailed) {
        shown = m_retry->parentWidget();
    } else if (listLoaded) {
        shown = m_scroll;
    }
    if (currentWidget() != shown) {
        setCurrentWidget(shown);
    }
}

DarkRecordPageParts startDarkRecordPage(QWidget* page, const QString& name, const DarkRecordPageTexts& texts) {
    QVBoxLayout* outer = startDarkPage(page, name);
    const QString& prefix = texts.frames.prefix;
    QFrame* bar = darkAppBar(prefix + QStringLiteral("AppBar"), page);
    auto* barRow = new QHBoxLayout(bar);
    // A back arrow stands nearer the edge than a title would.
    barRow->setContentsMargins(texts.backArrow ? 12 : 20, 12, 12, 12);
    // The back pointer stays null unless the arrow was asked for, so callers must check it before
    // connecting.
    DarkRecordPageParts parts;
    if (texts.backArrow) {
        parts.back = appBarGlyphButton(QStringLiteral("\u2190"), QStringLiteral("Back"), prefix + QStringLiteral("Back"), bar);
        barRow->addWidget(parts.back, 0, Qt::AlignTop);
    }
    parts.title = namedText(texts.title, prefix + QStringLiteral("Title"), bar);
    // The stretch lets the title take the spare width and pushes refresh to the far edge.
    barRow->addWidget(parts.title, 1);
    parts.refresh = appBarGlyphButton(QStringLiteral("\u21BB"), QStringLiteral("Refresh"), prefix + QStringLiteral("Refresh"), bar);
    barRow->addWidget(parts.refresh, 0, Qt::AlignTop);
    outer->addWidget(bar);
    parts.frames = new RecordPageFrames(texts.frames, page);
    outer->addWidget(parts.frames, 1);
    return parts;
}

} // namespace corvane
