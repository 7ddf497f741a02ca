#include "features/channels/whatsapp_profile_view.h"

#include "api/api_caller.h"
#include "api/channel_endpoints.h"
#include "features/channels/channels_look.h"
#include "features/channels/discard_later.h"
#include "l10n/inline_text.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "navigation/editor_page.h"
#include "net/remote_picture.h"
#include "platform/file_dialogs.h"
#include "ui/app_theme.h"
#include "ui/button_look.h"
#include "ui/buttons.h"
#include "ui/card.h"
#include "ui/chip.h"
#include "ui/custom_text_field.h"
#include "ui/fit_text_label.h"
#include "ui/icon_font.h"
#include "ui/loading_overlay.h"
#include "ui/page_access.h"
#include "ui/title_widget.h"
#include "ui/toasts.h"
#include "ui/tooltips.h"
#include "ui/transparent_scroll.h"
#include "ui/wizard_dropdown.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTextCursor>
#include <QVBoxLayout>

namespace velmora::channels {

namespace profile_view {
using l10n::InlineText;
constexpr IconGlyph refreshIcon = solidIcon(0xF2F9);
constexpr IconGlyph emptyIcon = regularIcon(0xF2BB);
constexpr IconGlyph errorIcon = solidIcon(0xF06A);
constexpr IconGlyph whatsappMark = brandsIcon(0xF232);
constexpr IconGlyph lockIcon = solidIcon(0xF023);
constexpr IconGlyph cameraIcon = solidIcon(0xF030);
constexpr InlineText coexistenceText{.en =
                                         "This number runs in Coexistence mode (WhatsApp Business app + "
                                         "API), so its profile is managed from the "
                                         "WhatsApp Business app on the phone and can\u2019t be edited here.",
                                     .ar = "هذا الرقم يعمل بوضع التواجد في المنصتين (تطبيق واتساب للأعمال + "
                                           "الـ API)، لذلك تتم إدارة الملف التعريفي من "
                                           "تطبيق واتساب للأعمال على الهاتف ولا يمكن تعديله من هنا."};

constexpr int kAboutMax = 139;
constexpr int kDescriptionMax = 512;
constexpr int kAddressMax = 256;
constexpr int kEmailMax = 128;
constexpr int kWebsiteMax = 256;

// A text box of `lines` lines that takes no more than `max` characters.
QPlainTextEdit* limitedBox(int lines, int max, const QString& objectName) {
    auto* box = new QPlainTextEdit;
    box->setObjectName(objectName);
    box->setTabChangesFocus(true);
    box->setFixedHeight(box->fontMetrics().lineSpacing() * lines + 2 * look::settingsBoxPadding);
    // The box fills its white itself rather than its viewport. A viewport that fills its own ground
    // counts as covering its place, so under the fade of a read-only box nothing beneath it would be
    // painted again, and what stood there before (the loading ring) would show through the fade.
    box->setAutoFillBackground(true);
    box->setBackgroundRole(QPalette::Base);
    box->viewport()->setAutoFillBackground(false);
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, max] {
        const QString text = box->toPlainText();
        if (text.size() <= max) return;
        const int at = std::min<int>(box->textCursor().position(), max);
        box->setPlainText(text.left(max));
        QTextCursor cursor = box->textCursor();
        cursor.setPosition(at);
        box->setTextCursor(cursor);
    });
    return box;
}

// An outlined one-line field under a caption of the page's own.
CustomTextField* lineBox(int max, const QString& objectName, Qt::InputMethodHints hints) {
    auto* box = new CustomTextField(outlinedField());
    box->input()->setObjectName(objectName);
    box->input()->setMaxLength(max);
    box->input()->setInputMethodHints(hints);
    return box;
}

QString counterText(const QString& text, int max) {
    // Kept in that order inside a right-to-left line.
    return QChar(0x2066) + QStringLiteral("%1 / %2").arg(text.size()).arg(max) + QChar(0x2069);
}

QIcon roundPicture(const QImage& image, int side) {
    QPixmap canvas(side, side);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath circle;
    circle.addEllipse(QRectF(0, 0, side, side));
    painter.setClipPath(circle);
    QColor tint = look::whatsappGreen;
    tint.setAlphaF(look::profilePhotoTint);
    painter.fillRect(canvas.rect(), tint);
    if (!image.isNull()) {
        painter.drawImage(QRect(0, 0, side, side),
                          image.scaled(side, side, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
    } else {
        const QPixmap mark = iconPixmap(whatsappMark, side / 2, look::whatsappGreen);
        painter.drawPixmap((side - mark.width() / mark.devicePixelRatio()) / 2,
                           (side - mark.height() / mark.devicePixelRatio()) / 2, mark);
    }
    return QIcon(canvas);
}

} // namespace profile_view

const QStringList& verticalCodes() {
    static const QStringList codes{
        QStringLiteral("UNDEFINED"), QStringLiteral("OTHER"),      QStringLiteral("AUTO"),
        QStringLiteral("BEAUTY"),    QStringLiteral("APPAREL"),    QStringLiteral("EDU"),
        QStringLiteral("ENTERTAIN"), QStringLiteral("EVENT_PLAN"), QStringLiteral("FINANCE"),
        QStringLiteral("GROCERY"),   QStringLiteral("GOVT"),       QStringLiteral("HOTEL"),
        QStringLiteral("HEALTH"),    QStringLiteral("NONPROFIT"),  QStringLiteral("PROF_SERVICES"),
        QStringLiteral("RETAIL"),    QStringLiteral("TRAVEL"),     QStringLiteral("RESTAURANT"),
        QStringLiteral("ALCOHOL"),   QStringLiteral("OTC_DRUGS"),  QStringLiteral("NOT_A_BIZ")};
    return codes;
}

QString verticalLabel(const QString& code) {
    const S s = S::current();
    const QString texts[] = {s.WHATSAPP_PROFILE_verticalNone(),   s.WHATSAPP_VERTICAL_OTHER(),
                             s.WHATSAPP_VERTICAL_AUTO(),          s.WHATSAPP_VERTICAL_BEAUTY(),
                             s.WHATSAPP_VERTICAL_APPAREL(),       s.WHATSAPP_VERTICAL_EDU(),
                             s.WHATSAPP_VERTICAL_ENTERTAIN(),     s.WHATSAPP_VERTICAL_EVENT_PLAN(),
                             s.WHATSAPP_VERTICAL_FINANCE(),       s.WHATSAPP_VERTICAL_GROCERY(),
                             s.WHATSAPP_VERTICAL_GOVT(),          s.WHATSAPP_VERTICAL_HOTEL(),
                             s.WHATSAPP_VERTICAL_HEALTH(),        s.WHATSAPP_VERTICAL_NONPROFIT(),
                             s.WHATSAPP_VERTICAL_PROF_SERVICES(), s.WHATSAPP_VERTICAL_RETAIL(),
                             s.WHATSAPP_VERTICAL_TRAVEL(),        s.WHATSAPP_VERTICAL_RESTAURANT(),
                             s.WHATSAPP_VERTICAL_ALCOHOL(),       s.WHATSAPP_VERTICAL_OTC_DRUGS(),
                             s.WHATSAPP_VERTICAL_NOT_A_BIZ()};
    const qsizetype at = verticalCodes().indexOf(code);
    return at >= 0 ? texts[at] : code;
}

QString profilePictureName(const QString& path) {
    QString normal = path;
    normal.replace(u'\\', u'/');
    const QString last = normal.section(u'/', -1);
    return last.isEmpty() ? QStringLiteral("profile.jpg") : last;
}

QByteArray profilePictureBytes(const QByteArray& picked) {
    QImage image = QImage::fromData(picked);
    if (image.isNull()) return {};
    if (image.width() > look::profilePhotoSide || image.height() > look::profilePhotoSide)
        image = image.scaled(look::profilePhotoSide, look::profilePhotoSide, Qt::KeepAspectRatio,
                             Qt::SmoothTransformation);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.convertToFormat(QImage::Format_RGB32).save(&buffer, "JPG", look::profileJpegQuality);
    return bytes;
}

WhatsappProfileView::WhatsappProfileView(QWidget* parent)
    : QWidget(parent) {
    using namespace profile_view;
    setObjectName(QStringLiteral("whatsappProfile"));
    auto* top = new QWidget;
    auto* topRow = new QHBoxLayout(top);
    topRow->setContentsMargins(0, 0, 0, 0);
    ButtonLook refresh = filledButtonLook(AppTheme::palette().color1);
    refresh.radius = look::profileRefreshButton / 2;
    refresh.icon = refreshIcon;
    refresh.iconSize = look::settingsIcon;
    m_refresh = new QPushButton;
    applyButtonLook(m_refresh, refresh);
    m_refresh->setObjectName(QStringLiteral("profileRefresh"));
    m_refresh->setFixedSize(look::profileRefreshButton, look::profileRefreshButton);
    connect(m_refresh, &QPushButton::clicked, this, [this] {
        if (m_numbers.isEmpty())
            QCoro::connect(loadNumbers(), this, [] {});
        else
            QCoro::connect(loadProfile(), this, [] {});
    });
    topRow->addWidget(m_refresh);
    topRow->addStretch(1);
    m_howToHolder = new QWidget;
    auto* howRow = new QHBoxLayout(m_howToHolder);
    howRow->setContentsMargins(0, 0, 0, 0);
    topRow->addWidget(m_howToHolder);

    m_pages = new QStackedWidget;
    // 0: no numbers
    auto* empty = new QWidget;
    auto* emptyColumn = new QVBoxLayout(empty);
    emptyColumn->addStretch(1);
    emptyColumn->addWidget(new IconView(emptyIcon, look::numbersEmptyLogo, look::settingsGreyText), 0,
                           Qt::AlignHCenter);
    m_emptyText = new QLabel;
    m_emptyText->setObjectName(QStringLiteral("profileEmpty"));
    m_emptyText->setWordWrap(true);
    m_emptyText->setAlignment(Qt::AlignCenter);
    m_emptyText->setFont(look::profileNameFont());
    m_emptyText->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::settingsGreyText)));
    emptyColumn->addWidget(m_emptyText);
    emptyColumn->addStretch(1);
    m_pages->addWidget(empty);
    // 1: the profile did not load
    auto* error = new QWidget;
    auto* errorColumn = new QVBoxLayout(error);
    errorColumn->addStretch(1);
    errorColumn->addWidget(new IconView(errorIcon, look::numbersEmptyLogo, look::dangerText), 0,
                           Qt::AlignHCenter);
    m_errorText = new QLabel;
    m_errorText->setObjectName(QStringLiteral("profileError"));
    m_errorText->setWordWrap(true);
    m_errorText->setAlignment(Qt::AlignCenter);
    m_errorText->setFont(look::profileMessageFont());
    errorColumn->addWidget(m_errorText);
    ButtonLook retry = filledButtonLook(look::whatsappGreen);
    retry.radius = look::settingsBoxRadius;
    retry.paddingX = look::profileRetryPadX;
    retry.paddingY = look::profileRetryPadY;
    retry.icon = refreshIcon;
    retry.iconSize = look::settingsButtonIcon;
    m_retry = new QPushButton;
    applyButtonLook(m_retry, retry);
    m_retry->setObjectName(QStringLiteral("profileRetry"));
    connect(m_retry, &QPushButton::clicked, this, [this] { QCoro::connect(loadProfile(), this, [] {}); });
    errorColumn->addWidget(m_retry, 0, Qt::AlignHCenter);
    errorColumn->addStretch(1);
    m_pages->addWidget(error);
    // 2: the form
    auto* scroll = transparentScroll();
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The page's own white shows through, whichever frame hosts it.
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    auto* form = new QWidget;
    auto* column = new QVBoxLayout(form);
    column->setSpacing(look::settingsRowGap);
    const int side = 2 * look::profilePhotoRadius;
    m_photo = new QPushButton;
    m_photo->setObjectName(QStringLiteral("profilePhoto"));
    m_photo->setFixedSize(side, side);
    m_photo->setIconSize(QSize(side, side));
    m_photo->setFlat(true);
    m_photo->setCursor(Qt::PointingHandCursor);
    applyButtonLook(m_photo, ButtonLook{});
    connect(m_photo, &QPushButton::clicked, this,
            [this] { QCoro::connect(pickAndUploadPhoto(), this, [] {}); });
    // A camera on a green disc in a white ring, on the photo's lower corner.
    auto* badge = new DisplayChip(QString(),
                                  {.radius = look::profileBadge / 2,
                                   .mark = look::profileBadge / 2,
                                   .fill = look::whatsappGreen,
                                   .border = look::white,
                                   .borderWidth = look::profileBadgeRing,
                                   .text = look::white},
                                  m_photo);
    badge->setObjectName(QStringLiteral("photoBadge"));
    badge->setLeadingIcon(cameraIcon);
    badge->setFixedSize(look::profileBadge, look::profileBadge);
    column->addWidget(m_photo, 0, Qt::AlignHCenter);
    m_name = new QLabel;
    m_name->setObjectName(QStringLiteral("profileName"));
    m_name->setFont(look::profileNameFont());
    m_name->setAlignment(Qt::AlignCenter);
    column->addWidget(m_name);
    m_phone = new QLabel;
    m_phone->setObjectName(QStringLiteral("profilePhone"));
    m_phone->setFont(look::profilePhoneFont());
    m_phone->setLayoutDirection(Qt::LeftToRight);
    m_phone->setAlignment(Qt::AlignCenter);
    m_phone->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::settingsGreyText)));
    column->addWidget(m_phone);
    m_selector = new QWidget;
    auto* selectorColumn = new QVBoxLayout(m_selector);
    selectorColumn->setContentsMargins(0, 0, 0, 0);
    m_selectorLabel = new QLabel;
    m_selectorLabel->setFont(look::settingsBoldFont());
    selectorColumn->addWidget(m_selectorLabel);
    m_numberChoice = new WizardDropdown(QString(), false);
    m_numberChoice->setOutlined();
    m_numberChoice->setObjectName(QStringLiteral("profileNumber"));
    connect(m_numberChoice, &WizardDropdown::picked, this, [this](int index) {
        if (index >= 0 && index < m_numbers.size()) selectNumber(m_numbers[index].id.value_or(0));
    });
    selectorColumn->addWidget(m_numberChoice);
    column->addWidget(m_selector);
    auto* notice = new Panel({.fill = look::profileNoticeFill,
                              .border = look::profileNoticeBorder,
                              .radius = look::settingsBoxRadius,
                              .padding = look::settingsNoticePadding});
    m_notice = notice;
    m_notice->setObjectName(QStringLiteral("coexistenceNotice"));
    auto* noticeRow = new QHBoxLayout;
    notice->body()->addLayout(noticeRow);
    noticeRow->addWidget(new IconView(lockIcon, look::settingsIcon, look::profileNoticeIcon), 0,
                         Qt::AlignTop);
    m_noticeText = new QLabel;
    m_noticeText->setWordWrap(true);
    noticeRow->addWidget(m_noticeText, 1);
    column->addWidget(m_notice);

    const auto field = [this, column](QWidget* input, QLabel* counter = nullptr) {
        auto* caption = new QLabel;
        caption->setFont(look::settingsBoldFont());
        caption->setBuddy(input);
        m_labels.append(caption);
        column->addWidget(caption);
        column->addWidget(input);
        m_dimmed.append(input);
        if (counter) {
            counter->setFont(look::profileCounterFont());
            counter->setAlignment(Qt::AlignTrailing);
            counter->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::settingsGreyText)));
            column->addWidget(counter);
        }
    };
    m_about = limitedBox(2, kAboutMax, QStringLiteral("profileAbout"));
    m_aboutCounter = new QLabel(counterText({}, kAboutMax));
    m_aboutCounter->setObjectName(QStringLiteral("aboutCounter"));
    connect(m_about, &QPlainTextEdit::textChanged, this,
            [this] { m_aboutCounter->setText(counterText(m_about->toPlainText(), kAboutMax)); });
    field(m_about, m_aboutCounter);
    m_description = limitedBox(4, kDescriptionMax, QStringLiteral("profileDescription"));
    m_descriptionCounter = new QLabel(counterText({}, kDescriptionMax));
    m_descriptionCounter->setObjectName(QStringLiteral("descriptionCounter"));
    connect(m_description, &QPlainTextEdit::textChanged, this, [this] {
        m_descriptionCounter->setText(counterText(m_description->toPlainText(), kDescriptionMax));
    });
    field(m_description, m_descriptionCounter);
    m_address = limitedBox(2, kAddressMax, QStringLiteral("profileAddress"));
    field(m_address);
    const auto lineField = [&field](int max, const QString& objectName, Qt::InputMethodHints hints) {
        CustomTextField* box = lineBox(max, objectName, hints);
        field(box);
        return box->input();
    };
    m_email = lineField(kEmailMax, QStringLiteral("profileEmail"), Qt::ImhEmailCharactersOnly);
    m_website1 = lineField(kWebsiteMax, QStringLiteral("profileWebsite1"), Qt::ImhUrlCharactersOnly);
    m_website2 = lineField(kWebsiteMax, QStringLiteral("profileWebsite2"), Qt::ImhUrlCharactersOnly);
    m_verticalLabel = new QLabel;
    m_verticalLabel->setFont(look::settingsBoldFont());
    column->addWidget(m_verticalLabel);
    m_verticalChoice = new WizardDropdown(QString(), false);
    m_verticalChoice->setOutlined();
    m_verticalChoice->setObjectName(QStringLiteral("profileVertical"));
    connect(m_verticalChoice, &WizardDropdown::picked, this,
            [this](int index) { chooseVertical(verticalCodes().value(index)); });
    column->addWidget(m_verticalChoice);
    column->addStretch(1);
    scroll->setWidget(form);
    m_pages->addWidget(scroll);

    m_save = new SubmitButton(
        QString(), [this] { QCoro::connect(save(), this, [] {}); }, true);
    m_save->setObjectName(QStringLiteral("profileSave"));
    m_frame = new TitleWidget(m_pages, false, QString(),
                              {.botChild = m_save, .loadingBoolToCheck = true, .topChild = top}, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);
    retranslate();
    l10n::onLanguageChanged(this, [this] { retranslate(); });
    m_page = new EditorPage<ProfileEntries, api::BusinessProfileRequest>(
        this, entries(), [this] { return entries(); },
        [this](const ProfileEntries& e) -> Checked<api::BusinessProfileRequest> {
            QStringList websites;
            for (const QString& website : {e.website1, e.website2})
                if (const QString text = website.trimmed(); !text.isEmpty()) websites << text;
            api::BusinessProfileRequest request{.numberId = m_selected,
                                                .about = e.about.trimmed(),
                                                .address = e.address.trimmed(),
                                                .description = e.description.trimmed(),
                                                .email = e.email.trimmed(),
                                                .websites = websites};
            if (e.vertical != QLatin1String("UNDEFINED")) request.vertical = e.vertical;
            return request;
        });
    QCoro::connect(loadNumbers(), this, [] {});
}

ProfileEntries WhatsappProfileView::entries() const {
    return {.about = m_about->toPlainText(),
            .address = m_address->toPlainText(),
            .description = m_description->toPlainText(),
            .email = m_email->text(),
            .website1 = m_website1->text(),
            .website2 = m_website2->text(),
            .vertical = m_vertical};
}

bool WhatsappProfileView::hasChanges() const {
    return m_page->dirty();
}

const MerchantWhatsappNumberEntity* WhatsappProfileView::selectedNumber() const {
    for (const MerchantWhatsappNumberEntity& number : m_numbers)
        if (m_selected && number.id == m_selected) return &number;
    return nullptr;
}

bool WhatsappProfileView::coexistence() const {
    const MerchantWhatsappNumberEntity* number = selectedNumber();
    return number && number->isCoexistence == true;
}

bool WhatsappProfileView::loading() const {
    return m_numbersPending || (!m_numbers.isEmpty() && m_profilePending);
}

bool WhatsappProfileView::profileFailed() const {
    return !m_numbers.isEmpty() && !loading() && !(m_profileAnswered && m_profileOk);
}

void WhatsappProfileView::retranslate() {
    using namespace profile_view;
    const S s = S::current();
    m_frame->titleLabel()->setText(s.WHATSAPP_PROFILE_title());
    m_refresh->setToolTip(s.WHATSAPP_SLOTS_VIEW_refresh());
    m_refresh->setAccessibleName(s.WHATSAPP_SLOTS_VIEW_refresh());
    if (QLayout* row = m_howToHolder->layout()) {
        while (QLayoutItem* item = row->takeAt(0)) {
            discardLater(item->widget());
            delete item;
        }
        auto* second = new QLabel(s.WHATSAPP_PROFILE_info2());
        second->setWordWrap(true);
        second->setFont(look::howToUseTextFont());
        row->addWidget(new HowToUseTooltip(s.WHATSAPP_PROFILE_info1(), false, {second}, std::nullopt,
                                           look::numbersHowToWidth));
    }
    m_emptyText->setText(s.WHATSAPP_PROFILE_empty());
    m_retry->setText(s.WHATSAPP_PROFILE_retry());
    m_selectorLabel->setText(s.WHATSAPP_PROFILE_number());
    m_noticeText->setText(coexistenceText.text());
    const QString labels[] = {s.WHATSAPP_PROFILE_about(),    s.WHATSAPP_PROFILE_description(),
                              s.WHATSAPP_PROFILE_address(),  s.WHATSAPP_PROFILE_email(),
                              s.WHATSAPP_PROFILE_website1(), s.WHATSAPP_PROFILE_website2()};
    for (int i = 0; i < m_labels.size(); ++i)
        m_labels[i]->setText(labels[i]);
    m_about->setPlaceholderText(s.WHATSAPP_PROFILE_aboutHint());
    m_description->setPlaceholderText(s.WHATSAPP_PROFILE_descriptionHint());
    m_address->setPlaceholderText(s.WHATSAPP_PROFILE_addressHint());
    m_email->setPlaceholderText(s.WHATSAPP_PROFILE_emailHint());
    m_website1->setPlaceholderText(s.WHATSAPP_PROFILE_websiteHint());
    m_website2->setPlaceholderText(s.WHATSAPP_PROFILE_websiteHint());
    m_verticalLabel->setText(s.WHATSAPP_PROFILE_vertical());
    QList<DropdownItem> verticals;
    for (const QString& code : verticalCodes())
        verticals.append({.text = verticalLabel(code)});
    const int verticalShown = m_verticalChoice->selectedIndex();
    m_verticalChoice->setItems(std::move(verticals));
    m_verticalChoice->setSelectedIndex(verticalShown);
    if (auto* label = m_save->findChild<FitTextLabel*>()) label->setText(s.WHATSAPP_PROFILE_save());
    // The camera badge sits at the picture's bottom trailing edge.
    if (auto* badge = m_photo->findChild<QLabel*>(QStringLiteral("photoBadge"))) {
        const int side = 2 * look::profilePhotoRadius;
        badge->move(QApplication::layoutDirection() == Qt::RightToLeft ? 0 : side - look::profileBadge,
                    side - look::profileBadge);
    }
    refresh();
}

void WhatsappProfileView::refresh() {
    using namespace profile_view;
    const bool busy = loading();
    m_frame->setLoading(busy);
    const bool failed = profileFailed();
    if (m_numbers.isEmpty()) {
        m_pages->setCurrentIndex(0);
    } else if (failed) {
        m_errorText->setText(m_profileMessage.isEmpty() ? S::current().WHATSAPP_PROFILE_loadError()
                                                        : m_profileMessage);
        m_pages->setCurrentIndex(1);
    } else {
        m_pages->setCurrentIndex(2);
    }
    const bool coex = coexistence();
    const bool readOnlyPage = PageAccess::currentPageIsReadOnly();
    m_save->setVisible(!m_numbers.isEmpty() && !failed && !coex);
    m_save->refresh();
    // The header shows the chosen number, else the first one.
    MerchantWhatsappNumberEntity shown;
    if (const MerchantWhatsappNumberEntity* chosen = selectedNumber())
        shown = *chosen;
    else if (!m_numbers.isEmpty())
        shown = m_numbers.first();
    m_name->setText(shown.verifiedName.value_or(QString()).isEmpty() ? QStringLiteral("—")
                                                                     : *shown.verifiedName);
    m_phone->setText(shown.displayPhoneNumber.value_or(QString()));
    m_phone->setVisible(!m_phone->text().isEmpty());
    m_photo->setEnabled(!coex && !readOnlyPage);
    m_selector->setVisible(m_numbers.size() > 1);
    QList<DropdownItem> numbers;
    int numberShown = -1;
    for (const MerchantWhatsappNumberEntity& number : m_numbers) {
        if (m_selected && number.id == m_selected) numberShown = int(numbers.size());
        QStringList parts;
        // A number reads left to right inside any line.
        if (!number.displayPhoneNumber.value_or(QString()).isEmpty())
            parts << QChar(0x2066) + *number.displayPhoneNumber + QChar(0x2069);
        if (!number.verifiedName.value_or(QString()).isEmpty()) parts << *number.verifiedName;
        numbers.append({.text = parts.isEmpty() ? QStringLiteral("—") : parts.join(QStringLiteral("  •  "))});
    }
    m_numberChoice->setItems(std::move(numbers));
    m_numberChoice->setSelectedIndex(numberShown);
    m_notice->setVisible(coex);
    for (QWidget* input : m_dimmed) {
        if (auto* box = qobject_cast<QPlainTextEdit*>(input)) box->setReadOnly(coex);
        if (auto* line = qobject_cast<CustomTextField*>(input)) line->input()->setReadOnly(coex);
        if (coex) {
            auto* effect = new QGraphicsOpacityEffect(input);
            effect->setOpacity(look::profileReadOnlyOpacity);
            input->setGraphicsEffect(effect);
        } else {
            input->setGraphicsEffect(nullptr);
        }
    }
    m_verticalChoice->setPickEnabled(!coex);
    m_verticalChoice->setSelectedIndex(std::max<int>(0, int(verticalCodes().indexOf(m_vertical))));
}

QCoro::Task<> WhatsappProfileView::loadNumbers() {
    QPointer<WhatsappProfileView> self(this);
    m_numbersPending = true;
    refresh();
    const auto answer = co_await api::APICaller::instance().channels().getWhatsAppNumbers();
    if (!self) co_return;
    m_numbersPending = false;
    m_numbers = answer.success() == true && answer.entity() ? *answer.entity()
                                                            : QList<MerchantWhatsappNumberEntity>{};
    if (m_numbers.isEmpty()) {
        refresh();
        co_return;
    }
    m_selected = m_numbers.first().id;
    for (const MerchantWhatsappNumberEntity& number : m_numbers)
        if (number.isDefault == true) {
            m_selected = number.id;
            break;
        }
    refresh();
    co_await loadProfile();
}

QCoro::Task<> WhatsappProfileView::loadProfile() {
    QPointer<WhatsappProfileView> self(this);
    const int ticket = ++m_profileTicket;
    m_profilePending = true;
    refresh();
    const std::optional<qint64> id = m_selected;
    const auto answer = co_await api::APICaller::instance().channels().getWhatsAppBusinessProfile(id);
    if (!self || ticket != m_profileTicket) co_return;
    m_profilePending = false;
    m_profileAnswered = true;
    m_profileOk = answer.success() == true;
    m_profileMessage = answer.message();
    if (const WhatsappBusinessProfileEntity* profile = answer.entity(); profile && m_profileOk) {
        m_about->setPlainText(profile->about.value_or(QString()));
        m_address->setPlainText(profile->address.value_or(QString()));
        m_description->setPlainText(profile->description.value_or(QString()));
        m_email->setText(profile->email.value_or(QString()));
        const QStringList websites = profile->websites.value_or(QStringList{});
        m_website1->setText(websites.value(0));
        m_website2->setText(websites.value(1));
        const QString vertical = profile->vertical.value_or(QString());
        m_vertical = verticalCodes().contains(vertical) ? vertical : QStringLiteral("UNDEFINED");
        m_page->setLoaded(entries());
        m_photoUrl = profile->profilePictureUrl.value_or(QString());
        m_photo->setIcon(profile_view::roundPicture({}, 2 * look::profilePhotoRadius));
        if (!m_photoUrl.isEmpty()) {
            const QString address = m_photoUrl;
            const QImage image = co_await net::remotePicture(address, 2 * look::profilePhotoRadius);
            if (!self) co_return;
            if (address == m_photoUrl)
                m_photo->setIcon(profile_view::roundPicture(image, 2 * look::profilePhotoRadius));
        }
    }
    refresh();
}

void WhatsappProfileView::selectNumber(qint64 id) {
    if (m_selected == id) return;
    m_selected = id;
    refresh();
    QCoro::connect(loadProfile(), this, [] {});
}

void WhatsappProfileView::chooseVertical(const QString& code) {
    m_vertical = verticalCodes().contains(code) ? code : QStringLiteral("UNDEFINED");
    refresh();
}

QCoro::Task<> WhatsappProfileView::save() {
    if (PageAccess::currentPageIsReadOnly() || coexistence()) co_return;
    QPointer<WhatsappProfileView> self(this);
    const S s = S::current();
    const bool saved =
        (co_await m_page->saveInPlace(
             [](const api::BusinessProfileRequest& request) {
                 return api::APICaller::instance().channels().updateWhatsAppBusinessProfile(request);
             },
             s.WHATSAPP_PROFILE_saveSuccess(),
             {.refusedText = s.PHONESETTINGS_sorryAnErrorOccurredPleaseTryAgainLater()}))
            .has_value();
    if (self && saved) co_await loadProfile();
}

QCoro::Task<> WhatsappProfileView::pickAndUploadPhoto() {
    if (PageAccess::currentPageIsReadOnly() || coexistence()) co_return;
    QPointer<WhatsappProfileView> self(this);
    const std::optional<QString> path = platform::FileDialogs::pickImage(S::current().FILES_images());
    if (!self || !path) co_return;
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly)) co_return;
    const QByteArray bytes = profilePictureBytes(file.readAll());
    if (bytes.isEmpty()) co_return;
    const QString name = profilePictureName(*path);
    const std::optional<qint64> id = m_selected;
    LoadingHold hold(this);
    const auto answer =
        co_await api::APICaller::instance().channels().updateWhatsAppProfilePicture(name, bytes, id);
    hold.release();
    if (!self || answer.failed() || answer.success() != true) co_return;
    toastSuccessShow(S::current().WHATSAPP_PROFILE_photoUpdated());
    co_await loadProfile();
}

} // namespace velmora::channels

#include "moc_whatsapp_profile_view.cpp"
