#pragma once

// The user card at the end of the top bar (who is signed in and the plan of the service whose tab
// group is selected; a tap opens that plan's subscription page), the store logo of the menu, and the
// link around it that opens the store's website.

#include <QPixmap>
#include <QString>
#include <QWidget>

class QLabel;

namespace velmora {

class FitTextLabel;

// The store logo from the company's picture address, loaded once per address and process.
class StoreLogo : public QWidget {
    Q_OBJECT
public:
    StoreLogo(QString address, QSize size, QWidget* parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override { return m_size; }
    [[nodiscard]] bool loaded() const { return !m_picture.isNull(); }
    // The menus show the logo over its own soft shadow.
    void setShadow(qreal opacity, qreal blur);
    // The picture fits inside the box less these margins (none by default).
    void setPictureInsets(QMargins insets);
    // Where the picture is drawn, in the logo's own coordinates (empty before it has loaded).
    [[nodiscard]] QRect pictureRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_address;
    QSize m_size;
    QMargins m_insets;
    QPixmap m_picture;
    qreal m_shadowOpacity = 0;
    qreal m_shadowBlur = 0;
};

// Around the logo: a link to the store's website while the store has the e-commerce service.
class StoreLogoLink : public QWidget {
    Q_OBJECT
public:
    explicit StoreLogoLink(QWidget* logo, QWidget* parent = nullptr);
    [[nodiscard]] bool isLink() const { return m_link; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_link;
};

class UserDetails : public QWidget {
    Q_OBJECT
public:
    // `wide`: the card of the wide layout, with an account icon in place of the store logo.
    UserDetails(bool wide, QWidget* parent);

    // The selected group is the messaging group (or, without groups, the store is messaging-only).
    [[nodiscard]] static bool onMessagingTab();
    [[nodiscard]] static QString subscriptionPageId();
    [[nodiscard]] static bool canOpenSubscription();
    static void openSubscriptionPage();

    // The plan line as shown: the plan's text and the state word (either may be empty).
    [[nodiscard]] QString planText() const;
    [[nodiscard]] QString stateText() const;
    [[nodiscard]] QColor stateColor() const;

protected:
    // The press is taken so that the release comes back here, also through a scaling frame.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void refreshPlan();

    FitTextLabel* m_email;
    QLabel* m_plan;
    QLabel* m_state;
};

} // namespace velmora
