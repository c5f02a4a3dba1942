#pragma once

// Another person's Corvane: a second application process (the journey peer) with a home folder of
// its own, started with a link as its argument as the desktop's link handler starts Corvane, and
// driven through its widgets one command at a time.
//
// A target names a shown widget by its object name, else by the text a button or label shows;
// dialogs and windows of their own are searched as well as the main window.

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace corvane::testing {

class SecondCorvane {
public:
    // Started with `arguments` after its program's name (the link first), against the backend of
    // this process's appConfig() (its web origin and operator too). `home`
    // is a folder an earlier SecondCorvane used (the same person starting Corvane again); by
    // default a fresh one of its own.
    explicit SecondCorvane(const QStringList& arguments = {}, const QString& home = {});
    ~SecondCorvane();
    SecondCorvane(const SecondCorvane&) = delete;
    SecondCorvane& operator=(const SecondCorvane&) = delete;

    // Starts Corvane again in the same home with `link`, as the desktop's link handler does while
    // this one runs: that start hands the link to this window and ends. True once it has.
    bool handOver(const QString& link);

    // Whether its window stands and answers.
    bool running() const;

    bool waitFor(const QString& target, int limitMs = 20000);
    bool waitGone(const QString& target, int limitMs = 20000);
    // Clicks a button; a dialog the click opens may stay open behind it.
    bool click(const QString& target);
    bool type(const QString& target, const QString& text);
    bool choose(const QString& target, const QString& itemText);
    bool check(const QString& target, bool checked = true);
    // Presses `keys` ("F5", "Ctrl+R") in the front window.
    bool press(const QString& keys);
    // Triggers a menu or tool action by its text ("&" left out).
    bool trigger(const QString& actionText);
    // Answers the next file dialog the application opens with `path`.
    bool answerFileDialogsWith(const QString& path);
    // Answers the next save dialog with `path`.
    bool answerSaveDialogWith(const QString& path);
    // The addresses it asked the desktop to open (a browser, a mail program), oldest first.
    QStringList openedAddresses();
    // The text a widget shows; "" when it is not there.
    QString text(const QString& target);
    // Every text a shown label or button holds, in the windows' order.
    QStringList shownTexts();
    QString windowTitle();
    // Opens a dialog of its own showing `text` in the colour `ink` on `ground` (as "#rrggbb").
    bool showSampleText(const QString& text, const QString& ink, const QString& ground);
    // Saves the front window as `<name>.png` (as support/screenshot does) and returns the path.
    QString screenshot(const QString& name);

    // What it wrote to its error stream so far (its log).
    QString log();
    // Closes it and returns its exit code (-1 when it had to be killed).
    int quit();
    // Ends it at once with SIGKILL, as `kill -9` does: it writes nothing more on its way out.
    void kill();

    // Its home folder (its preferences, session and local databases live under it).
    QString home() const { return m_homePath; }

private:
    // One command, its fields tab-separated; the reply's fields ("ok", values...) or {} on no reply.
    QStringList send(const QStringList& command, int limitMs = 30000);
    // Reads its output's lines up to its next reply, failing the running test on each unreadable
    // text its contrast walk tells; true once a reply came.
    bool readReply(QStringList& reply);

    QTemporaryDir m_ownHome;
    QString m_homePath;
    QProcessEnvironment m_environment;
    std::unique_ptr<QProcess> m_process;
    QByteArray m_errors;
};

} // namespace corvane::testing
