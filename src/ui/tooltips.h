#pragma once

// Help markers. WidgetTooltip is a question mark (or any target) that opens a titled panel with an
// explanation; HowToUseTooltip is the "How to Use" marker of feature pages, whose panel may hold a
// button that opens the tutorial video in the browser.

#include "ui/look.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <optional>

class QFrame;
class QVBoxLayout;

namespace velmora {

class FitTextLabel;

class WidgetTooltip : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QWidget* child = nullptr;
        int width = look::tooltipWidth;
        bool tapToDismiss = true;
        int mobilePadding = look::tooltipMobilePadding;
        int widgetSize = look::tooltipWidgetSize;
        bool warning = false;
        std::optional<QColor> iconColor;
        bool autoPlay = false;
    };
    WidgetTooltip(QWidget* description, const QString& title, Options options, QWidget* parent = nullptr);

    [[nodiscard]] bool isOpen() const { return m_open; }
    ~WidgetTooltip() override;
    [[nodiscard]] QWidget* panel() const;
    [[nodiscard]] QWidget* description() const { return m_description; }
    // A new title after a change of language.
    void setTitle(const QString& title);
    // The title colour: the main colour plus 204, less 26, per channel (capped).
    [[nodiscard]] QColor titleColor() const { return m_titleColor; }
    [[nodiscard]] QColor iconColor() const;
    void open();
    void close();
    // Closes every open panel of the window (the shell does so when its drawer moves).
    static void closeAll();
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Options m_options;
    QColor m_titleColor;
    QFrame* m_panel;
    FitTextLabel* m_title = nullptr;
    QWidget* m_description = nullptr;
    bool m_open = false;
    bool m_closedByUser = false;
};

// The tutorial videos the installation names ("tutorialsUrl" of its settings; the platform's playlist
// unless set), which a how-to's button opens.
[[nodiscard]] QUrl tutorialVideosAddress();

class HowToUseTooltip : public QWidget {
    Q_OBJECT
public:
    HowToUseTooltip(const QString& text, bool justify, QList<QWidget*> children, std::optional<QUrl> tutorial,
                    int width = look::tooltipWidth, QWidget* parent = nullptr);
    [[nodiscard]] QWidget* instructions() const { return m_instructions; }
    [[nodiscard]] WidgetTooltip* marker() const { return m_marker; }
    [[nodiscard]] QWidget* caption() const { return m_caption; }
    [[nodiscard]] QWidget* tutorialButton() const { return m_tutorial; }
    // The instructions in the language now shown (the caption, the panel's title and the tutorial
    // button read theirs again): a page keeps its how-to over a change of language.
    void setText(const QString& text);

private:
    bool m_justify = false;
    QVBoxLayout* m_body = nullptr;
    WidgetTooltip* m_marker;
    QWidget* m_caption;
    QWidget* m_instructions = nullptr;
    QWidget* m_tutorial = nullptr;
};

} // namespace velmora
