#pragma once

// The frame of a dark page that loads a project and a list of its records: the app bar with its
// title and glyph buttons, and the stack that shows a spinner while either loads, the project's error, a
// retry for the list, or the scrolling content.

#include "core/state/async_value.h"
#include "shared/widgets/named_controls.h"

#include <QStackedWidget>
#include <QString>

#include <optional>

class QFrame;
class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace corvane {

// Starts a dark page: the dark theme, its background filled, and the column (no margins, no
// spacing) that takes the app bar and the frames.
QVBoxLayout* startDarkPage(QWidget* page, const QString& name);

// Keeps what a source of the page last loaded: a value clears the failed flag, an error drops the
// held value and sets it, and a reload with neither keeps both.
template<typename T>
void holdLoaded(const AsyncValue<T>& loaded, std::optional<T>& held, bool& failed) {
    if (const T* value = loaded.valueIfAny()) {
        held = *value;
        failed = false;
    } else if (loaded.hasError()) {
        held.reset();
        failed = true;
    }
}

// The page's top bar, its row laid out by the caller.
QFrame* darkAppBar(const QString& name, QWidget* parent);
// A glyph button of the top bar (back, refresh), named by its tip for screen readers.
QToolButton* appBarGlyphButton(const QString& glyph, const QString& tip, const QString& name,
                               QWidget* parent);

struct RecordPageFrameTexts {
    // Names <prefix>Loading, <prefix>ProjectError, <prefix>Scroll and <prefix>Content.
    QString prefix;
    QString projectError;
    QString retryText;
    QString retryName;
};

class RecordPageFrames : public QStackedWidget {
public:
    RecordPageFrames(const RecordPageFrameTexts& texts, QWidget* parent);

    QWidget* loading() const { return m_loading; }
    QLabel* projectError() const { return m_projectError; }
    QPushButton* retry() const { return m_retry; }
    // The scrolling content and its column.
    QWidget* content() const { return m_content; }
    QVBoxLayout* column() const { return m_column; }

    // The list shows once the project and the list have loaded; the project's error before the
    // list's.
    void showFor(bool projectFailed, bool projectLoaded, bool listFailed, bool listLoaded);

private:
    QWidget* m_loading = nullptr;
    QLabel* m_projectError = nullptr;
    QPushButton* m_retry = nullptr;
    QWidget* m_scroll = nullptr;
    QWidget* m_content = nullptr;
    QVBoxLayout* m_column = nullptr;
};

struct DarkRecordPageTexts {
    QString title;
    // A back arrow before the title, for a page pushed over its opener.
    bool backArrow = false;
    // Its prefix also names <prefix>AppBar, <prefix>Back, <prefix>Title and <prefix>Refresh.
    RecordPageFrameTexts frames;
};

// The standing parts of a record page; the page connects its buttons.
struct DarkRecordPageParts {
    QToolButton* back = nullptr;
    QLabel* title = nullptr;
    QToolButton* refresh = nullptr;
    RecordPageFrames* frames = nullptr;
};

// Starts the dark page `name` with its app bar (the back arrow if asked for, the title, refresh)
// above the frames.
DarkRecordPageParts startDarkRecordPage(QWidget* page, const QString& name, const DarkRecordPageTexts& texts);

} // namespace corvane
