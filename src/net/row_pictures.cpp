#include "net/row_pictures.h"

#include "net/remote_picture.h"

#include <QPointer>

namespace velmora::net {

RowPictures::RowPictures(int width, std::function<void()> arrived, QObject* parent)
    : QObject(parent)
    , m_width(width)
    , m_arrived(std::move(arrived)) {}

std::optional<QImage> RowPictures::picture(const QString& address) {
    if (const auto found = m_pictures.constFind(address); found != m_pictures.cend()) return *found;
    if (!m_asked.contains(address)) {
        m_asked.insert(address);
        QPointer<RowPictures> alive(this);
        QCoro::connect(remotePicture(address, m_width), this, [alive, address](const QImage& image) {
            if (!alive) return;
            alive->m_pictures.insert(address, image);
            if (alive->m_arrived) alive->m_arrived();
        });
    }
    return std::nullopt;
}

QVariant RowPictures::decoration(const QString& address, const QImage& missing) {
    if (address.isEmpty()) return missing;
    const std::optional<QImage> shown = picture(address);
    if (!shown) return {};
    return shown->isNull() ? missing : *shown;
}

} // namespace velmora::net
