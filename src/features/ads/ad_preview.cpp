#include "features/ads/ad_preview.h"

#include "core/text_direction.h"
#include "features/ads/ad_creator_view.h"
#include "features/ads/ad_creator_widgets.h"
#include "features/ads/ads_look.h"
#include "features/media/table_image.h"
#include "l10n/inline_text.h"
#include "ui/alert_dialogs.h"
#include "ui/card.h"
#include "ui/chip.h"
#include "ui/elided_text.h"
#include "ui/fit_text_label.h"
#include "ui/fonts.h"
#include "ui/icon_font.h"
#include "ui/letter_avatar.h"
#include "ui/wrap_layout.h"

#include <QGraphicsProxyWidget>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTextLayout>
#include <QUrl>
#include <QVBoxLayout>

namespace velmora::ads {

namespace ad_preview {

QWidget* textBox(QLabel* label, const QColor& ground, int padY, bool fit);

bool webAddress(const std::optional<QString>& address) {
    if (!address || address->isEmpty()) return false;
    const QString scheme = QUrl(*address).scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

// A picture from its address, covering its box or fitted whole; a light grey box with a picture icon
// without an address, a plain light grey one while it loads and when it cannot.
struct PictureOptions {
    std::optional<QString> address;
    bool cover = true;
    QColor empty = look::adPreviewEmpty;
    bool icon = true; // the picture icon of a box without an address
    int radius = 0;
};

media::TableImage* previewPicture(const PictureOptions& options, const AdPreviewPictures& pictures) {
    const QString address = options.address.value_or(QString());
    const bool cached = !address.isEmpty() && pictures && pictures->contains(address);
    const bool fetched = !address.isEmpty() && !cached && webAddress(address);
    auto* out =
        new media::TableImage(fetched ? options.address : std::nullopt,
                              {.width = 0,
                               .decodeWidth = look::adPreviewPictureWidth,
                               .margin = 0,
                               .cover = options.cover,
                               .radius = qreal(options.radius),
                               .ground = options.empty,
                               .groundOn = media::TableImageStyle::Ground::whileEmpty,
                               .missingIcon = solidIcon(0xF03E),
                               .missingSize = options.icon && address.isEmpty() ? look::adPreviewIconSize : 0,
                               .missingColour = look::adPreviewEmptyIcon,
                               .clicks = false});
    if (cached) out->setPicture(pictures->value(address));
    if (fetched && pictures)
        QObject::connect(out, &media::TableImage::pictureArrived, out,
                         [pictures, address](const QImage& arrived) { pictures->insert(address, arrived); });
    return out;
}

// The letter of the Page's badge: white on a dark circle, in bold as large as the badge allows.
LetterAvatarStyle badgeLetter(int side) {
    QFont font = look::adBoldFont();
    setFontSize(font, side * look::adPreviewLetterShare);
    return {.fill = look::adPreviewAvatar, .text = look::white, .font = font};
}

// The Page's round badge: its picture when it has one, else (and while it loads) its first letter.
class Avatar : public LetterAvatar {
public:
    Avatar(const AdCreatorState& state, int side, const AdPreviewPictures& pictures)
        : LetterAvatar(avatarLetter(previewPageName(state)), side, badgeLetter(side)) {
        setObjectName(QStringLiteral("adPreviewAvatar"));
        if (const auto address = previewPagePicture(state)) {
            m_picture = previewPicture({.address = address, .icon = false, .radius = side / 2}, pictures);
            m_picture->setParent(this);
            m_picture->setGeometry(rect());
        }
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        if (m_picture && !m_picture->picture().isNull()) return;
        LetterAvatar::paintEvent(event);
    }

private:
    media::TableImage* m_picture = nullptr;
};

// A text in the preview, cut with an ellipsis after `lines` lines.
FitTextLabel* text(const QString& value, const QFont& font, const QColor& color, int lines,
                   Qt::Alignment alignment = Qt::AlignLeading | Qt::AlignVCenter) {
    auto* label = new FitTextLabel(value);
    label->setFont(font);
    label->setMinimumFontSize(fontSize(font));
    label->setColor(color);
    label->setMaxLines(lines);
    label->setAlignment(alignment);
    return label;
}

// The Instagram caption: the Page's name in bold, then the ad text, at most four lines.
class Caption : public QWidget {
public:
    Caption(const QString& name, const QString& body)
        : m_name(name)
        , m_text(name + u' ' + body)
        , m_direction(directionOfText(body).value_or(directionOfText(name).value_or(Qt::LeftToRight))) {
        setAccessibleName(m_text);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        setFixedHeight(QFontMetrics(look::adPreviewTextFont()).lineSpacing() * look::adPreviewCaptionLines +
                       2);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(look::black);
        const QFont font = look::adPreviewTextFont();
        QTextLayout layout(m_text, font);
        // The caption reads in its own text's direction, as the ad does, whatever the page's: an English
        // ad on an Arabic page keeps its full stop at its end.
        QTextOption option(Qt::AlignLeading);
        option.setTextDirection(m_direction);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        QTextLayout::FormatRange bold;
        bold.start = 0;
        bold.length = int(m_name.size());
        bold.format.setFontWeight(QFont::Bold);
        layout.setFormats({bold});
        layout.beginLayout();
        qreal y = 0;
        const QFontMetricsF metrics(font);
        for (int line = 0; line < look::adPreviewCaptionLines; ++line) {
            QTextLine row = layout.createLine();
            if (!row.isValid()) break;
            row.setLineWidth(width());
            if (line == look::adPreviewCaptionLines - 1 &&
                row.textStart() + row.textLength() < m_text.size()) {
                // The last line that fits ends with an ellipsis.
                const QString rest = m_text.mid(row.textStart());
                painter.setFont(font);
                painter.setLayoutDirection(m_direction);
                painter.drawText(QRectF(0, y, width(), metrics.lineSpacing()),
                                 int(Qt::AlignLeading | Qt::AlignTop),
                                 elidedToFit(metrics, rest, Qt::ElideRight, width()));
                break;
            }
            row.setPosition(QPointF(0, y));
            row.draw(&painter, QPointF());
            y += row.height();
        }
        layout.endLayout();
    }

private:
    QString m_name;
    QString m_text;
    Qt::LayoutDirection m_direction;
};

// A ground of one colour (a screen, a bar, a dot), its corners rounded by `radius`.
Panel* fill(const QColor& color, int radius = 0) {
    return new Panel({.fill = color, .border = QColor(), .radius = qreal(radius), .padding = 0, .gap = 0});
}

// A row or a column; on a ground of `color` when it is one.
QWidget* box(QBoxLayout::Direction direction, QBoxLayout** out, const QMargins& margins = {}, int spacing = 0,
             const QColor& color = QColor(), int radius = 0) {
    QWidget* widget = color.isValid() ? fill(color, radius) : new QWidget;
    auto* layout = new QBoxLayout(direction, widget);
    layout->setContentsMargins(margins);
    layout->setSpacing(spacing);
    *out = layout;
    return widget;
}

// A screen of its own fill with a column or a stack of layers.
template <class Layout> QWidget* screenOf(const char* name, const QColor& color, Layout** layout) {
    QWidget* screen = fill(color);
    screen->setObjectName(QLatin1String(name));
    *layout = new Layout(screen);
    (*layout)->setContentsMargins(0, 0, 0, 0);
    (*layout)->setSpacing(0);
    return screen;
}

// The post header: the avatar, the Page's name in bold and "Sponsored" under it.
QWidget* postHeader(const AdCreatorState& state, int avatar, const AdPreviewPictures& pictures) {
    QBoxLayout* row = nullptr;
    QWidget* header = box(QBoxLayout::LeftToRight, &row, QMargins(10, 8, 10, 8), 8);
    row->addWidget(new Avatar(state, avatar, pictures));
    auto* names = new QVBoxLayout;
    names->setSpacing(0);
    FitTextLabel* name = text(previewPageName(state), look::adPreviewNameFont(), look::black, 1);
    name->setObjectName(QStringLiteral("adPreviewPageName"));
    names->addWidget(name);
    names->addWidget(
        text(l10n::InlineText{"Sponsored", "ممول"}.text(), look::adPreviewSmallFont(), look::greyText, 1));
    row->addLayout(names, 1);
    return header;
}

QWidget* whatsAppButton() {
    // The ad's button as the customer sees it: it only shows.
    auto* button = new DisplayChip(QStringLiteral("WhatsApp"), {.font = look::adPreviewNameFont(),
                                                                .paddingX = look::adPreviewButtonPaddingX,
                                                                .paddingY = look::adPreviewButtonPaddingY,
                                                                .radius = look::adPreviewButtonRadius,
                                                                .fill = look::adPreviewButtonFill,
                                                                .text = look::black});
    button->setObjectName(QStringLiteral("adPreviewWhatsApp"));
    return button;
}

// The ad's main picture: a video's cover with a play mark (or a crossed-out camera before the upload
// ends), else the square picture.
QWidget* mainPicture(const AdCreatorState& state, bool cover, const AdPreviewPictures& pictures) {
    if (!state.video) return previewPicture({.address = state.imageUrl, .cover = cover}, pictures);
    auto* holder = new QWidget;
    auto* stack = new QGridLayout(holder);
    stack->setContentsMargins(0, 0, 0, 0);
    const bool hasCover = state.videoThumbUrl && !state.videoThumbUrl->isEmpty();
    stack->addWidget(previewPicture({.address = hasCover ? state.videoThumbUrl : std::nullopt,
                                     .cover = cover,
                                     .empty = look::adPreviewVideoBox,
                                     .icon = false},
                                    pictures),
                     0, 0);
    const bool uploaded = state.videoUrl && !state.videoUrl->isEmpty();
    auto* mark = new QLabel;
    mark->setObjectName(uploaded ? QStringLiteral("adPreviewPlay") : QStringLiteral("adPreviewNoVideo"));
    mark->setPixmap(iconPixmap(uploaded ? solidIcon(0xF144) : solidIcon(0xF4E2), look::adPreviewVideoIconSize,
                               look::white));
    mark->setAlignment(Qt::AlignCenter);
    stack->addWidget(mark, 0, 0);
    return holder;
}

// The cards side by side, scrolled sideways, with a dot per card under them.
QWidget* carouselStrip(const AdCreatorState& state, const AdPreviewPictures& pictures) {
    QBoxLayout* column = nullptr;
    QWidget* strip = box(QBoxLayout::TopToBottom, &column, {}, 6);
    strip->setObjectName(QStringLiteral("adPreviewCarousel"));
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFixedHeight(look::adPreviewStripHeight);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFocusPolicy(Qt::NoFocus);
    QBoxLayout* tiles = nullptr;
    QWidget* row =
        box(QBoxLayout::LeftToRight, &tiles, QMargins(look::adPreviewTileGap, 0, look::adPreviewTileGap, 0),
            look::adPreviewTileGap);
    for (int i = 0; i < state.cards.size(); ++i) {
        const AdCardDraft& card = state.cards[i];
        QBoxLayout* tile = nullptr;
        QWidget* tileWidget = box(QBoxLayout::TopToBottom, &tile);
        tileWidget->setObjectName(QStringLiteral("adPreviewCard%1").arg(i + 1));
        tileWidget->setFixedWidth(look::adPreviewTileSide);
        auto* picture = previewPicture({.address = card.imageUrl}, pictures);
        picture->setFixedSize(look::adPreviewTileSide, look::adPreviewTileSide);
        tile->addWidget(picture);
        QBoxLayout* footerRow = nullptr;
        QWidget* footer =
            box(QBoxLayout::LeftToRight, &footerRow, QMargins(8, 6, 8, 6), 6, look::adPreviewBar);
        footer->setObjectName(QStringLiteral("adPreviewCardFooter"));
        auto* words = new QVBoxLayout;
        words->setSpacing(0);
        if (const QString headline = card.headline.trimmed(); !headline.isEmpty())
            words->addWidget(text(headline, look::adPreviewNameFont(), look::black, 1));
        if (const QString line = card.description.trimmed(); !line.isEmpty())
            words->addWidget(text(line, look::adPreviewSmallFont(), look::greyText, 1));
        footerRow->addLayout(words, 1);
        footerRow->addWidget(whatsAppButton(), 0, Qt::AlignVCenter);
        tile->addWidget(footer, 1);
        tiles->addWidget(tileWidget);
    }
    tiles->addStretch(1);
    scroll->setWidget(row);
    scroll->setWidgetResizable(true);
    column->addWidget(scroll);
    auto* dots = new QHBoxLayout;
    dots->setSpacing(4);
    dots->addStretch(1);
    for (int i = 0; i < state.cards.size(); ++i) {
        QWidget* dot = fill(i == 0 ? look::adPreviewBlue : look::adPreviewDot, look::adPreviewDotSide / 2);
        dot->setFixedSize(look::adPreviewDotSide, look::adPreviewDotSide);
        dot->setObjectName(i == 0 ? QStringLiteral("adPreviewDotOn") : QStringLiteral("adPreviewDot"));
        dots->addWidget(dot);
    }
    dots->addStretch(1);
    column->addLayout(dots);
    return strip;
}

QWidget* squarePicture(const AdCreatorState& state, const AdPreviewPictures& pictures) {
    QWidget* picture = mainPicture(state, true, pictures);
    picture->setObjectName(QStringLiteral("adPreviewPicture"));
    picture->setFixedSize(look::adPreviewScreenWidth, look::adPreviewScreenWidth);
    return picture;
}

QWidget* facebookScreen(const AdCreatorState& state, const AdPreviewPictures& pictures) {
    QBoxLayout* column = nullptr;
    QWidget* screen = box(QBoxLayout::TopToBottom, &column);
    column->addWidget(postHeader(state, look::adPreviewFacebookAvatar, pictures));
    FitTextLabel* body = text(previewText(state), look::adPreviewTextFont(), look::black, 5);
    body->setObjectName(QStringLiteral("adPreviewText"));
    QBoxLayout* bodyRow = nullptr;
    QWidget* bodyBox = box(QBoxLayout::LeftToRight, &bodyRow, QMargins(10, 0, 10, 8));
    bodyRow->addWidget(body);
    column->addWidget(bodyBox);
    if (state.carousel) {
        column->addWidget(carouselStrip(state, pictures));
    } else {
        column->addWidget(squarePicture(state, pictures));
        QBoxLayout* barRow = nullptr;
        QWidget* bar = box(QBoxLayout::LeftToRight, &barRow, QMargins(10, 8, 10, 8), 8, look::adPreviewBar);
        bar->setObjectName(QStringLiteral("adPreviewBar"));
        auto* words = new QVBoxLayout;
        words->setSpacing(0);
        if (const QString headline = state.headline.trimmed(); !headline.isEmpty()) {
            FitTextLabel* label = text(headline, look::adPreviewNameFont(), look::black, 2);
            label->setObjectName(QStringLiteral("adPreviewHeadline"));
            words->addWidget(label);
        }
        if (const QString line = state.description.trimmed(); !line.isEmpty()) {
            FitTextLabel* label = text(line, look::adPreviewSmallFont(), look::greyText, 1);
            label->setObjectName(QStringLiteral("adPreviewDescription"));
            words->addWidget(label);
        }
        barRow->addLayout(words, 1);
        barRow->addWidget(whatsAppButton(), 0, Qt::AlignVCenter);
        column->addWidget(bar);
    }
    column->addStretch(1);
    return screen;
}

QWidget* instagramScreen(const AdCreatorState& state, const AdPreviewPictures& pictures) {
    QBoxLayout* column = nullptr;
    QWidget* screen = box(QBoxLayout::TopToBottom, &column);
    column->addWidget(postHeader(state, look::adPreviewInstagramAvatar, pictures));
    column->addWidget(state.carousel ? carouselStrip(state, pictures) : squarePicture(state, pictures));
    QBoxLayout* actionRow = nullptr;
    QWidget* action =
        box(QBoxLayout::LeftToRight, &actionRow, QMargins(10, 8, 10, 8), 8, look::adPreviewBlue);
    action->setObjectName(QStringLiteral("adPreviewAction"));
    actionRow->addWidget(text(l10n::InlineText{"Send WhatsApp message", "أرسل رسالة واتساب"}.text(),
                              look::adPreviewNameFont(), look::white, 1),
                         1);
    auto* arrow = new QLabel;
    arrow->setPixmap(iconPixmap(solidIcon(action->layoutDirection() == Qt::RightToLeft ? 0xF053 : 0xF054),
                                look::adPreviewSmallIconSize, look::white));
    actionRow->addWidget(arrow);
    column->addWidget(action);
    auto* caption = new Caption(previewPageName(state), previewText(state));
    caption->setObjectName(QStringLiteral("adPreviewCaption"));
    QBoxLayout* captionRow = nullptr;
    QWidget* captionBox = box(QBoxLayout::LeftToRight, &captionRow, QMargins(10, 8, 10, 0));
    captionRow->addWidget(caption);
    column->addWidget(captionBox);
    column->addStretch(1);
    return screen;
}

QWidget* statusScreen(const AdCreatorState& state, const AdPreviewPictures& pictures) {
    QGridLayout* stack = nullptr;
    QWidget* screen = screenOf("adPreviewStatus", look::black, &stack);
    const bool tall = !state.carousel && !state.video && state.imageTallUrl && !state.imageTallUrl->isEmpty();
    // Fitted whole, a picture stands on the black screen; a missing one is the grey box.
    QWidget* picture = nullptr;
    if (state.carousel)
        picture = previewPicture(
            {.address = state.cards.isEmpty() ? std::nullopt : state.cards.first().imageUrl, .cover = false},
            pictures);
    else if (state.video)
        picture = mainPicture(state, false, pictures);
    else if (tall)
        picture = previewPicture({.address = state.imageTallUrl}, pictures);
    else
        picture = previewPicture({.address = state.imageUrl, .cover = false}, pictures);
    picture->setObjectName(tall ? QStringLiteral("adPreviewTallPicture")
                                : QStringLiteral("adPreviewPicture"));
    stack->addWidget(picture, 0, 0);

    QBoxLayout* layers = nullptr;
    QWidget* overlay = box(QBoxLayout::TopToBottom, &layers, QMargins(10, 10, 10, 24), 8);
    overlay->setAttribute(Qt::WA_TransparentForMouseEvents);
    QBoxLayout* progressRow = nullptr;
    QWidget* progress = box(QBoxLayout::LeftToRight, &progressRow);
    progress->setFixedHeight(look::adPreviewStoryLine);
    QWidget* shown = fill(look::white);
    shown->setObjectName(QStringLiteral("adPreviewStoryShown"));
    QWidget* rest = fill(look::adPreviewStoryRest);
    rest->setObjectName(QStringLiteral("adPreviewStoryRest"));
    progressRow->addWidget(shown, 2); // 40 % of the story shown
    progressRow->addWidget(rest, 3);
    layers->addWidget(progress);
    QBoxLayout* headerRow = nullptr;
    QWidget* header = box(QBoxLayout::LeftToRight, &headerRow, {}, 6);
    headerRow->addWidget(new Avatar(state, look::adPreviewStatusAvatar, pictures));
    FitTextLabel* name =
        text(previewPageName(state) + QStringLiteral(" · ") + l10n::InlineText{"Sponsored", "ممول"}.text(),
             look::adPreviewNameFont(), look::white, 1);
    name->setObjectName(QStringLiteral("adPreviewPageName"));
    headerRow->addWidget(name, 1);
    if (state.carousel && state.cards.size() > 1) {
        auto* counter = new DisplayChip(QStringLiteral("1 / ") + QString::number(state.cards.size()),
                                        {.font = look::adPreviewSmallFont(),
                                         .paddingX = look::adPreviewCounterPaddingX,
                                         .paddingY = look::adPreviewCounterPaddingY,
                                         .radius = look::adPreviewCounterRadius,
                                         .fill = look::adPreviewDark,
                                         .text = look::white});
        counter->setObjectName(QStringLiteral("adPreviewCounter"));
        headerRow->addWidget(counter);
    }
    layers->addWidget(header);
    if (!state.carousel && !tall && state.imageUrl && !state.imageUrl->isEmpty()) {
        auto* hint = new QLabel(l10n::InlineText{"Add a tall picture in step 1 to fill the screen",
                                                 "أضف صورة طولية في الخطوة 1 لتملأ الشاشة"}
                                    .text());
        hint->setObjectName(QStringLiteral("adPreviewTallHint"));
        hint->setWordWrap(true);
        hint->setFont(look::adPreviewSmallFont());
        hint->setStyleSheet(QStringLiteral("color:%1;").arg(look::css(look::white)));
        layers->addWidget(textBox(hint, look::adPreviewDark, look::adPreviewHintPaddingY, true), 0,
                          Qt::AlignLeading);
    }
    layers->addStretch(1);
    QBoxLayout* sendRow = nullptr;
    QWidget* send = box(QBoxLayout::LeftToRight, &sendRow, QMargins(16, 8, 16, 8), 6, look::adPreviewGreen,
                        look::adPreviewSendRadius);
    send->setObjectName(QStringLiteral("adPreviewSend"));
    auto* chatIcon = new QLabel;
    chatIcon->setPixmap(iconPixmap(solidIcon(0xF075), look::adPreviewSmallIconSize, look::white));
    sendRow->addWidget(chatIcon);
    QLabel* sendText = new QLabel(l10n::InlineText{"Send message", "أرسل رسالة"}.text());
    sendText->setFont(look::adPreviewNameFont());
    sendText->setStyleSheet(QStringLiteral("color:%1;").arg(look::css(look::white)));
    sendRow->addWidget(sendText);
    layers->addWidget(send, 0, Qt::AlignHCenter);
    stack->addWidget(overlay, 0, 0);
    return screen;
}

// A text on a rounded ground, 8 px inside its sides and `padY` inside its top and bottom. Standing at the
// start of its line (`fit`), the box is given the size its wrapped text needs: a layout that aligns it
// would give it its one-line hint and cut the lines below. The slack keeps a line that just fits from
// wrapping inside the scaled phone.
QWidget* textBox(QLabel* label, const QColor& ground, int padY, bool fit) {
    const int padX = look::adPreviewBubblePaddingX;
    QWidget* box = fill(ground, look::adPreviewBubbleRadius);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(padX, padY, padX, padY);
    layout->addWidget(label);
    if (fit) {
        const QFontMetrics metrics(label->font());
        const int width =
            std::min(look::adPreviewBubbleWidth, metrics.horizontalAdvance(label->text()) + 2 * padX + 8);
        const QRect text =
            metrics.boundingRect(QRect(0, 0, width - 2 * padX - 8, 10000), Qt::TextWordWrap, label->text());
        box->setFixedSize(width, text.height() + 2 * padY + 2);
    }
    return box;
}

// A chat bubble named `name` (its text): the text at the start, at most 230 wide; centred, the full width
// in blue, as a quick question to tap looks.
QWidget* bubble(const QString& value, const QString& name, bool center) {
    auto* label = new QLabel(value);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(look::adPreviewTextFont());
    label->setAlignment(center ? Qt::AlignCenter : Qt::AlignLeading | Qt::AlignVCenter);
    label->setStyleSheet(
        QStringLiteral("color:%1;").arg(look::css(center ? look::adPreviewBlue : look::black)));
    return textBox(label, look::white, look::adPreviewBubblePaddingY, !center);
}

QWidget* chatScreen(const AdCreatorState& state, const AdPreviewPictures& pictures) {
    QVBoxLayout* column = nullptr;
    QWidget* screen = screenOf("adPreviewChat", look::adPreviewChatFill, &column);
    QBoxLayout* headerRow = nullptr;
    QWidget* header =
        box(QBoxLayout::LeftToRight, &headerRow, QMargins(10, 10, 10, 10), 8, look::adPreviewChatHeader);
    header->setObjectName(QStringLiteral("adPreviewChatHeader"));
    headerRow->addWidget(new Avatar(state, look::adPreviewChatAvatar, pictures));
    FitTextLabel* name = text(previewPageName(state), look::adPreviewNameFont(), look::white, 1);
    name->setObjectName(QStringLiteral("adPreviewPageName"));
    headerRow->addWidget(name, 1);
    column->addWidget(header);
    auto* area = new QVBoxLayout;
    area->setContentsMargins(10, 10, 10, 10);
    area->setSpacing(6);
    if (const QString greeting = state.greeting.trimmed(); !greeting.isEmpty()) {
        area->addWidget(bubble(greeting, QStringLiteral("adPreviewGreeting"), false), 0, Qt::AlignLeading);
    }
    area->addStretch(1);
    if (state.useQuestions)
        for (const QString& question : questionList(state)) {
            area->addWidget(bubble(question, QStringLiteral("adPreviewQuestion"), true));
        }
    column->addLayout(area, 1);
    QBoxLayout* inputRow = nullptr;
    QWidget* input = box(QBoxLayout::LeftToRight, &inputRow, QMargins(12, 8, 12, 8), 8, look::white,
                         look::adPreviewSendRadius);
    input->setObjectName(QStringLiteral("adPreviewInput"));
    const QString ready = state.prefilledMessage.trimmed();
    const bool showReady = !state.useQuestions && !ready.isEmpty();
    FitTextLabel* typed = text(showReady ? ready : l10n::InlineText{"Message", "رسالة"}.text(),
                               look::adPreviewTextFont(), showReady ? look::black : look::greyText, 2);
    typed->setObjectName(QStringLiteral("adPreviewInputText"));
    inputRow->addWidget(typed, 1);
    auto* mic = new QLabel;
    mic->setPixmap(iconPixmap(solidIcon(0xF130), look::adPreviewSmallIconSize, look::greyText));
    inputRow->addWidget(mic);
    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(8, 0, 8, 10);
    bottom->addWidget(input);
    column->addLayout(bottom);
    return screen;
}

// The near-black rim over the screen's edges, drawn above it so that the screen's corners are round.
class Bezel : public QWidget {
public:
    explicit Bezel(QWidget* parent)
        : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath outer;
        outer.addRoundedRect(QRectF(rect()), look::adPhoneRadius, look::adPhoneRadius);
        QPainterPath inner;
        const qreal rim = look::adPhoneBorder;
        inner.addRoundedRect(QRectF(rect()).adjusted(rim, rim, -rim, -rim), look::adPhoneScreenRadius,
                             look::adPhoneScreenRadius);
        painter.fillPath(outer.subtracted(inner), look::adPhoneFrame);
    }
};

} // namespace ad_preview

QStringList adPreviewTabs() {
    return {QStringLiteral("facebook"), QStringLiteral("instagram"), QStringLiteral("status"),
            QStringLiteral("chat")};
}

QWidget* adPreviewScreen(const AdCreatorState& state, const QString& tab, const AdPreviewPictures& pictures) {
    QWidget* screen = tab == QLatin1String("instagram") ? ad_preview::instagramScreen(state, pictures)
                      : tab == QLatin1String("status")  ? ad_preview::statusScreen(state, pictures)
                      : tab == QLatin1String("chat")    ? ad_preview::chatScreen(state, pictures)
                                                        : ad_preview::facebookScreen(state, pictures);
    if (screen->objectName().isEmpty() || screen->objectName() == QLatin1String("adPreviewFill"))
        screen->setObjectName(QStringLiteral("adPreviewScreen"));
    screen->setFixedSize(look::adPreviewScreenWidth, look::adPreviewScreenHeight);
    return screen;
}

AdPhoneView::AdPhoneView(QWidget* screen, QWidget* parent)
    : QGraphicsView(parent)
    , m_screen(screen) {
    setObjectName(QStringLiteral("adPhone"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::NoFocus);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    setStyleSheet(QStringLiteral("QGraphicsView{background:transparent;}"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* phone = new QWidget;
    phone->setAttribute(Qt::WA_TranslucentBackground);
    phone->setFixedSize(look::adPhoneWidth, look::adPhoneHeight);
    const int rim = look::adPhoneBorder;
    QWidget* screenBack = ad_preview::fill(look::white);
    screenBack->setParent(phone);
    screenBack->setObjectName(QStringLiteral("adPhoneScreen"));
    screenBack->setGeometry(rim, rim, look::adPhoneWidth - 2 * rim, look::adPhoneHeight - 2 * rim);
    screen->setParent(screenBack);
    screen->move(0, 0);
    auto* bezel = new ad_preview::Bezel(phone);
    bezel->setGeometry(phone->rect());
    auto* scene = new QGraphicsScene(this);
    QGraphicsProxyWidget* proxy = scene->addWidget(phone);
    proxy->setFlag(QGraphicsItem::ItemIsFocusable, false);
    scene->setSceneRect(0, 0, look::adPhoneWidth, look::adPhoneHeight);
    setScene(scene);
}

QSize AdPhoneView::sizeHint() const {
    return {look::adPhoneWidth, look::adPhoneHeight};
}

QSize AdPhoneView::minimumSizeHint() const {
    return {look::adPhoneWidth / 4, look::adPhoneHeight / 4};
}

void AdPhoneView::resizeEvent(QResizeEvent* event) {
    QGraphicsView::resizeEvent(event);
    m_scale = std::min({1.0, qreal(event->size().width()) / look::adPhoneWidth,
                        qreal(event->size().height()) / look::adPhoneHeight});
    setTransform(QTransform::fromScale(m_scale, m_scale));
}

void AdCreatorView::setPreviewTab(const QString& tab) {
    if (tab == m_state.previewTab) return;
    m_state.previewTab = tab;
    redraw();
}

QWidget* AdCreatorView::previewColumn(std::function<void()> redrawHolder) {
    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("adPreviewColumn"));
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(look::adBoxInnerGap);
    auto* chips = new WrapLayout(nullptr, look::adBoxInnerGap / 2, look::adBoxInnerGap / 2);
    chips->setAlignment(Qt::AlignHCenter);
    const QStringList labels = {QStringLiteral("Facebook"), QStringLiteral("Instagram"),
                                l10n::InlineText{"Status", "الحالة"}.text(),
                                l10n::InlineText{"Chat", "المحادثة"}.text()};
    const QStringList tabs = adPreviewTabs();
    for (int i = 0; i < tabs.size(); ++i) {
        const QString tab = tabs[i];
        QAbstractButton* chip = adChoiceChip(labels[i], tab == m_state.previewTab, [this, tab, redrawHolder] {
            // The page keeps the pick for its next redraw; the holder shows it now.
            m_state.previewTab = tab;
            if (redrawHolder) redrawHolder();
        });
        chip->setObjectName(QStringLiteral("adPreviewTab_") + tab);
        chips->addWidget(chip);
    }
    layout->addLayout(chips);
    layout->addWidget(new AdPhoneView(adPreviewScreen(m_state, m_state.previewTab, m_previewPictures)), 1);
    QLabel* caption = adLabel(
        l10n::InlineText{"Live preview — changes as you type", "معاينة مباشرة — تتغير أثناء الكتابة"}.text(),
        look::greyText);
    caption->setAlignment(Qt::AlignHCenter);
    caption->setFont(look::adBoxHintFont());
    layout->addWidget(caption);
    return column;
}

void AdCreatorView::showPreview() {
    // The dialog's column is built again when one of its own tabs is picked.
    auto refreshers = std::make_shared<QList<std::function<void()>>>();
    QWidget* holder = adRebuilt(
        [this, weak = std::weak_ptr<QList<std::function<void()>>>(refreshers)] {
            return previewColumn([weak] {
                if (const auto list = weak.lock()) adRunAll(*list);
            });
        },
        *refreshers);
    holder->setObjectName(QStringLiteral("adPreviewDialog"));
    const int windowHeight = window() ? window()->height() : look::adPreviewDialogMaxHeight;
    const int height =
        std::min(look::adPreviewDialogMaxHeight, int(windowHeight * look::adPreviewDialogShare));
    holder->setMinimumHeight(height - look::adPreviewDialogChrome);
    AlertDialogOptions options;
    options.width = look::adPreviewDialogWidth;
    options.height = height;
    AlertDialog* dialog = customAlertDialog({holder}, this, solidIcon(0xF3CD),
                                            l10n::InlineText{"Preview", "معاينة"}.text(), options);
    // The rebuild lives as long as the dialog.
    if (dialog) connect(dialog, &AlertDialog::closed, dialog, [refreshers] {});
}

} // namespace velmora::ads
