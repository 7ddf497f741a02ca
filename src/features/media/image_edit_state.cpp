#include "features/media/image_edit_state.h"

#include "ui/fonts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <cmath>

namespace velmora::media {
namespace image_edit_state_detail {

constexpr qreal shapeStep = 2; // px between the points of a shape's outline
constexpr int pixelateBlock = 16;
constexpr int markBlurRadius = 8;
constexpr qreal textPointSize = 40;
constexpr qreal emojiPointSize = 64;
constexpr qreal textPadding = 12;

void carry(EditState& state, const QTransform& step) {
    state.orientation = state.orientation * step;
    if (!state.crop.isEmpty()) state.crop = step.mapRect(state.crop);
    for (Layer& layer : state.layers) {
        if (auto* stroke = std::get_if<Stroke>(&layer))
            for (QPolygonF& piece : stroke->pieces)
                piece = step.map(piece);
        else if (auto* text = std::get_if<TextLayer>(&layer))
            text->placement = text->placement * step;
        else if (auto* emoji = std::get_if<EmojiLayer>(&layer))
            emoji->placement = emoji->placement * step;
    }
}

// Points every `shapeStep` along the segment, its ends included.
void appendSegment(QPolygonF& line, QPointF from, QPointF to) {
    const qreal length = QLineF(from, to).length();
    const int steps = std::max(1, int(std::ceil(length / shapeStep)));
    for (int i = line.isEmpty() ? 0 : 1; i <= steps; ++i)
        line << from + (to - from) * (qreal(i) / steps);
}

QPolygonF densePolyline(const QPolygonF& corners) {
    QPolygonF line;
    for (int i = 1; i < corners.size(); ++i)
        appendSegment(line, corners[i - 1], corners[i]);
    if (corners.size() == 1) line << corners.front();
    return line;
}

QPen strokePen(const Stroke& stroke, const QImage& adjusted, qreal scale) {
    QPen pen(stroke.color, stroke.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    if (stroke.mode == PaintMode::dashLine) pen.setStyle(Qt::DashLine);
    if (stroke.mode == PaintMode::pixelate || stroke.mode == PaintMode::blur) {
        const QImage shown = stroke.mode == PaintMode::pixelate
                                 ? pixelated(adjusted, std::max(2, int(std::lround(pixelateBlock * scale))))
                                 : blurred(adjusted, std::max(1, int(std::lround(markBlurRadius * scale))));
        QBrush brush(shown);
        // The painter draws in full-size pixels; the picture under the mark is `scale` of that.
        brush.setTransform(QTransform::fromScale(1 / scale, 1 / scale));
        pen.setBrush(brush);
    }
    return pen;
}

void paintText(QPainter& painter, const TextLayer& text) {
    const QRectF box = layerBounds(text);
    painter.save();
    painter.setTransform(text.placement, true);
    if (text.background == TextBackground::filled || text.background == TextBackground::translucent) {
        QColor fill = text.color.lightness() > 128 ? QColor(Qt::black) : QColor(Qt::white);
        if (text.background == TextBackground::translucent) fill.setAlphaF(0.5);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(box, textPadding, textPadding);
    }
    const QRectF inner = box.adjusted(textPadding, textPadding, -textPadding, -textPadding);
    const int flags = int(text.alignment | Qt::AlignVCenter);
    const QFont font = textLayerFont(text.fontScale);
    if (text.background == TextBackground::outlined) {
        // The letters' outline in the opposite shade, under the letters.
        QPainterPath path;
        const QFontMetricsF metrics(font);
        const QStringList lines = text.text.split(u'\n');
        qreal y = inner.top() + metrics.ascent();
        for (const QString& line : lines) {
            const qreal w = metrics.horizontalAdvance(line);
            qreal x = inner.left();
            if (text.alignment & Qt::AlignHCenter) x = inner.center().x() - w / 2;
            if (text.alignment & Qt::AlignRight) x = inner.right() - w;
            path.addText(QPointF(x, y), font, line);
            y += metrics.lineSpacing();
        }
        const QColor edge = text.color.lightness() > 128 ? QColor(Qt::black) : QColor(Qt::white);
        painter.setPen(QPen(edge, 6 * text.fontScale, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    }
    painter.setFont(font);
    painter.setPen(text.color);
    painter.drawText(inner, flags, text.text);
    painter.restore();
}

void paintEmoji(QPainter& painter, const EmojiLayer& emoji) {
    painter.save();
    painter.setTransform(emoji.placement, true);
    painter.setFont(emojiFont());
    painter.setPen(Qt::black);
    painter.drawText(layerBounds(emoji), Qt::AlignCenter, emoji.emoji);
    painter.restore();
}

} // namespace image_edit_state_detail

QSize orientedSize(const EditState& state, QSize pictureSize) {
    return state.orientation.mapRect(QRect(QPoint(0, 0), pictureSize)).size();
}

QRectF keptRect(const EditState& state, QSize pictureSize) {
    const QRectF whole(QPointF(0, 0), QSizeF(orientedSize(state, pictureSize)));
    return state.crop.isEmpty() ? whole : state.crop & whole;
}

void rotateLeft(EditState& state, QSize pictureSize) {
    const QSize size = orientedSize(state, pictureSize);
    // (x, y) to (y, width - x): the top right corner comes to the top left.
    image_edit_state_detail::carry(state, QTransform(0, -1, 1, 0, 0, size.width()));
}

void flip(EditState& state, QSize pictureSize) {
    const QSize size = orientedSize(state, pictureSize);
    image_edit_state_detail::carry(state, QTransform(-1, 0, 0, 1, size.width(), 0));
}

bool eraseAlong(EditState& state, const QPolygonF& path, qreal radius) {
    const auto touched = [&](QPointF p) {
        for (const QPointF& q : path)
            if (QLineF(p, q).length() <= radius) return true;
        return false;
    };
    bool erased = false;
    for (auto it = state.layers.begin(); it != state.layers.end();) {
        auto* stroke = std::get_if<Stroke>(&*it);
        if (!stroke) {
            ++it;
            continue;
        }
        QList<QPolygonF> kept;
        for (const QPolygonF& piece : stroke->pieces) {
            QPolygonF run;
            for (const QPointF& point : piece) {
                // The stroke's own width counts: a point whose round end reaches the eraser goes.
                if (touched(point) || (stroke->width > 0 && [&] {
                        for (const QPointF& q : path)
                            if (QLineF(point, q).length() <= radius + stroke->width / 2) return true;
                        return false;
                    }())) {
                    erased = true;
                    if (!run.isEmpty()) kept << run;
                    run.clear();
                } else {
                    run << point;
                }
            }
            if (!run.isEmpty()) kept << run;
        }
        stroke->pieces = kept;
        if (kept.isEmpty())
            it = state.layers.erase(it);
        else
            ++it;
    }
    return erased;
}

QList<QPolygonF> shapePieces(PaintMode mode, const QPolygonF& points, qreal width) {
    using namespace image_edit_state_detail;
    if (points.isEmpty()) return {};
    const QPointF a = points.front(), b = points.back();
    switch (mode) {
    case PaintMode::line:
    case PaintMode::dashLine:
        return {densePolyline({a, b})};
    case PaintMode::arrow: {
        const QLineF shaft(b, a);
        const qreal head = std::max<qreal>(12, width * 3);
        QLineF left = shaft, right = shaft;
        left.setLength(std::min(head, shaft.length()));
        right.setLength(std::min(head, shaft.length()));
        left.setAngle(shaft.angle() + 30);
        right.setAngle(shaft.angle() - 30);
        return {densePolyline({a, b}), densePolyline({left.p2(), b, right.p2()})};
    }
    case PaintMode::rectangle: {
        const QRectF r = QRectF(a, b).normalized();
        return {densePolyline({r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft(), r.topLeft()})};
    }
    case PaintMode::circle: {
        const QRectF r = QRectF(a, b).normalized();
        const qreal around = M_PI * (r.width() + r.height()) / 2;
        const int steps = std::max(16, int(around / shapeStep));
        QPolygonF ring;
        for (int i = 0; i <= steps; ++i) {
            const qreal t = 2 * M_PI * i / steps;
            ring << QPointF(r.center().x() + r.width() / 2 * std::cos(t),
                            r.center().y() + r.height() / 2 * std::sin(t));
        }
        return {ring};
    }
    case PaintMode::polygon: {
        QPolygonF corners = points;
        if (corners.size() > 2) corners << corners.front();
        return {densePolyline(corners)};
    }
    case PaintMode::freestyle:
    case PaintMode::pixelate:
    case PaintMode::blur:
        return {points};
    case PaintMode::moveZoom:
    case PaintMode::eraser:
        break;
    }
    return {};
}

QImage adjustedPicture(const EditState& state, const QImage& picture, qreal scale) {
    if (picture.isNull()) return picture;
    QTransform turn = state.orientation;
    turn.setMatrix(turn.m11(), turn.m12(), 0, turn.m21(), turn.m22(), 0, 0, 0, 1);
    QImage out = turn.isIdentity() ? picture : picture.transformed(turn);
    out = applyColorMatrix(out, tuneMatrix(state.tune).after(filterMatrix(state.filter)));
    if (state.tune.sharpness != 0) out = sharpened(out, state.tune.sharpness);
    if (state.blurRadius > 0) out = blurred(out, std::max(1, int(std::lround(state.blurRadius * scale))));
    return out;
}

void paintLayers(QPainter& painter, const QList<Layer>& layers, const QImage& adjusted, qreal scale) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const Layer& layer : layers) {
        if (const auto* stroke = std::get_if<Stroke>(&layer)) {
            painter.setPen(image_edit_state_detail::strokePen(*stroke, adjusted, scale));
            painter.setBrush(Qt::NoBrush);
            for (const QPolygonF& piece : stroke->pieces)
                if (piece.size() == 1)
                    painter.drawPoint(piece.front());
                else
                    painter.drawPolyline(piece);
        } else if (const auto* text = std::get_if<TextLayer>(&layer)) {
            image_edit_state_detail::paintText(painter, *text);
        } else if (const auto* emoji = std::get_if<EmojiLayer>(&layer)) {
            image_edit_state_detail::paintEmoji(painter, *emoji);
        }
    }
    painter.restore();
}

QImage renderEdit(const EditState& state, const QImage& picture) {
    if (picture.isNull()) return picture;
    QImage out = adjustedPicture(state, picture).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (!state.layers.isEmpty()) {
        const QImage under = out;
        QPainter painter(&out);
        paintLayers(painter, state.layers, under);
    }
    const QRect kept = keptRect(state, picture.size()).toAlignedRect() & out.rect();
    if (kept != out.rect() && !kept.isEmpty()) out = out.copy(kept);
    return out.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

QFont textLayerFont(qreal fontScale) {
    return uiFont(image_edit_state_detail::textPointSize * fontScale, QFont::Bold);
}

QFont emojiFont() {
    QFont font(QStringLiteral("Noto Color Emoji"));
    font.setPixelSize(int(image_edit_state_detail::emojiPointSize));
    return font;
}

QRectF layerBounds(const Layer& layer) {
    using namespace image_edit_state_detail;
    if (const auto* text = std::get_if<TextLayer>(&layer)) {
        const QFontMetricsF metrics(textLayerFont(text->fontScale));
        const QRectF shown = metrics.boundingRect(QRectF(0, 0, 1e6, 1e6), int(text->alignment), text->text);
        const QSizeF size(shown.width() + 2 * textPadding, shown.height() + 2 * textPadding);
        return {-size.width() / 2, -size.height() / 2, size.width(), size.height()};
    }
    if (std::holds_alternative<EmojiLayer>(layer)) {
        const qreal side = emojiPointSize * 1.25;
        return {-side / 2, -side / 2, side, side};
    }
    return {};
}

void EditHistory::commit(const EditState& next) {
    if (next == m_current) return;
    m_undo.append(m_current);
    if (m_undo.size() > m_limit) m_undo.removeFirst();
    m_redo.clear();
    m_current = next;
}

bool EditHistory::undo() {
    if (m_undo.isEmpty()) return false;
    m_redo.append(m_current);
    m_current = m_undo.takeLast();
    return true;
}

bool EditHistory::redo() {
    if (m_redo.isEmpty()) return false;
    m_undo.append(m_current);
    m_current = m_redo.takeLast();
    return true;
}

} // namespace velmora::media
