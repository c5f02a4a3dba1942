#pragma once

#include <QLabel>
#include <QString>
#include <QWidget>

#include <initializer_list>

class QLabel;

namespace corvane {

// The product logo at a given width: dark ink for light backgrounds (`onLight`), else light ink.
class CorvaneLogo : public QLabel {
    Q_OBJECT

public:
    explicit CorvaneLogo(int width, bool onLight = false, QWidget* parent = nullptr);

    bool onLight() const { return m_onLight; }
    static QString assetPath(bool onLight);
    // Starts decoding and scaling the logo at these widths on a worker thread, for a page about to
    // be built; a logo made later at one of them takes that work's result instead of redoing it.
    static void prepare(std::initializer_list<int> widths, bool onLight = false);

private:
    bool m_onLight;
};

// The standard loading block: a ring, the title in heavy type and, when not blank, a dimmer detail;
// centred, at most 420 wide, announced to assistive technology under the title.
class CorvaneLoadingState : public QWidget {
    Q_OBJECT

public:
    explicit CorvaneLoadingState(QString title, QString detail = {}, QWidget* parent = nullptr);

    QLabel* titleLabel() const { return m_title; }
    QLabel* detailLabel() const { return m_detail; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The title and detail inks of the theme around it: most pages build it before placing it.
    void takeInksFromTheme();

    QLabel* m_title;
    QLabel* m_detail = nullptr;
};

} // namespace corvane
