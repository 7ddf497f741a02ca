#pragma once

// What a route shows until its screen is written: the page frame titled with the screen's name and, under
// it, what the route handed over (mode, ids, tab, named values), so that every route can be opened and
// checked before its screen exists.

#include "navigation/screen_catalog.h"

#include <QWidget>

class QLabel;

namespace velmora {

class TitleWidget;

class PlaceholderPage : public QWidget {
    Q_OBJECT
public:
    explicit PlaceholderPage(ScreenRequest request, QWidget* parent = nullptr);

    [[nodiscard]] const ScreenRequest& request() const { return m_request; }
    [[nodiscard]] const QString& screenName() const { return m_request.screen; }
    [[nodiscard]] TitleWidget* frame() const { return m_frame; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildFrame(bool showBack);

    ScreenRequest m_request;
    TitleWidget* m_frame = nullptr;
};

// The facts of a request in one line: "edit · 12", "add", "orders 7 · 3", "tab 1 · option false".
[[nodiscard]] QString describeRequest(const ScreenRequest& request);

} // namespace velmora
