#include "app/window_placement.h"

#include "core/clock.h"
#include "core/preferences.h"
#include "navigation/leave_guard.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <optional>

namespace velmora::app {

namespace {

const QString kWidth = QStringLiteral("window_width");
const QString kHeight = QStringLiteral("window_height");
const QString kX = QStringLiteral("window_x");
const QString kY = QStringLiteral("window_y");
const QString kDisplayX = QStringLiteral("window_display_x");
const QString kDisplayY = QStringLiteral("window_display_y");
const QString kOffsetX = QStringLiteral("window_offset_x");
const QString kOffsetY = QStringLiteral("window_offset_y");
const QString kMaximized = QStringLiteral("window_maximized");

constexpr double kInvalidCoordinate = -10000;

std::optional<double> readReal(const Preferences& prefs, const QString& key) {
    if (!prefs.contains(key)) return std::nullopt;
    bool ok = false;
    const double v = prefs.value(key).toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

} // namespace

WindowPlacement::WindowPlacement(platform::WindowCommands& window, const platform::DisplayList& displays,
                                 Preferences& prefs, QObject* parent)
    : QObject(parent)
    , m_window(window)
    , m_displays(displays)
    , m_prefs(prefs) {
    m_saveTimer.setSingleShot(true);
    connect(&m_saveTimer, &QTimer::timeout, this, &WindowPlacement::saveWindowState);
}

bool WindowPlacement::centerInsideDisplay(const platform::Display& display, double left, double top,
                                          double width, double height) {
    if (!display.hasVisibleArea) return false;
    const double cx = left + width / 2;
    const double cy = top + height / 2;
    return cx >= display.topLeft.x() && cx <= display.topLeft.x() + display.size.width() &&
           cy >= display.topLeft.y() && cy <= display.topLeft.y() + display.size.height();
}

bool WindowPlacement::centreOnSomeDisplay(const QPointF& position, const QSizeF& size) const {
    const auto list = m_displays.displays();
    return std::any_of(list.begin(), list.end(), [&](const platform::Display& d) {
        return centerInsideDisplay(d, position.x(), position.y(), size.width(), size.height());
    });
}

void WindowPlacement::removePositionKeys() {
    for (const QString& key : {kX, kY, kOffsetX, kOffsetY, kDisplayX, kDisplayY})
        m_prefs.remove(key);
}

void WindowPlacement::restoreWindowState() {
    auto width = readReal(m_prefs, kWidth);
    auto height = readReal(m_prefs, kHeight);
    auto x = readReal(m_prefs, kX);
    auto y = readReal(m_prefs, kY);
    auto displayX = readReal(m_prefs, kDisplayX);
    auto displayY = readReal(m_prefs, kDisplayY);
    auto offsetX = readReal(m_prefs, kOffsetX);
    auto offsetY = readReal(m_prefs, kOffsetY);
    const bool maximized = m_prefs.value(kMaximized, false).toBool();

    const bool sizeValid = width && height && *width >= kMinWidth && *height >= kMinHeight;
    const bool positionValid = x && y && *x > kInvalidCoordinate && *y > kInvalidCoordinate;
    if (!sizeValid || !positionValid) {
        width = height = x = y = displayX = displayY = offsetX = offsetY = std::nullopt;
    }

    m_window.setMinimumSize(QSizeF(kMinWidth, kMinHeight));

    if (maximized) {
        m_window.show();
        m_window.maximize();
        m_window.focus();
        return;
    }

    const auto displays = m_displays.displays();
    bool placed = false;
    if (width && height && x && y) {
        // The display the window was on, found by its corner, with the window at the same offset.
        if (displayX && displayY && offsetX && offsetY) {
            for (const auto& d : displays) {
                if (std::abs(d.topLeft.x() - *displayX) < 1 && std::abs(d.topLeft.y() - *displayY) < 1) {
                    const double w = std::clamp(*width, kMinWidth, std::max(kMinWidth, d.size.width()));
                    const double h = std::clamp(*height, kMinHeight, std::max(kMinHeight, d.size.height()));
                    const double left = d.topLeft.x() + *offsetX;
                    const double top = d.topLeft.y() + *offsetY;
                    if (centerInsideDisplay(d, left, top, w, h)) {
                        m_window.setSize(QSizeF(w, h));
                        m_window.setPosition(QPointF(left, top));
                        placed = true;
                    }
                    break; // only the first matching display is tried
                }
            }
        }
        // Otherwise any display that holds the saved rectangle's centre.
        if (!placed) {
            for (const auto& d : displays) {
                if (centerInsideDisplay(d, *x, *y, *width, *height)) {
                    m_window.setSize(QSizeF(*width, *height));
                    m_window.setPosition(QPointF(*x, *y));
                    placed = true;
                    break;
                }
            }
        }
    }
    if (!placed) {
        removePositionKeys();
        m_window.setSize(QSizeF(std::clamp(width.value_or(kDefaultWidth), kMinWidth, kFallbackMaxWidth),
                                std::clamp(height.value_or(kDefaultHeight), kMinHeight, kFallbackMaxHeight)));
        m_window.center();
    }

    m_window.show();
    if (!centreOnSomeDisplay(m_window.position(), m_window.size())) {
        removePositionKeys();
        m_window.center();
    }
    m_window.focus();
}

void WindowPlacement::saveWindowState() {
    const bool maximized = m_window.isMaximized();
    const QSizeF size = m_window.size();
    const QPointF position = m_window.position();
    if (!m_window.isMinimized() && size.width() >= kMinWidth && size.height() >= kMinHeight &&
        position.x() > kInvalidCoordinate && position.y() > kInvalidCoordinate) {
        m_prefs.setValue(kWidth, size.width());
        m_prefs.setValue(kHeight, size.height());
        m_prefs.setValue(kX, position.x());
        m_prefs.setValue(kY, position.y());
        for (const auto& d : m_displays.displays()) {
            if (centerInsideDisplay(d, position.x(), position.y(), size.width(), size.height())) {
                m_prefs.setValue(kDisplayX, d.topLeft.x());
                m_prefs.setValue(kDisplayY, d.topLeft.y());
                m_prefs.setValue(kOffsetX, position.x() - d.topLeft.x());
                m_prefs.setValue(kOffsetY, position.y() - d.topLeft.y());
                break;
            }
        }
    }
    m_prefs.setValue(kMaximized, maximized);
    m_prefs.sync();
}

void WindowPlacement::scheduleSave() {
    Clock::start(m_saveTimer, kSaveDelayMs);
}

void WindowPlacement::onWindowClose() {
    m_saveTimer.stop();
    saveWindowState();
    m_window.hide();
}

void WindowPlacement::watch(QWidget* window) {
    m_watched = window;
    window->installEventFilter(this);
}

bool WindowPlacement::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_watched) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowStateChange:
            if (m_watched->isVisible()) scheduleSave();
            break;
        case QEvent::Close:
            event->ignore();
            // A page with unsaved changes asks first; the window is closed again after "Yes".
            if (!mayCloseWindow(m_watched)) return true;
            onWindowClose();
            QCoreApplication::quit();
            return true;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace velmora::app

#include "moc_window_placement.cpp"
