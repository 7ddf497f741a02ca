#pragma once

// The ad creator's live preview: the ad as a phone shows it in the Facebook feed, the Instagram feed, a
// Status or Stories screen, and the WhatsApp chat that opens when someone taps it. Everything is drawn
// from the creator's state; nothing here changes it but the placement shown.

#include "features/ads/ad_creator_rules.h"

#include <QGraphicsView>
#include <QHash>
#include <QImage>

#include <memory>

namespace velmora::ads {

// The pictures a preview has loaded, by address and width, so that a preview built again after a
// keystroke shows them at once instead of grey boxes while they come.
using AdPreviewPictures = std::shared_ptr<QHash<QString, QImage>>;

// The four placements in the order their chips stand.
[[nodiscard]] QStringList adPreviewTabs();

// The screen of one placement (280 by 580, what the phone's frame holds).
[[nodiscard]] QWidget* adPreviewScreen(const AdCreatorState& state, const QString& tab,
                                       const AdPreviewPictures& pictures);

// The phone: a near-black frame around the screen, scaled down, proportions kept, to fit its room.
class AdPhoneView : public QGraphicsView {
public:
    AdPhoneView(QWidget* screen, QWidget* parent = nullptr);
    [[nodiscard]] QWidget* screen() const { return m_screen; }
    [[nodiscard]] qreal scale() const { return m_scale; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* m_screen;
    qreal m_scale = 1;
};

} // namespace velmora::ads
