#include "ui/country_flag.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

namespace velmora {

namespace country_flag {

QString resourcePath(const QString& code) {
    return QStringLiteral(":/flags/%1.svg").arg(code.toLower());
}

} // namespace country_flag

bool isFlagCode(const QString& code) {
    if (code.size() != 2) return false;
    for (const QChar c : code)
        if (!(c >= u'a' && c <= u'z') && !(c >= u'A' && c <= u'Z')) return false;
    return true;
}

bool hasBundledFlag(const QString& code) {
    return isFlagCode(code) && QFile::exists(country_flag::resourcePath(code));
}

QPixmap countryFlag(const QString& code, QSize size, qreal devicePixelRatio) {
    if (!isFlagCode(code) || size.isEmpty()) return {};
    const QString key = QStringLiteral("%1:%2x%3@%4")
                            .arg(code.toLower())
                            .arg(size.width())
                            .arg(size.height())
                            .arg(devicePixelRatio);
    static QHash<QString, QPixmap> cache;
    if (const auto it = cache.constFind(key); it != cache.cend()) return *it;

    QPixmap pixmap(size * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(QPointF(0, 0), QSizeF(size));
    QPainterPath rounded;
    rounded.addRoundedRect(box, look::countryFlagRadius, look::countryFlagRadius);
    QSvgRenderer renderer(country_flag::resourcePath(code));
    if (renderer.isValid()) {
        painter.setClipPath(rounded);
        renderer.render(&painter, box);
    } else {
        painter.setPen(QPen(look::countryFlagNeutralBorder, 1));
        painter.setBrush(look::countryFlagNeutralFill);
        painter.drawPath(rounded);
    }
    painter.end();
    cache.insert(key, pixmap);
    return pixmap;
}

} // namespace velmora
