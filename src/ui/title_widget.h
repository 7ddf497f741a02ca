#pragma once

// The frame of every dashboard page: header (optional back arrow, title, a component beside the title,
// optional subtitle), the body (or the loading indicator while the page waits), and an optional bottom
// bar for the page's submit buttons. Spacing tightens in windows narrower than 700 (narrow) and below
// 992 (medium).

#include "ui/look.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QBoxLayout;
class QStackedLayout;
class QVBoxLayout;

namespace velmora {

class FitTextLabel;
class MiniCustomLoading;

// Puts a framed page into the dashboard's navigation frame (installed by the shell, which sits above
// this layer); without one a page stands alone.
using PageFrameFactory = std::function<QWidget*(QWidget* framedPage, bool hideNav)>;
void setPageFrameFactory(PageFrameFactory factory);
// The bar that stands above the title of a design page (installed by the storefront area, which knows
// the page being opened): null for every other page. A frame with a back arrow or without navigation
// asks for none.
using DesignBarProvider = std::function<QWidget*()>;
void setDesignBarProvider(DesignBarProvider provider);

class TitleWidget : public QWidget {
    Q_OBJECT
public:
    struct Options {
        bool backButtonResult = false;
        QWidget* botChild = nullptr;
        bool hideNav = false;
        bool loadingBoolToCheck = false;
        bool noPadding = false;
        // With noPadding: the header still keeps the side margin, so that the title does not stand at the
        // frame's rounded edge while the body's own bars reach it.
        bool paddedHeader = false;
        std::function<void()> onTitleTap;
        QWidget* subtitle = nullptr;
        qreal titleFontSize = look::pageTitleNarrowSize;
        bool titleLine = false;
        QWidget* topChild = nullptr;
    };

    TitleWidget(QWidget* body, bool showBack, const QString& title, Options options,
                QWidget* parent = nullptr);
    TitleWidget(QWidget* body, bool showBack, const QString& title, QWidget* parent = nullptr)
        : TitleWidget(body, showBack, title, Options{}, parent) {}

    void setLoading(bool loading);
    [[nodiscard]] bool loading() const { return m_options.loadingBoolToCheck; }
    // The page changed something: the back arrow closes with true.
    void setBackButtonResult(bool result) { m_options.backButtonResult = result; }

    [[nodiscard]] FitTextLabel* titleLabel() const { return m_title; }
    [[nodiscard]] QWidget* backArrow() const { return m_back; }
    [[nodiscard]] QWidget* bottomBar() const { return m_bottomBar; }
    [[nodiscard]] QWidget* designBar() const { return m_designBar; }
    [[nodiscard]] QWidget* loadingIndicator() const;
    [[nodiscard]] bool hideNav() const { return m_options.hideNav; }

signals:
    // The back arrow was pressed; the navigation closes the page with this result.
    void backRequested(bool result);
    // The body took the loading indicator's place, or gave it back.
    void loadingChanged(bool loading);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    // Tab goes through the header and the body, then the bottom bar, whenever the body's fields were made
    // (the focus chain puts a widget made after the bar behind it).
    bool focusNextPrevChild(bool next) override;

private:
    void applyLayout();
    void applyLoading();

    QWidget* m_body;
    Options m_options;
    QVBoxLayout* m_column = nullptr;
    QBoxLayout* m_header = nullptr;
    QWidget* m_back = nullptr;
    FitTextLabel* m_title = nullptr;
    QWidget* m_topStandIn = nullptr;
    QWidget* m_bottomBar = nullptr;
    QWidget* m_designBar = nullptr;
    QStackedLayout* m_bodyStack = nullptr;
    MiniCustomLoading* m_loading = nullptr;
};

} // namespace velmora
