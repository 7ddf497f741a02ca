#pragma once

// The remote pictures of a table model's rows, for the views that draw them from the model (the narrow
// cards of ResponsiveTable read a cell's decoration): each address is fetched once, at the width asked,
// and `arrived` runs when one came so that the model tells its views.
//
//     m_pictures = new net::RowPictures(width, [this] { emit dataChanged(...); }, this);
//     if (role == Qt::DecorationRole) return m_pictures->decoration(address, missingPictureImage());

#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace velmora::net {

class RowPictures : public QObject {
public:
    RowPictures(int width, std::function<void()> arrived, QObject* parent = nullptr);

    // The picture once it came (a null image for one that could not be loaded); nothing while it is on
    // its way, the first ask starting its fetch.
    [[nodiscard]] std::optional<QImage> picture(const QString& address);
    // The same as a cell's decoration: `missing` for no address or a picture that could not be loaded,
    // nothing while it is on its way.
    [[nodiscard]] QVariant decoration(const QString& address, const QImage& missing);

private:
    int m_width;
    std::function<void()> m_arrived;
    QHash<QString, QImage> m_pictures;
    QSet<QString> m_asked;
};

} // namespace velmora::net
