#pragma once

// A remote picture in a cell, a card or a preview: the table's thumbnail by default (the picture at its
// address, 130 wide and fitted inside, decoded at the width it is drawn: the device pixel ratio times its
// width, 50 to 600 pixels, or the red missing-image icon without an address or when it cannot be
// loaded). The pictures with a look of their own (a logo on its dark box, a round product picture, a grey
// square, a picture covering its box) say what differs in a `TableImageStyle`.

#include "ui/icon_glyph.h"
#include "ui/look.h"

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>

#include <optional>

namespace velmora::media {

// round(devicePixelRatio x width) half away from zero, clamped to 50..600.
[[nodiscard]] int tableImageDecodeWidth(qreal devicePixelRatio, int width);

struct TableImageStyle {
    // Where the ground colour is painted: over the whole box, only while there is no picture, or only
    // under the fitted picture (with the corners).
    enum class Ground { box, whileEmpty, underPicture };

    int width = look::tableImageWidth; // the thumbnail's width (0: the layout sizes it)
    int decodeWidth = 0;               // 0: the thumbnail's width at the screen's pixel ratio
    QSize box;                         // a fixed size (empty: as wide as `width`, as tall as the picture)
    int margin = look::tableImageMargin;
    bool cover = false; // the picture covers its box, cut at the edges (else fitted whole)
    qreal radius = 0;   // the corners of the box (or of the fitted picture, with Ground::underPicture)
    bool round = false; // a circle across the box
    QColor ground;      // none when invalid
    Ground groundOn = Ground::box;
    IconGlyph missingIcon = regularIcon(0xF03E);    // image, outlined
    qreal missingSize = look::missingImageIconSize; // 0: an empty box without an icon
    QColor missingColour = look::missingImageIcon;
    qreal missingStroke = 0; // a stroke across the missing icon (0: none)
    int ringSide = 0;        // a busy ring this wide while the picture loads (0: none)
    qreal ringStroke = 3;
    bool opens = false; // a click on a shown picture opens it full-window
    bool clicks = true; // false: clicks go to the widget under it
};

class TableImage : public QWidget {
    Q_OBJECT
public:
    TableImage(std::optional<QString> imageUrl, qint64 id, QString heroTagSuffix, int width,
               QWidget* parent = nullptr);
    TableImage(std::optional<QString> imageUrl, TableImageStyle style, qint64 id = 0,
               QString heroTagSuffix = {}, QWidget* parent = nullptr);

    // A picture at hand (one loaded before): shown at once, nothing is fetched.
    void setPicture(const QImage& picture);

    [[nodiscard]] QString heroTag() const { return m_heroTag; }
    [[nodiscard]] bool showsMissingIcon() const { return m_missing; }
    [[nodiscard]] bool loading() const { return m_ring != nullptr; }
    [[nodiscard]] const QImage& picture() const { return m_picture; }
    [[nodiscard]] QSize sizeHint() const override;

signals:
    // The fetched picture, once it arrived (not for a failed one).
    void pictureArrived(const QImage& picture);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void arrived(const QImage& picture);

    TableImageStyle m_style;
    std::optional<QString> m_address;
    QString m_heroSuffix;
    QString m_heroTag;
    bool m_missing = false;
    QImage m_picture;
    QPointer<QWidget> m_ring; // the busy ring while the picture loads
};

} // namespace velmora::media
