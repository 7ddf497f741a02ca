#pragma once

// The list of the classification and brand pickers: a model of rows (a radio row, a check row, a row of
// the display order with its drag handle and number, a group header) drawn by one delegate, only for the
// rows in view, with each row's picture fetched when it is first drawn. A row of the display order is
// dragged by its handle at once; the list scrolls by itself while the row is held near its edges.

#include "ui/icon_glyph.h"

#include <QAbstractListModel>
#include <QHash>
#include <QImage>
#include <QListView>
#include <QSet>
#include <QSize>
#include <QTimer>

#include <functional>

namespace velmora::catalog {

struct PickerRow {
    enum class Kind { single, check, ordered, header, dividedHeader };
    Kind kind = Kind::single;
    qint64 id = 0;
    QString name;
    QString picture;
    bool chosen = false;
    int number = 0; // the position in the display order, 1 first
};

class PickerRows : public QAbstractListModel {
    Q_OBJECT
public:
    // Pictures are decoded at most `decodeWidth` wide.
    PickerRows(IconGlyph fallback, QSize pictureBox, int decodeWidth, QObject* parent = nullptr);

    void setRows(QList<PickerRow> rows);
    [[nodiscard]] const PickerRow& row(int index) const { return m_rows[index]; }
    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;

    [[nodiscard]] IconGlyph fallback() const { return m_fallback; }
    [[nodiscard]] QSize pictureBox() const { return m_pictureBox; }
    // The row's picture once fetched (its fetch starts on the first ask); null while it loads or failed.
    [[nodiscard]] QImage picture(const QString& address);
    [[nodiscard]] bool pictureFailed(const QString& address) const { return m_failed.contains(address); }

private:
    QList<PickerRow> m_rows;
    IconGlyph m_fallback;
    QSize m_pictureBox;
    int m_decodeWidth;
    QHash<QString, QImage> m_pictures;
    QSet<QString> m_asked;
    QSet<QString> m_failed;
};

class PickerList : public QListView {
    Q_OBJECT
public:
    explicit PickerList(QWidget* parent = nullptr);
    // The rows to show and draw (kept by the caller).
    void setRows(PickerRows* rows);

    // The drag handle's area of a row of the display order, in viewport coordinates.
    [[nodiscard]] QRect handleRect(int row) const;
    [[nodiscard]] bool dragging() const { return m_dragRow >= 0; }

signals:
    // A click, Space or Enter on the row.
    void rowTapped(int row);
    // A row of the display order taken from position `from` (0 first) and dropped before the row at
    // `to` (the count of rows of the order: after the last).
    void rowMoved(int from, int to);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    [[nodiscard]] PickerRows* rows() const;
    [[nodiscard]] int firstOrdered() const;
    [[nodiscard]] int orderedCount() const;
    // The gap the held row would drop into (0 to orderedCount()).
    [[nodiscard]] int gapAt(int y) const;
    void autoScroll();

    int m_dragRow = -1;
    int m_dragY = 0;
    int m_grabOffset = 0;
    int m_pressRow = -1;
    QTimer m_scrollTimer;
};

} // namespace velmora::catalog
