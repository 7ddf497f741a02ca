#pragma once

// What the image editor has done to its picture, as one value: the orientation, the crop, the colour
// work and the layers drawn over it. Every step of the undo history is one of these; rendering a state
// over the decoded picture gives the edited picture.

#include "features/media/image_adjustments.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QTransform>

#include <variant>

class QPainter;

namespace velmora::media {

enum class PaintMode {
    moveZoom,
    freestyle,
    arrow,
    line,
    rectangle,
    circle,
    dashLine,
    polygon,
    pixelate,
    blur,
    eraser
};

// A drawn mark: its outline as polylines in picture pixels (shapes are kept as dense polylines too, so
// that the eraser can take any part of them away).
struct Stroke {
    PaintMode mode = PaintMode::freestyle;
    QColor color;
    qreal width = 0;
    QList<QPolygonF> pieces;
    friend bool operator==(const Stroke&, const Stroke&) = default;
};

enum class TextBackground { none, filled, translucent, outlined };

// A text or an emoji drawn around its own origin and placed on the picture by `placement`.
struct TextLayer {
    QString text;
    QColor color;
    Qt::Alignment alignment = Qt::AlignHCenter;
    qreal fontScale = 1;
    TextBackground background = TextBackground::none;
    QTransform placement;
    friend bool operator==(const TextLayer&, const TextLayer&) = default;
};

struct EmojiLayer {
    QString emoji;
    QTransform placement;
    friend bool operator==(const EmojiLayer&, const EmojiLayer&) = default;
};

using Layer = std::variant<Stroke, TextLayer, EmojiLayer>;

struct EditState {
    // From the decoded picture to the oriented one (quarter turns and mirroring, in whole pixels).
    QTransform orientation;
    // In oriented picture pixels; empty keeps the whole picture.
    QRectF crop;
    int filter = 0;
    TuneValues tune;
    int blurRadius = 0;
    QList<Layer> layers;
    friend bool operator==(const EditState&, const EditState&) = default;
};

// The picture's size once oriented.
[[nodiscard]] QSize orientedSize(const EditState& state, QSize pictureSize);
// The part kept: the crop, or the whole oriented picture.
[[nodiscard]] QRectF keptRect(const EditState& state, QSize pictureSize);

// Turning a quarter to the left and mirroring left to right carry the crop and every layer along.
void rotateLeft(EditState& state, QSize pictureSize);
void flip(EditState& state, QSize pictureSize);

// Removes the parts of strokes within `radius` of the points; true when any went.
bool eraseAlong(EditState& state, const QPolygonF& path, qreal radius);
// The polylines of a shape dragged from `from` to `to` (a polygon's corners for the polygon mode).
[[nodiscard]] QList<QPolygonF> shapePieces(PaintMode mode, const QPolygonF& points, qreal width);

// The oriented picture with the filter, tune and blur applied (no layers, no crop); `scale` is the
// decoded picture's share of the full size (previews are decoded smaller).
[[nodiscard]] QImage adjustedPicture(const EditState& state, const QImage& picture, qreal scale = 1);
// Paints the layers in picture pixels through the painter's transform; `adjusted` is what the pixelate
// and blur marks show through.
void paintLayers(QPainter& painter, const QList<Layer>& layers, const QImage& adjusted, qreal scale = 1);
// The edited picture at the picture's own size: adjusted, layers painted, cropped.
[[nodiscard]] QImage renderEdit(const EditState& state, const QImage& picture);

// The box a text or emoji layer takes around its own origin.
[[nodiscard]] QRectF layerBounds(const Layer& layer);
[[nodiscard]] QFont textLayerFont(qreal fontScale);
[[nodiscard]] QFont emojiFont();

// The undo history: up to `limit` steps back.
class EditHistory {
public:
    explicit EditHistory(int limit = 1000)
        : m_limit(limit) {}
    [[nodiscard]] const EditState& current() const { return m_current; }
    // The new state as one step (nothing when it equals the current one).
    void commit(const EditState& next);
    bool undo();
    bool redo();
    [[nodiscard]] bool canUndo() const { return !m_undo.isEmpty(); }
    [[nodiscard]] bool canRedo() const { return !m_redo.isEmpty(); }
    [[nodiscard]] int undoSteps() const { return int(m_undo.size()); }

private:
    int m_limit;
    EditState m_current;
    QList<EditState> m_undo;
    QList<EditState> m_redo;
};

} // namespace velmora::media
