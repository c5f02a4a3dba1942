#pragma once

// The app-wide scopes that wrap every page: no look of their own, each shows its child unchanged
// and owns the background work or desktop service it runs for as long as the application runs.
// A scope whose work is not built yet is a plain AppScope named after it; its module replaces it.

#include <QPointer>
#include <QWidget>

#include <memory>

namespace corvane {

class PdfOutputPreviewScope;

class AppScope : public QWidget {
    Q_OBJECT

public:
    // `name` becomes the object name ("BackgroundSyncScope").
    AppScope(const char* name, QWidget* parent = nullptr);
    // Puts `child` inside, replacing the previous one.
    void setChild(QWidget* child);
    QWidget* child() const { return m_child; }

private:
    QPointer<QWidget> m_child;
};

// Registers this window as where PDF review pages open, while it lives.
class PdfOutputPreviewScopeFrame : public AppScope {
    Q_OBJECT
public:
    explicit PdfOutputPreviewScopeFrame(QWidget* parent = nullptr);
    ~PdfOutputPreviewScopeFrame() override;

private:
    std::unique_ptr<PdfOutputPreviewScope> m_scope;
};

} // namespace corvane
