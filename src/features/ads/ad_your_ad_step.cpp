// The creator's first step: the Page and ad account, the format (one picture, a carousel of 2 to 10 cards
// or a video), the media with their uploads, and the ad's words.

#include "api/ads_endpoints.h"
#include "api/api_caller.h"
#include "features/ads/ad_creator_view.h"
#include "features/ads/ad_creator_widgets.h"
#include "features/ads/ads_look.h"
#include "l10n/inline_text.h"
#include "l10n/s.h"
#include "platform/file_dialogs.h"
#include "ui/alert_dialogs.h"
#include "ui/button_look.h"
#include "ui/chip.h"
#include "ui/custom_text_field.h"
#include "ui/icon_font.h"
#include "ui/loading_overlay.h"
#include "ui/toasts.h"
#include "ui/wizard_dropdown.h"
#include "ui/wrap_layout.h"

#include <QCoroSignal>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora::ads {

namespace ad_your_ad {

// The text an upload answered with: its address.
QString addressOf(const Json& value) {
    if (value.is_string()) return toQString(value.get<std::string>());
    if (value.is_null()) return {};
    return toQString(value.dump());
}

QLabel* note(const QString& text) {
    QLabel* label = adLabel(text, look::greyText);
    label->setFont(look::adBoxHintFont());
    return label;
}

// The bytes of a picked file; empty when it cannot be read.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace ad_your_ad

QStringList AdCreatorView::recentWithCurrent() const {
    QStringList out;
    if (m_state.imageUrl && !m_state.imageUrl->isEmpty()) out << *m_state.imageUrl;
    for (const QString& address : m_state.recentImages)
        if (address != m_state.imageUrl) out << address;
    return out;
}

void AdCreatorView::putFirstInRecent(const QString& address) {
    QStringList list{address};
    for (const QString& other : m_state.recentImages)
        if (other != address) list << other;
    m_state.recentImages = list;
}

void AdCreatorView::setFormat(const QString& format) {
    if (format == QLatin1String("video")) {
        if (m_state.video) return;
        m_state.video = true;
        m_state.carousel = false;
    } else {
        m_state.video = false;
        const bool carousel = format == QLatin1String("carousel");
        m_state.carousel = carousel;
        // Two cards to start with, the first with the picture already chosen.
        if (carousel && m_state.cards.isEmpty())
            m_state.cards = {AdCardDraft{m_state.imageUrl, {}, {}}, AdCardDraft{}};
    }
    m_state.previewTab = QStringLiteral("facebook");
    redraw();
    changed();
}

void AdCreatorView::setAccount(const QString& id) {
    if (id == m_state.adAccountId) return;
    m_state.adAccountId = id;
    m_state.accountCheck.reset();
    redraw();
    changed();
    estimateSoon();
}

void AdCreatorView::setPage(const QString& id) {
    if (id == m_state.pageId) return;
    m_state.pageId = id;
    changed();
}

QCoro::Task<std::optional<QString>> AdCreatorView::uploadPicture() {
    QPointer<AdCreatorView> self(this);
    const std::optional<QString> path = platform::FileDialogs::pickImage(S::current().FILES_images());
    if (!path) co_return std::nullopt;
    QByteArray bytes = ad_your_ad::readFile(*path);
    if (bytes.isEmpty()) co_return std::nullopt;
    LoadingHold hold(this);
    const auto answer = co_await api::APICaller::instance().ads().uploadAdImage(std::move(bytes));
    if (!self) co_return std::nullopt;
    hold.release();
    const QString address = answer.failed() ? QString() : ad_your_ad::addressOf(answer.raw());
    if (!address.isEmpty()) co_return address;
    // A refused request has shown its own message; a success without an address says why, or ours.
    const bool answeredWithout = !answer.failed() && !answer.message().isEmpty();
    toastErrorShow(answeredWithout
                       ? answer.message()
                       : l10n::InlineText{"Could not upload the picture.", "تعذّر رفع الصورة."}.text());
    co_return std::nullopt;
}

QCoro::Task<> AdCreatorView::pickPicture(QString kind) {
    QPointer<AdCreatorView> self(this);
    const std::optional<QString> address = co_await uploadPicture();
    if (!self || !address) co_return;
    if (kind == QLatin1String("cover")) {
        m_state.videoThumbUrl = address;
    } else if (kind == QLatin1String("tall")) {
        m_state.imageTallUrl = address;
    } else if (kind == QLatin1String("wide")) {
        m_state.imageWideUrl = address;
    } else {
        m_state.imageUrl = address;
        putFirstInRecent(*address);
    }
    redraw();
    changed();
}

QCoro::Task<> AdCreatorView::pickVideo() {
    QPointer<AdCreatorView> self(this);
    const QStringList picked = platform::FileDialogs::current().openFiles(
        {{l10n::InlineText{"Video", "فيديو"}.text(),
          {QStringLiteral("mp4"), QStringLiteral("mov"), QStringLiteral("MP4"), QStringLiteral("MOV")}}},
        false);
    if (picked.isEmpty()) co_return;
    const QString path = picked.first();
    if (QFileInfo(path).size() > kAdMaxVideoBytes) {
        toastErrorShow(l10n::InlineText{"The video is larger than 50 MB. Use a shorter one.",
                                        "الفيديو أكبر من 50 ميجابايت. استخدم فيديو أقصر."}
                           .text());
        co_return;
    }
    QByteArray bytes = ad_your_ad::readFile(path);
    if (bytes.isEmpty()) co_return;
    QString name = QFileInfo(path).fileName();
    if (name.isEmpty()) name = QStringLiteral("ad.mp4");
    m_state.videoUploading = true;
    redraw();
    const auto answer = co_await api::APICaller::instance().ads().uploadAdVideo(name, std::move(bytes));
    if (!self) co_return;
    m_state.videoUploading = false;
    const QString address = answer.failed() ? QString() : ad_your_ad::addressOf(answer.raw());
    if (!address.isEmpty()) {
        m_state.videoUrl = address;
        m_state.videoName = name;
    }
    redraw();
    if (!address.isEmpty()) changed();
}

void AdCreatorView::addCard() {
    if (m_state.cards.size() >= kAdMaxCards) return;
    m_state.cards.append(AdCardDraft{});
    redraw();
    QCoro::connect(chooseCardPicture(int(m_state.cards.size()) - 1), this, [] {});
}

void AdCreatorView::removeCard(int index) {
    if (index < 0 || index >= m_state.cards.size()) return;
    m_state.cards.removeAt(index);
    redraw();
    changed();
}

void AdCreatorView::moveCard(int from, int to) {
    if (from < 0 || from >= m_state.cards.size() || to < 0 || to >= m_state.cards.size()) return;
    // Swapped by hand: QList::move's rotation trips GCC 12's uninitialised-use warning on optional texts.
    const AdCardDraft card = m_state.cards.takeAt(from);
    m_state.cards.insert(to, card);
    redraw();
    changed();
}

QCoro::Task<> AdCreatorView::chooseCardPicture(int index) {
    QPointer<AdCreatorView> self(this);
    auto chosen = std::make_shared<std::optional<QString>>();
    auto upload = std::make_shared<bool>(false);
    QPointer<AlertDialog> dialog;
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    auto* tiles = new WrapLayout(nullptr, look::adBoxInnerGap, look::adBoxInnerGap);
    column->addLayout(tiles);
    const QSize side(look::adDialogThumbSide, look::adDialogThumbSide);
    auto* plus = new AdTile({.size = side, .caption = {}}, [&dialog, upload] {
        *upload = true;
        if (dialog) dialog->closeDialog();
    });
    plus->setObjectName(QStringLiteral("adCardUpload"));
    tiles->addWidget(plus);
    const std::optional<QString> current =
        index < m_state.cards.size() ? m_state.cards[index].imageUrl : std::nullopt;
    const QStringList recent = recentWithCurrent().mid(0, look::adDialogMaxThumbs);
    for (const QString& address : recent)
        tiles->addWidget(new AdTile({.address = address, .size = side, .chosen = address == current},
                                    [&dialog, chosen, address] {
                                        *chosen = address;
                                        if (dialog) dialog->closeDialog();
                                    }));
    column->addWidget(ad_your_ad::note(l10n::InlineText{"Square pictures work best in a carousel.",
                                                        "الصور المربعة هي الأنسب للإعلان الدوّار."}
                                           .text()));
    QPushButton* cancel = adButton(
        S::current().cancel(),
        [&dialog] {
            if (dialog) dialog->closeDialog();
        },
        AdButtonKind::text);
    AlertDialogOptions options;
    options.actions = {cancel};
    options.scrollable = true;
    const int windowWidth = window() ? window()->width() : look::adCardDialogMaxWidth;
    options.width = std::min(look::adCardDialogMaxWidth, int(windowWidth * look::adCardDialogWidthShare));
    dialog = customAlertDialog({content}, this, solidIcon(0xF03E),
                               l10n::InlineText{"Picture for card", "صورة البطاقة"}.text() + u' ' +
                                   QString::number(index + 1),
                               options);
    if (!dialog) co_return;
    co_await untilClosed(dialog.data());
    if (!self) co_return;
    std::optional<QString> address = *chosen;
    if (*upload) {
        address = co_await uploadPicture();
        if (!self) co_return;
    }
    // The card now at that place takes the picture; a list grown shorter meanwhile takes none.
    if (!address || index >= m_state.cards.size()) co_return;
    m_state.cards[index].imageUrl = address;
    putFirstInRecent(*address);
    redraw();
    changed();
}

QWidget* AdCreatorView::assetPicker(const QString& label, const std::optional<QString>& current,
                                    const QList<AdsAssetEntity>& entries, bool account,
                                    std::function<void(const QString&)> choose) {
    const auto entryLabel = [account](const AdsAssetEntity& entry) {
        QString text = entry.name && !entry.name->isEmpty() ? *entry.name : entry.id.value_or(QString());
        if (account && entry.currency && !entry.currency->isEmpty())
            text += QStringLiteral(" · ") + *entry.currency;
        return text;
    };
    auto* picker = new QWidget;
    auto* column = new QVBoxLayout(picker);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(3);
    QLabel* caption = adLabel(label, look::fieldLabel);
    caption->setFont(look::adFieldLabelFont());
    column->addWidget(caption);
    if (entries.size() >= 2) {
        auto* box = new WizardDropdown(QString(), false);
        box->setOutlined();
        QList<DropdownItem> items;
        int at = 0;
        for (int i = 0; i < entries.size(); ++i) {
            items.append({.text = entryLabel(entries[i])});
            if (entries[i].id == current) at = i;
        }
        // An id that is not listed shows the first entry and stays stored until the merchant chooses.
        box->setItems(std::move(items));
        box->setSelectedIndex(at);
        connect(box, &WizardDropdown::picked, this,
                [entries, choose](int index) { choose(entries.at(index).id.value_or(QString())); });
        column->addWidget(box);
        return picker;
    }
    // The one entry there is, shown as a value that cannot be changed.
    CustomTextField::Options options = outlinedField();
    options.text = entries.isEmpty() ? QStringLiteral("—") : entryLabel(entries.first());
    options.readOnly = true;
    options.readOnlyOpacity = 1.0;
    options.height = look::adFieldHeight;
    options.borderRadius = look::adFieldRadius;
    column->addWidget(new CustomTextField(std::move(options)));
    return picker;
}

QWidget* AdCreatorView::stepAd(int width) {
    const bool wide = width >= look::adWideStepWidth;
    auto* step = new QWidget;
    step->setObjectName(QStringLiteral("adYourAdStep"));
    auto* column = new QVBoxLayout(step);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(look::adBoxGap);
    const AdsConnectionEntity connection = m_state.connection.value_or(AdsConnectionEntity());
    QWidget* pagePicker = assetPicker(l10n::InlineText{"Runs as the Page", "يظهر باسم الصفحة"}.text(),
                                      m_state.pageId, connection.pages.value_or(QList<AdsAssetEntity>()),
                                      false, [this](const QString& id) { setPage(id); });
    pagePicker->setObjectName(QStringLiteral("adPagePicker"));
    QWidget* accountPicker =
        assetPicker(l10n::InlineText{"Paid from the ad account", "يُدفع من الحساب الإعلاني"}.text(),
                    m_state.adAccountId, connection.adAccounts.value_or(QList<AdsAssetEntity>()), true,
                    [this](const QString& id) { setAccount(id); });
    accountPicker->setObjectName(QStringLiteral("adAccountPicker"));
    QWidget* heading = adH1(l10n::InlineText{"Your ad", "إعلانك"}.text(),
                            l10n::InlineText{"What people see on Facebook, Instagram and WhatsApp Status.",
                                             "ما يراه الناس في فيسبوك وإنستغرام وحالة واتساب."}
                                .text());
    if (wide) {
        auto* row = new QHBoxLayout;
        row->addWidget(heading, 1);
        pagePicker->setFixedWidth(look::adPickerWidth);
        accountPicker->setFixedWidth(look::adPickerWidth);
        row->addWidget(pagePicker, 0, Qt::AlignBottom);
        row->addWidget(accountPicker, 0, Qt::AlignBottom);
        column->addLayout(row);
    } else {
        column->addWidget(heading);
        column->addWidget(pagePicker);
        column->addWidget(accountPicker);
    }
    const QString format = m_state.carousel ? QStringLiteral("carousel")
                           : m_state.video  ? QStringLiteral("video")
                                            : QStringLiteral("single");
    auto* formats =
        new AdSegments({{QStringLiteral("single"), l10n::InlineText{"One picture", "صورة واحدة"}.text()},
                        {QStringLiteral("carousel"),
                         l10n::InlineText{"Carousel · 2–10 cards", "إعلان دوّار · 2–10 بطاقات"}.text()},
                        {QStringLiteral("video"), l10n::InlineText{"Video", "فيديو"}.text()}},
                       format, [this](const QString& value) { setFormat(value); });
    formats->setObjectName(QStringLiteral("adFormat"));
    column->addWidget(formats);
    column->addWidget(aiWriterBox(wide));
    if (m_state.carousel) {
        column->addWidget(cardsBox());
        column->addWidget(wordsBox());
    } else {
        QWidget* media = m_state.video ? videoBox() : picturesBox();
        if (wide) {
            auto* row = new QHBoxLayout;
            media->setFixedWidth(look::adMediaBoxWidth);
            row->addWidget(media, 0, Qt::AlignTop);
            row->addWidget(wordsBox(), 1, Qt::AlignTop);
            column->addLayout(row);
        } else {
            column->addWidget(media);
            column->addWidget(wordsBox());
        }
    }
    return step;
}

QWidget* AdCreatorView::picturesBox() {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    auto* tiles = new WrapLayout(nullptr, look::adBoxInnerGap, look::adBoxInnerGap);
    const QSize side(look::adThumbSide, look::adThumbSide);
    for (const QString& address : recentWithCurrent().mid(0, look::adMaxThumbs)) {
        auto* thumb = new AdTile({.address = address, .size = side, .chosen = address == m_state.imageUrl},
                                 [this, address] {
                                     m_state.imageUrl = address;
                                     redraw();
                                     changed();
                                 });
        thumb->setObjectName(QStringLiteral("adThumb"));
        tiles->addWidget(thumb);
    }
    auto* plus = new AdTile({.size = side},
                            [this] { QCoro::connect(pickPicture(QStringLiteral("square")), this, [] {}); });
    plus->setObjectName(QStringLiteral("adAddPicture"));
    tiles->addWidget(plus);
    column->addLayout(tiles);
    column->addWidget(ad_your_ad::note(
        l10n::InlineText{"Your last pictures, or upload one · a square picture works everywhere",
                         "صورك الأخيرة، أو ارفع صورة · الصورة المربعة تناسب كل الأماكن"}
            .text()));
    column->addWidget(extraPicture(true));
    column->addWidget(extraPicture(false));
    return adBox(content, l10n::InlineText{"Picture", "الصورة"}.text());
}

QWidget* AdCreatorView::extraPicture(bool tall) {
    std::optional<QString>& slot = tall ? m_state.imageTallUrl : m_state.imageWideUrl;
    auto* row = new QWidget;
    row->setObjectName(tall ? QStringLiteral("adTallPicture") : QStringLiteral("adWidePicture"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    const QSize size = tall ? QSize(look::adTallTileWidth, look::adTallTileHeight)
                            : QSize(look::adWideTileWidth, look::adWideTileHeight);
    const bool set = slot && !slot->isEmpty();
    line->addWidget(
        new AdTile({.address = set ? slot : std::nullopt, .size = size, .chosen = set}, [this, tall] {
            QCoro::connect(pickPicture(tall ? QStringLiteral("tall") : QStringLiteral("wide")), this, [] {});
        }));
    auto* texts = new QVBoxLayout;
    texts->addWidget(adLabel(
        tall ? l10n::InlineText{"Tall picture for Stories & WhatsApp Status", "صورة طولية للقصص وحالة واتساب"}
                   .text()
             : l10n::InlineText{"Wide picture for the right column & search",
                                "صورة عريضة للعمود الجانبي والبحث"}
                   .text(),
        std::nullopt, true));
    texts->addWidget(
        ad_your_ad::note(tall ? l10n::InlineText{"optional · 9:16 · Instagram Stories + WhatsApp Status",
                                                 "اختيارية · 9:16 · قصص إنستغرام + حالة واتساب"}
                                    .text()
                              : l10n::InlineText{"optional · 1.91:1 · Facebook on computers",
                                                 "اختيارية · 1.91:1 · فيسبوك على الكمبيوتر"}
                                    .text()));
    line->addLayout(texts, 1);
    if (set)
        line->addWidget(
            adIconButton(solidIcon(0xF00D), l10n::InlineText{"Remove", "إزالة"}.text(), [this, tall] {
                (tall ? m_state.imageTallUrl : m_state.imageWideUrl).reset();
                redraw();
                changed();
            }));
    return row;
}

QWidget* AdCreatorView::videoBox() {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    const bool hasVideo = m_state.videoUrl && !m_state.videoUrl->isEmpty();
    auto* tile = new AdTile({.size = QSize(look::adVideoTileWidth, look::adVideoTileHeight),
                             .emptyIcon = m_state.videoUploading ? solidIcon(0xF110)
                                          : hasVideo             ? solidIcon(0xF04B)
                                                                 : solidIcon(0xF03D),
                             .fill = look::adVideoTile},
                            {});
    tile->setFocusPolicy(Qt::NoFocus);
    row->addWidget(tile);
    auto* texts = new QVBoxLayout;
    QLabel* status =
        adLabel(m_state.videoUploading ? l10n::InlineText{"Uploading the video…", "يتم رفع الفيديو…"}.text()
                : !hasVideo ? l10n::InlineText{"No video yet", "لا يوجد فيديو بعد"}.text()
                : m_state.videoName && !m_state.videoName->isEmpty()
                    ? *m_state.videoName
                    : l10n::InlineText{"Video ready", "الفيديو جاهز"}.text());
    status->setObjectName(QStringLiteral("adVideoStatus"));
    status->setMaximumHeight(status->fontMetrics().lineSpacing() * 2 + 2);
    texts->addWidget(status);
    QPushButton* choose = adButton(hasVideo ? l10n::InlineText{"Change video", "غيّر الفيديو"}.text()
                                            : l10n::InlineText{"Choose a video", "اختر فيديو"}.text(),
                                   [this] { QCoro::connect(pickVideo(), this, [] {}); });
    choose->setObjectName(QStringLiteral("adChooseVideo"));
    choose->setEnabled(!m_state.videoUploading);
    texts->addWidget(choose, 0, Qt::AlignLeading);
    row->addLayout(texts, 1);
    column->addLayout(row);
    column->addWidget(ad_your_ad::note(
        l10n::InlineText{"MP4 or MOV, up to 50 MB. A vertical (9:16) video fits Reels, Stories and "
                         "WhatsApp Status; 15–30 seconds works best.",
                         "MP4 أو MOV حتى 50 ميجابايت. الفيديو العمودي (9:16) يناسب الريلز والقصص "
                         "وحالة واتساب؛ 15–30 ثانية هي الأفضل."}
            .text()));
    column->addWidget(adLabel(l10n::InlineText{"Cover picture (optional)", "صورة الغلاف (اختيارية)"}.text(),
                              std::nullopt, true));
    auto* coverRow = new QHBoxLayout;
    const bool hasCover = m_state.videoThumbUrl && !m_state.videoThumbUrl->isEmpty();
    coverRow->addWidget(
        new AdTile({.address = hasCover ? m_state.videoThumbUrl : std::nullopt,
                    .size = QSize(look::adThumbSide, look::adThumbSide),
                    .chosen = hasCover},
                   [this] { QCoro::connect(pickPicture(QStringLiteral("cover")), this, [] {}); }));
    if (hasCover)
        coverRow->addWidget(
            adIconButton(
                solidIcon(0xF00D),
                l10n::InlineText{"No cover — Meta picks a frame", "بدون غلاف — تختار ميتا لقطة"}.text(),
                [this] {
                    m_state.videoThumbUrl.reset();
                    redraw();
                    changed();
                }),
            0, Qt::AlignTop);
    coverRow->addStretch(1);
    column->addLayout(coverRow);
    column->addWidget(ad_your_ad::note(
        l10n::InlineText{"Without a cover, Meta picks a frame from the video. Velmora AI reads the "
                         "cover when it writes.",
                         "بدون غلاف تختار ميتا لقطة من الفيديو. يقرأ فيلمورا AI الغلاف عندما يكتب."}
            .text()));
    return adBox(content, l10n::InlineText{"Video", "الفيديو"}.text());
}

QWidget* AdCreatorView::wordsBox() {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    AdField* text = field(
        &m_state.primaryText,
        {.label = m_state.carousel
                      ? l10n::InlineText{"Ad text (above the cards)", "نص الإعلان (فوق البطاقات)"}.text()
                      : l10n::InlineText{"Ad text", "نص الإعلان"}.text(),
         .maxLength = look::adPrimaryTextMax,
         .lines = look::adPrimaryTextLines,
         .showCounter = true});
    text->setObjectName(QStringLiteral("adPrimaryText"));
    column->addWidget(text);
    if (!m_state.carousel) {
        // Each one-line text as wide as the box: beside each other they were too narrow for a short
        // headline, which showed cut at its start.
        AdField* headline = field(&m_state.headline, {.label = l10n::InlineText{"Headline", "العنوان"}.text(),
                                                      .maxLength = look::adShortTextMax});
        headline->setObjectName(QStringLiteral("adHeadline"));
        AdField* description =
            field(&m_state.description,
                  {.label = l10n::InlineText{"Description (optional)", "الوصف (اختياري)"}.text(),
                   .maxLength = look::adShortTextMax});
        description->setObjectName(QStringLiteral("adDescription"));
        column->addWidget(headline);
        column->addWidget(description);
    }
    return adBox(content, l10n::InlineText{"Words", "النص"}.text());
}

QWidget* AdCreatorView::cardsBox() {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    auto* cards = new WrapLayout(nullptr, look::adBoxInnerGap, look::adBoxInnerGap);
    for (int i = 0; i < m_state.cards.size(); ++i)
        cards->addWidget(cardEditor(i));
    if (m_state.cards.size() < kAdMaxCards) {
        auto* add = new AdTile({.size = QSize(look::adAddCardWidth, look::adAddCardHeight),
                                .caption = l10n::InlineText{"Add card", "أضف بطاقة"}.text() + u'\n' +
                                           QString::number(m_state.cards.size()) + u' ' +
                                           l10n::InlineText{"of", "من"}.text() + QStringLiteral(" 10")},
                               [this] { addCard(); });
        add->setObjectName(QStringLiteral("adAddCard"));
        cards->addWidget(add);
    }
    column->addLayout(cards);
    QWidget* best = adCheckRow(l10n::InlineText{"Let Meta show the best-performing card first",
                                                "دع ميتا تعرض البطاقة الأفضل أداءً أولاً"}
                                   .text(),
                               m_state.cardsBestFirst, [this](bool on) {
                                   m_state.cardsBestFirst = on;
                                   changed();
                               });
    best->setObjectName(QStringLiteral("adBestFirst"));
    column->addWidget(best);
    column->addWidget(ad_your_ad::note(l10n::InlineText{
        "Cards are square — Meta fits them into Instagram Stories and WhatsApp Status itself.",
        "البطاقات مربعة — تضبطها ميتا بنفسها في قصص إنستغرام وحالة واتساب."}
                                           .text()));
    return adBox(content, l10n::InlineText{"Cards", "البطاقات"}.text(),
                 l10n::InlineText{"square pictures, in swipe order — each with its own words",
                                  "صور مربعة بترتيب السحب — لكل بطاقة كلماتها"}
                     .text());
}

QWidget* AdCreatorView::cardEditor(int index) {
    AdCardDraft& card = m_state.cards[index];
    auto* editor = new QWidget;
    editor->setObjectName(QStringLiteral("adCard%1").arg(index + 1));
    editor->setFixedWidth(look::adCardEditorWidth);
    auto* column = new QVBoxLayout(editor);
    column->setContentsMargins(0, 0, 0, 0);
    const bool hasPicture = card.imageUrl && !card.imageUrl->isEmpty();
    auto* picture = new AdTile(
        {.address = hasPicture ? card.imageUrl : std::nullopt,
         .size = QSize(look::adCardPictureSide, look::adCardPictureSide),
         .emptyIcon = solidIcon(0xF030),
         .caption = hasPicture ? QString() : l10n::InlineText{"Choose picture", "اختر صورة"}.text()},
        [this, index] { QCoro::connect(chooseCardPicture(index), this, [] {}); });
    auto* top = new QHBoxLayout(picture);
    top->setContentsMargins(4, 4, 4, 4);
    auto* badge = new DisplayChip(QString::number(index + 1), {.font = look::adsSmallFont(),
                                                               .paddingX = look::adCardBadgePaddingX,
                                                               .paddingY = look::adCardBadgePaddingY,
                                                               .radius = look::adCardBadgeRadius,
                                                               .fill = look::adBadgeFill,
                                                               .text = look::white});
    top->addWidget(badge, 0, Qt::AlignTop);
    top->addStretch(1);
    const auto tool = [](IconGlyph icon, const QString& tip, std::function<void()> action) {
        QPushButton* button = adIconButton(icon, tip, std::move(action));
        button->setFixedSize(look::adMiniToolSide, look::adMiniToolSide);
        applyButtonLook(button, ButtonLook{.fill = look::white, .radius = look::adMiniToolSide / 2});
        return button;
    };
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    if (index > 0)
        top->addWidget(tool(solidIcon(rtl ? 0xF054 : 0xF053),
                            l10n::InlineText{"Move earlier", "قدّمها"}.text(),
                            [this, index] { moveCard(index, index - 1); }),
                       0, Qt::AlignTop);
    if (index + 1 < m_state.cards.size())
        top->addWidget(tool(solidIcon(rtl ? 0xF053 : 0xF054), l10n::InlineText{"Move later", "أخّرها"}.text(),
                            [this, index] { moveCard(index, index + 1); }),
                       0, Qt::AlignTop);
    top->addWidget(tool(solidIcon(0xF00D), l10n::InlineText{"Remove card", "احذف البطاقة"}.text(),
                        [this, index] { removeCard(index); }),
                   0, Qt::AlignTop);
    column->addWidget(picture, 0, Qt::AlignHCenter);
    AdField* headline = field(&card.headline, {.hint = l10n::InlineText{"Headline", "العنوان"}.text(),
                                               .maxLength = look::adShortTextMax});
    AdField* description = field(
        &card.description, {.hint = l10n::InlineText{"Line under it (optional)", "سطر تحته (اختياري)"}.text(),
                            .maxLength = look::adShortTextMax});
    column->addWidget(headline);
    column->addWidget(description);
    return editor;
}

} // namespace velmora::ads
