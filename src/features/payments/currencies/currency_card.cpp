#include "features/payments/currencies/display_currencies_view.h"

#include "core/session_facts.h"
#include "features/payments/payments_look.h"
#include "frame/status_marks.h"
#include "l10n/isolate.h"
#include "l10n/s.h"
#include "ui/animations.h"
#include "ui/app_theme.h"
#include "ui/button_look.h"
#include "ui/buttons.h"
#include "ui/card.h"
#include "ui/custom_switch.h"
#include "ui/custom_text_field.h"
#include "ui/icon_font.h"
#include "ui/number_formatters.h"
#include "ui/orient_row_column.h"
#include "ui/wrap_layout.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <tuple>

namespace velmora::payments {

namespace currency_card {

constexpr IconGlyph kLock = solidIcon(0xF023);
constexpr IconGlyph kExclamation = solidIcon(0xF06A);
constexpr IconGlyph kChevronDown = solidIcon(0xF078);
constexpr IconGlyph kRefresh = solidIcon(0xF021);
constexpr IconGlyph kPencil = solidIcon(0xF303);
constexpr IconGlyph kExchange = solidIcon(0xF362);
constexpr IconGlyph kPercent = solidIcon(0xF295);
constexpr IconGlyph kTriangle = solidIcon(0xF071);
constexpr IconGlyph kClockBack = solidIcon(0xF1DA);

QString css(const QColor& colour) {
    return look::css(colour);
}

// A notice row: an icon beside wrapped text on a tint; the text label is returned, its row is its parent.
QLabel* noticeRow(QWidget* parent, IconGlyph icon, const QColor& ink, const QColor& fill, const char* name) {
    auto* row = new Panel({.fill = fill, .border = {}, .radius = look::currencyCalloutRadius}, parent);
    row->setObjectName(QString::fromLatin1(name) + QStringLiteral("Row"));
    auto* line = new QHBoxLayout(row);
    const int pad = look::currencyCalloutPadding;
    line->setContentsMargins(pad, pad, pad, pad);
    line->setSpacing(pad);
    line->addWidget(new IconView(icon, look::currencyNoticeIconSize, ink, row), 0, Qt::AlignTop);
    auto* text = new QLabel(row);
    text->setObjectName(QString::fromLatin1(name));
    text->setWordWrap(true);
    text->setTextFormat(Qt::PlainText);
    text->setFont(look::currencyNoticeFont());
    text->setStyleSheet(QStringLiteral("color: %1;").arg(css(ink)));
    line->addWidget(text, 1);
    return text;
}

QLabel* caption(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setFont(look::currencyCaptionFont());
    label->setStyleSheet(QStringLiteral("color: %1;").arg(css(look::greyText)));
    return label;
}

QLabel* greyLine(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setWordWrap(true);
    label->setFont(look::currencyHintFont());
    label->setStyleSheet(QStringLiteral("color: %1;").arg(css(look::greyText)));
    return label;
}

// The arrow that turns upside down while its card is open; it opens and closes the card.
class TurningArrow : public QAbstractButton {
public:
    explicit TurningArrow(QWidget* parent)
        : QAbstractButton(parent) {
        const int side = int(look::currencyArrowSize) + 2 * look::currencyArrowPadding;
        setFixedSize(side, side);
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
    }
    void setTurn(qreal turn) {
        m_turn = turn;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (hasFocus()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(look::currencyChipFill);
            painter.drawEllipse(QRectF(rect()));
        }
        painter.translate(QRectF(rect()).center());
        painter.rotate(180 * m_turn);
        painter.translate(-QRectF(rect()).center());
        paintIcon(painter, QRectF(rect()), kChevronDown, look::currencyArrowSize, look::greyText);
    }

private:
    qreal m_turn = 0;
};

} // namespace currency_card

// ---- The rate source switch

RateSourceChoice::RateSourceChoice(std::function<void(qint64)> onChosen, QWidget* parent)
    : QWidget(parent)
    , m_onChosen(std::move(onChosen))
    , m_slide(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("rateSourceChoice"));
    setFixedHeight(look::currencySourceHeight);
    auto* row = new QHBoxLayout(this);
    const int inset = look::currencySourceInset;
    row->setContentsMargins(inset, inset, inset, inset);
    row->setSpacing(0);
    const auto half = [this, row](const char* name, qint64 source) {
        // The kit's button keeps the icon and its label together in the middle in both directions.
        auto* button = lookButton(QString(), flatButtonLook(look::greyText), this);
        button->setObjectName(QString::fromLatin1(name));
        button->setFont(look::currencySourceFont());
        button->setFlat(true);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        connect(button, &QPushButton::clicked, this, [this, source] {
            if (source != m_source && m_onChosen) m_onChosen(source);
        });
        row->addWidget(button, 1);
        return button;
    };
    m_automatic = half("automaticRate", 0);
    m_own = half("ownRate", 1);
    m_slide->setDuration(Animations::duration(look::currencyOpenMs));
    connect(m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_position = value.toReal();
        update();
    });
    retranslate();
}

void RateSourceChoice::retranslate() {
    const S s = S::current();
    m_automatic->setText(s.DISPLAYCURRENCY_automaticDailyRate());
    m_own->setText(s.DISPLAYCURRENCY_manualRate());
}

void RateSourceChoice::setChoiceEnabled(bool enabled) {
    m_automatic->setEnabled(enabled);
    m_own->setEnabled(enabled);
    const QString why = enabled ? QString() : S::current().PERMISSION_denied();
    m_automatic->setToolTip(why);
    m_own->setToolTip(why);
}

void RateSourceChoice::setSource(qint64 source) {
    source = source == 1 ? 1 : 0;
    if (source == m_source) return;
    const bool first = m_source < 0;
    m_source = source;
    paintHalves();
    m_slide->stop();
    if (first) {
        m_position = qreal(source);
        update();
        return;
    }
    m_slide->setDuration(Animations::duration(look::currencyOpenMs));
    m_slide->setStartValue(m_position);
    m_slide->setEndValue(qreal(source));
    m_slide->start();
}

void RateSourceChoice::paintHalves() {
    using currency_card::kPencil;
    using currency_card::kRefresh;
    for (auto [button, source, icon] :
         {std::tuple{m_automatic, qint64(0), kRefresh}, std::tuple{m_own, qint64(1), kPencil}}) {
        const bool chosen = source == m_source;
        const QColor ink = chosen ? look::white : look::greyText;
        button->setIcon(QIcon(iconPixmap(icon, look::currencySourceIconSize, ink)));
        applyButtonLook(button, flatButtonLook(ink));
        button->setChecked(chosen);
    }
}

void RateSourceChoice::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(look::currencySourceTrack);
    const qreal radius = look::currencySourceRadius;
    painter.drawRoundedRect(QRectF(rect()), radius, radius);
    const int inset = look::currencySourceInset;
    const QRectF inner = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    const qreal halfWidth = inner.width() / 2;
    // The own half stands at the end of the line: on the left in Arabic.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const qreal along = rtl ? (1 - m_position) * halfWidth : m_position * halfWidth;
    const QRectF highlight(inner.left() + along, inner.top(), halfWidth, inner.height());
    painter.setBrush(AppTheme::palette().color1);
    painter.drawRoundedRect(highlight, radius - inset / 2.0, radius - inset / 2.0);
}

// ---- The card

CurrencyCard::CurrencyCard(DisplayCurrenciesView* page, qint64 key, QWidget* parent)
    : QWidget(parent)
    , m_page(page)
    , m_key(key) {
    using namespace currency_card;
    setObjectName(QStringLiteral("currencyCard"));
    setAttribute(Qt::WA_StyledBackground, false);
    const DisplayCurrencySettingEntity* setting = page->setting(key);
    const QString code = setting ? setting->currencyCode.value_or(QString()) : QString();
    const bool base = setting && setting->isBase.value_or(false);

    auto* column = new QVBoxLayout(this);
    const int pad = look::currencyCardPadding;
    column->setContentsMargins(pad, pad, pad, pad);
    column->setSpacing(look::currencyCardGap);

    m_header = new QWidget(this);
    m_header->setObjectName(QStringLiteral("cardHeader"));
    auto* row = new QHBoxLayout(m_header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(look::currencyCardGap);
    m_flag = currencyResolver(
        code,
        {.flagHeight = look::currencyFlagHeight, .flagOnly = true, .flagWidth = look::currencyFlagWidth},
        m_header);
    row->addWidget(m_flag, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* names = new QHBoxLayout;
    names->setSpacing(look::currencyCodeNameGap);
    m_code = new QLabel(code, m_header);
    m_code->setTextFormat(Qt::PlainText);
    m_code->setFont(look::currencyCardCodeFont());
    names->addWidget(m_code);
    m_name = new QLabel(m_header);
    m_name->setTextFormat(Qt::PlainText);
    m_name->setFont(look::currencyNameFont());
    names->addWidget(m_name, 1);
    texts->addLayout(names);
    m_status = new QLabel(m_header);
    m_status->setObjectName(QStringLiteral("cardStatus"));
    m_status->setWordWrap(true);
    m_status->setFont(look::currencyStatusFont());
    m_status->setStyleSheet(QStringLiteral("color: %1;").arg(css(look::greyText)));
    texts->addWidget(m_status);
    row->addLayout(texts, 1);
    if (base) {
        m_lock = new IconView(kLock, look::currencyLockSize, look::currencyLock, m_header);
        row->addWidget(m_lock);
    } else {
        m_alertMark = new IconView(kExclamation, look::currencyAlertMarkSize, look::currencyAlert, m_header);
        m_alertMark->setObjectName(QStringLiteral("alertMark"));
        row->addWidget(m_alertMark);
        auto* remove = new ActionButton(
            AppTheme::dashDeleteButtonColor, AppTheme::dashDeleteIcon,
            [this] { QCoro::connect(m_page->removeCurrency(m_key), this, [] {}); },
            {.title = S::current().DISPLAYCURRENCY_removeCurrencyTitle(),
             .requiresEdit = true,
             .size = look::currencyRemoveSize,
             .iconSize = look::currencyRemoveIconSize},
            m_header);
        remove->setObjectName(QStringLiteral("removeCurrency"));
        m_remove = remove;
        row->addWidget(remove);
        auto* arrow = new TurningArrow(m_header);
        arrow->setObjectName(QStringLiteral("expandArrow"));
        connect(arrow, &QAbstractButton::clicked, this, [this] { m_page->toggleExpanded(m_key); });
        m_arrow = arrow;
        row->addWidget(arrow);
        if (key >= 0) m_header->setCursor(Qt::PointingHandCursor);
    }
    column->addWidget(m_header);

    if (!base && key >= 0) {
        buildBody();
        column->addWidget(m_body);
        m_opening = new QVariantAnimation(this);
        connect(m_opening, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
            m_turn = value.toReal();
            static_cast<TurningArrow*>(m_arrow)->setTurn(m_turn);
            const int full = m_body->sizeHint().height();
            m_body->setMaximumHeight(int(full * m_turn));
        });
        connect(m_opening, &QVariantAnimation::finished, this, [this] {
            m_body->setVisible(m_open);
            m_body->setMaximumHeight(QWIDGETSIZE_MAX);
        });
    }
}

void CurrencyCard::buildBody() {
    using namespace currency_card;
    const S s = S::current();
    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("cardBody"));
    m_body->hide();
    auto* column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(look::currencyCardGap);
    auto* divider = new QFrame(m_body);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: %1;").arg(css(look::currencyCardBorder)));
    column->addWidget(divider);

    // The preview band: the sample amount in the store currency and what the customer sees for it.
    auto* band = new Panel(
        {.fill = look::currencyPreviewFill, .border = {}, .radius = look::currencyPreviewRadius}, m_body);
    band->setObjectName(QStringLiteral("previewBand"));
    auto* bandColumn = new QVBoxLayout(band);
    bandColumn->setContentsMargins(look::currencyPreviewPaddingX, look::currencyPreviewPaddingY,
                                   look::currencyPreviewPaddingX, look::currencyPreviewPaddingY);
    m_previewCaption = caption(band);
    bandColumn->addWidget(m_previewCaption);
    auto* figures = new QHBoxLayout;
    figures->setSpacing(8);
    const DisplayCurrencySettingEntity* setting = m_page->setting(m_key);
    const QString amount = setting ? numberText(setting->previewBaseAmount) : QString();
    m_previewAmount = new QLineEdit(amount, band);
    m_previewAmount->setObjectName(QStringLiteral("previewAmount"));
    m_previewAmount->setPlaceholderText(amount);
    m_previewAmount->setFixedWidth(look::currencyPreviewAmountWidth);
    m_previewAmount->setAlignment(Qt::AlignCenter);
    m_previewAmount->setValidator(Constants::typedThreeDecimalsFormatter());
    m_previewAmount->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    connect(m_previewAmount, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_page->typePreviewAmount(m_key, text); });
    figures->addWidget(m_previewAmount);
    m_previewBase = new QLabel(band);
    m_previewBase->setTextFormat(Qt::PlainText);
    figures->addWidget(m_previewBase);
    auto* arrow = new QLabel(band);
    arrow->setObjectName(QStringLiteral("previewArrow"));
    arrow->setFont(iconFont(IconFont::Solid, 14));
    arrow->setText(iconText(layoutDirection() == Qt::RightToLeft ? solidIcon(0xF060) : solidIcon(0xF061)));
    figures->addWidget(arrow);
    m_previewPrice = new QLabel(band);
    m_previewPrice->setObjectName(QStringLiteral("previewPrice"));
    m_previewPrice->setTextFormat(Qt::PlainText);
    m_previewPrice->setFont(look::currencyPreviewPriceFont());
    figures->addWidget(m_previewPrice);
    figures->addStretch(1);
    bandColumn->addLayout(figures);
    m_previewBand = band;
    column->addWidget(band);

    m_priceabilityNote = greyLine(m_body);
    m_priceabilityNote->setObjectName(QStringLiteral("priceabilityNote"));
    column->addWidget(m_priceabilityNote);
    m_priceability =
        noticeRow(m_body, kExclamation, look::currencyAlert, look::currencyAlertFill, "priceability");
    column->addWidget(m_priceability->parentWidget());

    m_rateCaption = caption(m_body);
    column->addWidget(m_rateCaption);
    m_source =
        new RateSourceChoice([this](qint64 source) { m_page->chooseRateSource(m_key, source); }, m_body);
    column->addWidget(m_source);

    m_manualRateBox = new QWidget;
    auto* manualColumn = new QVBoxLayout(m_manualRateBox);
    manualColumn->setContentsMargins(0, 0, 0, 0);
    manualColumn->setSpacing(2);
    m_manualRate = new CustomTextField(
        {.label = s.DISPLAYCURRENCY_manualRate(),
         .icon = kExchange,
         .inputFormatter = Constants::typedThreeDecimalsFormatter(),
         .onChanged = [this](const QString& text) { m_page->typeManualRate(m_key, text); }});
    m_manualRate->setObjectName(QStringLiteral("manualRate"));
    m_manualRate->input()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    manualColumn->addWidget(m_manualRate);
    m_marketRate = greyLine(m_manualRateBox);
    m_marketRate->setObjectName(QStringLiteral("marketRate"));
    manualColumn->addWidget(m_marketRate);
    auto* markupBox = new QWidget;
    auto* markupColumn = new QVBoxLayout(markupBox);
    markupColumn->setContentsMargins(0, 0, 0, 0);
    markupColumn->setSpacing(2);
    m_markup =
        new CustomTextField({.label = s.DISPLAYCURRENCY_markupPercent(),
                             .hint = QStringLiteral("0"),
                             .icon = kPercent,
                             .inputFormatter = Constants::typedThreeDecimalsFormatter(),
                             .onChanged = [this](const QString& text) { m_page->typeMarkup(m_key, text); }});
    m_markup->setObjectName(QStringLiteral("markup"));
    m_markup->input()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    markupColumn->addWidget(m_markup);
    m_markupNote = greyLine(markupBox);
    markupColumn->addWidget(m_markupNote);
    manualColumn->addStretch(1);
    markupColumn->addStretch(1);
    column->addWidget(new OrientRowColumn({m_manualRateBox, markupBox}, false, m_body));

    m_rateWarning = noticeRow(m_body, kTriangle, look::currencyAlert, look::currencyAlertFill, "rateWarning");
    column->addWidget(m_rateWarning->parentWidget());
    m_staleRate = noticeRow(m_body, kClockBack, look::currencyStaleInk, look::currencyStaleFill, "staleRate");
    column->addWidget(m_staleRate->parentWidget());

    m_roundingCaption = caption(m_body);
    column->addWidget(m_roundingCaption);
    auto* chips = new QWidget(m_body);
    auto* wrap = new WrapLayout(chips, look::currencyChipGap, look::currencyChipGap);
    for (const RoundingChoice& choice : roundingChoices()) {
        auto* chip = new QPushButton(chips);
        chip->setObjectName(QStringLiteral("roundingChip"));
        chip->setCheckable(true);
        chip->setCursor(Qt::PointingHandCursor);
        connect(chip, &QPushButton::clicked, this, [this, choice] {
            m_page->pickRounding(m_key, choice);
            refresh(); // a refused pick shows the chosen chip again
        });
        wrap->addWidget(chip);
        m_chips.append(chip);
    }
    column->addWidget(chips);

    m_roundDownBox = new QWidget(m_body);
    auto* roundDownColumn = new QVBoxLayout(m_roundDownBox);
    roundDownColumn->setContentsMargins(0, 0, 0, 0);
    roundDownColumn->setSpacing(4);
    m_roundDown =
        new CustomSwitch([this](bool allow) { m_page->switchRoundDown(m_key, allow); },
                         setting && setting->allowRoundDown.value_or(false),
                         {.title = s.DISPLAYCURRENCY_roundToNearest(), .isFlexible = true}, m_roundDownBox);
    m_roundDown->setObjectName(QStringLiteral("roundDown"));
    roundDownColumn->addWidget(m_roundDown);
    m_roundDownHint = greyLine(m_roundDownBox);
    m_roundDownHint->setObjectName(QStringLiteral("roundDownHint"));
    roundDownColumn->addWidget(m_roundDownHint);
    column->addWidget(m_roundDownBox);
}

void CurrencyCard::syncFields() {
    const DisplayCurrencySettingEntity* setting = m_page->setting(m_key);
    if (!setting || !m_manualRate) return;
    const QString rate = numberText(setting->manualRatePerBase);
    if (m_manualRate->text() != rate) m_manualRate->setText(rate);
    const QString markup = numberText(setting->markupPercent);
    if (m_markup->text() != markup) m_markup->setText(markup);
}

void CurrencyCard::setOpen(bool open) {
    if (!m_body || open == m_open) return;
    m_open = open;
    m_opening->stop();
    m_body->setVisible(true);
    m_opening->setDuration(Animations::duration(look::currencyOpenMs));
    m_opening->setStartValue(m_turn);
    m_opening->setEndValue(open ? 1.0 : 0.0);
    m_opening->start();
}

void CurrencyCard::refresh() {
    using namespace currency_card;
    const DisplayCurrencySettingEntity* setting = m_page->setting(m_key);
    if (!setting) return;
    const S s = S::current();
    const bool base = setting->isBase.value_or(false);
    const bool previewing = m_page->isPreviewing(m_key);
    const bool editable = !DisplayCurrenciesView::readOnly();
    m_name->setText(currencyName(*setting));
    if (base)
        m_status->setText(s.DISPLAYCURRENCY_yourStoreCurrency());
    else if (setting->currencyId && m_page->savedEnabledIds().contains(*setting->currencyId))
        m_status->setText(s.DISPLAYCURRENCY_shownOnYourStore());
    else
        m_status->setText(s.DISPLAYCURRENCY_shownAfterSave());
    if (base) return;

    const bool open = m_key >= 0 && m_page->expandedIds().contains(m_key);
    m_alertMark->setVisible(m_key >= 0 && !open && hasAlert(*setting, previewing));
    m_arrow->setVisible(m_key >= 0);
    if (auto* remove = qobject_cast<ActionButton*>(m_remove)) {
        remove->setTitle(s.DISPLAYCURRENCY_removeCurrencyTitle());
        remove->refresh();
    }
    if (!m_body) return;
    setOpen(open);

    // The preview band and the priceability line.
    const bool hasPreview = setting->previewOfBaseAmount.value_or(0) > 0 && setting->previewBaseAmount;
    m_previewBand->setVisible(hasPreview);
    m_previewCaption->setText(s.DISPLAYCURRENCY_customerSees());
    m_previewBase->setText(m_page->baseCurrencyCode());
    m_previewPrice->setText(l10n::isolate(numberText(setting->previewOfBaseAmount) + u' ' +
                                              setting->currencyCode.value_or(QString()),
                                          Qt::LeftToRight));
    if (m_previewAmount->placeholderText().isEmpty() && setting->previewBaseAmount) {
        // The field is made once, with the first sample the server gave.
        const QString first = numberText(setting->previewBaseAmount);
        m_previewAmount->setPlaceholderText(first);
        if (m_previewAmount->text().isEmpty() && !m_page->previewAmounts().contains(m_key))
            m_previewAmount->setText(first);
    }
    // The priceability line: a grey note, "Loading..." while the preview runs, or the red alert.
    const RowState state = rowState(*setting);
    const bool note =
        state == RowState::awaitingManualRate || (state == RowState::cannotBePriced && previewing);
    m_priceabilityNote->setVisible(note);
    m_priceabilityNote->setText(state == RowState::awaitingManualRate ? s.DISPLAYCURRENCY_enterYourRate()
                                                                      : s.loading());
    m_priceability->parentWidget()->setVisible(state == RowState::cannotBePriced && !previewing);
    m_priceability->setText(s.DISPLAYCURRENCY_cannotBePricedRightNow());

    // The exchange rate.
    m_rateCaption->setText(s.DISPLAYCURRENCY_exchangeRate());
    m_source->retranslate();
    m_source->setSource(setting->rateSource.value_or(0));
    m_source->setChoiceEnabled(editable);
    const bool own = setting->rateSource.value_or(0) == 1;
    m_manualRateBox->setVisible(own);
    const QString code = setting->currencyCode.value_or(QString());
    m_manualRate->setLabel(
        s.DISPLAYCURRENCY_howManyEqualOne({.currency = code, .baseCurrency = m_page->baseCurrencyCode()}));
    m_manualRate->input()->setPlaceholderText(rateText(setting->autoRatePerBase));
    m_marketRate->setVisible(setting->autoRatePerBase.has_value());
    m_marketRate->setText(s.DISPLAYCURRENCY_todaysMarketRate({.rate = rateText(setting->autoRatePerBase)}));
    m_markup->setLabel(s.DISPLAYCURRENCY_markupPercent());
    m_markupNote->setText(s.DISPLAYCURRENCY_markupProtectsYouFromRateMovement());
    for (CustomTextField* field : {m_manualRate, m_markup}) {
        field->input()->setReadOnly(!editable);
        field->setToolTip(editable ? QString() : s.PERMISSION_denied());
    }

    // The warnings.
    const std::optional<double> away = deviation(*setting);
    const bool far = away && *away >= kFarDeviation;
    m_rateWarning->parentWidget()->setVisible(far);
    if (far)
        m_rateWarning->setText(
            s.DISPLAYCURRENCY_rateIsFarFromMarket({.percent = QString::number(deviationPercent(*away))}));
    // The age is the saved setting's: a currency switched to an own rate here has none yet.
    const bool savedOwn = setting->currencyId && m_page->savedOwnRateIds().contains(*setting->currencyId);
    const std::optional<qint64> age =
        savedOwn ? staleRateAge(*setting, QDateTime::currentDateTimeUtc()) : std::nullopt;
    m_staleRate->parentWidget()->setVisible(age.has_value());
    if (age) m_staleRate->setText(s.DISPLAYCURRENCY_rateNotUpdatedRecently({.days = *age}));

    // The rounding.
    m_roundingCaption->setText(s.DISPLAYCURRENCY_rounding());
    const int decimals = currencyDecimals(*setting);
    for (qsizetype k = 0; k < m_chips.size(); ++k) {
        const RoundingChoice& choice = roundingChoices()[k];
        const bool chosen = roundingChosen(choice, *setting);
        QAbstractButton* chip = m_chips[k];
        chip->setText(l10n::isolate(roundingLabel(choice, decimals), Qt::LeftToRight)); // ".99" in Arabic too
        chip->setChecked(chosen);
        chip->setEnabled(editable);
        chip->setToolTip(editable ? QString() : s.PERMISSION_denied());
        const QColor fill = chosen ? AppTheme::palette().color1 : look::currencyChipFill;
        ButtonLook chipLook =
            outlinedButtonLook(chosen ? look::white : look::black, chosen ? fill : look::currencyChipBorder);
        chipLook.fill = fill;
        chipLook.radius = look::currencyChipRadius;
        chipLook.paddingX = look::currencyChipPadX;
        chipLook.paddingY = look::currencyChipPadY;
        chipLook.checkedWeight = look::currencyChipChosenWeight; // the chosen one is checked
        applyButtonLook(chip, chipLook);
    }
    const bool rounding = setting->roundUpToNearest.value_or(0) > 0;
    m_roundDownBox->setVisible(rounding);
    m_roundDown->setValue(setting->allowRoundDown.value_or(false));
    m_roundDown->setEnabled(editable);
    m_roundDownHint->setText(s.DISPLAYCURRENCY_roundToNearestHint(
        {.amount = l10n::isolate(roundDownLimit(*setting), Qt::LeftToRight)}));
}

void CurrencyCard::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && m_header->geometry().contains(event->position().toPoint()))
        m_page->toggleExpanded(m_key);
    QWidget::mousePressEvent(event);
}

void CurrencyCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(look::currencyCardBorder, 1));
    painter.setBrush(look::white);
    const qreal radius = look::currencyCardRadius;
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

} // namespace velmora::payments
