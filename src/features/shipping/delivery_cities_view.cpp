#include "features/shipping/delivery_cities_view.h"

#include "api/api_caller.h"
#include "api/shipping_endpoints.h"
#include "core/session_facts.h"
#include "features/shipping/shipping_look.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "ui/app_theme.h"
#include "ui/button_look.h"
#include "ui/buttons.h"
#include "ui/card.h"
#include "ui/country_flag.h"
#include "ui/fit_text_label.h"
#include "ui/icon_font.h"
#include "ui/loading_overlay.h"
#include "ui/title_widget.h"
#include "ui/toasts.h"
#include "ui/transparent_scroll.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace velmora::shipping {

namespace delivery_cities {

constexpr IconGlyph searchGlyph = solidIcon(0xF002); // magnifying-glass
constexpr IconGlyph cityGlyph = solidIcon(0xF64F);   // city
constexpr IconGlyph tickGlyph = solidIcon(0xF00C);   // check

bool english() {
    return SessionFacts::currentLocale() == QStringLiteral("en");
}

QString cityLabel(const CityCoverageCityEntity& city) {
    const std::optional<QString> name = english() ? city.cityNameEn : city.cityNameAr;
    return name && !name->isEmpty() ? *name : city.cityCode.value_or(QString());
}

// The server names a city's governorate in English only: an Arabic page leaves it out rather than mix
// an English word into the row.
QString governorateLabel(const CityCoverageCityEntity& city) {
    return english() ? city.governorateEn.value_or(QString()) : QString();
}

QString carrierLabel(const CityCoverageCarrierEntity& carrier) {
    const std::optional<QString> name = english() ? carrier.nameEn : carrier.nameAr;
    return name && !name->isEmpty() ? *name : QStringLiteral("-");
}

QLabel* smallText(const QString& text, const QColor& color, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setFont(look::shipSmallFont());
    label->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(color)));
    return label;
}

// One choosable row: a radio (modes) or a check box, its title and a subtitle under it.
QWidget* choiceRow(bool radio, bool checked, const QString& title, const QString& subtitle, bool enabled,
                   int indent, const QColor& subtitleColor, std::function<void()> tapped, const char* name) {
    auto* row = new QWidget;
    row->setObjectName(QLatin1String(name));
    auto* column = new QVBoxLayout(row);
    column->setContentsMargins(indent, look::shipSmallGap / 2, 0, look::shipSmallGap / 2);
    column->setSpacing(0);
    QAbstractButton* button =
        radio ? static_cast<QAbstractButton*>(new QRadioButton(title, row)) : new QCheckBox(title, row);
    button->setObjectName(QStringLiteral("choice"));
    button->setChecked(checked);
    button->setEnabled(enabled);
    button->setFont(look::shipBodyFont());
    // The row is drawn again from the state: a tap only asks for the change.
    QObject::connect(button, &QAbstractButton::clicked, row, [button, checked, tapped](bool) {
        button->setChecked(checked);
        tapped();
    });
    column->addWidget(button);
    if (!subtitle.isEmpty()) {
        QLabel* sub = smallText(subtitle, enabled ? subtitleColor : look::greyGlow, row);
        sub->setObjectName(QStringLiteral("subtitle"));
        sub->setContentsMargins(look::shipSectionGap + 4, 0, 0, 0);
        column->addWidget(sub);
    }
    return row;
}

QLineEdit* searchField(QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->addAction(QIcon(iconPixmap(searchGlyph, look::fieldIconSize, look::greyText)),
                     QLineEdit::LeadingPosition);
    field->setClearButtonEnabled(true);
    field->setStyleSheet(
        QStringLiteral("QLineEdit { background: white; border: 1px solid %1; border-radius: %2px; "
                       "padding: %3px; }")
            .arg(look::css(look::shipCardBorder))
            .arg(look::shipCardRadius)
            .arg(look::shipSmallGap));
    return field;
}

void replaceIn(QVBoxLayout* holder, QWidget*& current, QWidget* next) {
    if (current) {
        current->hide();
        current->deleteLater();
    }
    current = next;
    holder->addWidget(next);
}

// The choice row whose button has the keyboard focus, by its name and its place among rows of that name:
// the rows are drawn again on every change, and the focus goes back to the same row afterwards.
struct FocusedChoice {
    QString name;
    qsizetype occurrence = 0;
};

std::optional<FocusedChoice> focusedChoice(const QWidget* holder) {
    QWidget* focus = QApplication::focusWidget();
    if (!holder || !focus || focus->objectName() != u"choice" || !holder->isAncestorOf(focus)) return {};
    QWidget* row = focus->parentWidget();
    const QList<QWidget*> named = holder->findChildren<QWidget*>(row->objectName());
    return FocusedChoice{row->objectName(), std::max<qsizetype>(0, named.indexOf(row))};
}

void refocus(const QWidget* holder, const std::optional<FocusedChoice>& focused) {
    if (!holder || !focused) return;
    const QList<QWidget*> named = holder->findChildren<QWidget*>(focused->name);
    if (named.isEmpty()) return;
    QWidget* row = named[std::min(focused->occurrence, named.size() - 1)];
    if (auto* button = row->findChild<QAbstractButton*>(QStringLiteral("choice")))
        button->setFocus(Qt::OtherFocusReason);
}

constexpr int kCarrierIndent = 26;
constexpr int kResultListHeight = 190;

} // namespace delivery_cities

using namespace delivery_cities;

DeliveryCitiesView::DeliveryCitiesView(QString countryCode, QString countryName, QWidget* parent)
    : QWidget(parent)
    , m_countryCode(std::move(countryCode))
    , m_countryName(std::move(countryName)) {
    setObjectName(QStringLiteral("deliveryCities"));
    const S s = S::current();

    auto* top = new QWidget;
    m_top = new QHBoxLayout(top);
    m_top->setContentsMargins(0, 0, 0, 0);
    if (isFlagCode(m_countryCode)) {
        auto* flag = new QLabel(top);
        flag->setPixmap(countryFlag(m_countryCode.toUpper(), {look::shipFlagWidth, look::shipFlagHeight}));
        m_top->addWidget(flag);
    }
    m_name = new QLabel(m_countryName, top);
    m_name->setFont(look::shipCountryFont());
    m_top->addWidget(m_name);
    m_top->addStretch(1);

    m_bar = new QWidget;
    auto* barRow = new QHBoxLayout(m_bar);
    barRow->setContentsMargins(0, 0, 0, 0);
    m_unsavedNote = new QLabel(m_bar);
    m_unsavedNote->setObjectName(QStringLiteral("unsaved"));
    m_unsavedNote->setFont(look::shipScopeFont());
    m_unsavedNote->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::shipNoteIcon)));
    barRow->addWidget(m_unsavedNote);
    m_save = new SubmitButton(
        s.DC_save(), [this] { QCoro::connect(save(), this, [] {}); }, false, &DashboardPalette::color1);
    barRow->addWidget(m_save);

    auto* bottom = new QWidget;
    m_bottom = new QHBoxLayout(bottom);
    m_bottom->setContentsMargins(0, 0, 0, 0);

    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("citiesContent"));
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, look::shipSmallGap, look::shipPad);
    column->setSpacing(look::shipGap);
    m_intro = smallText(QString(), look::greyText, m_content);
    column->addWidget(m_intro);
    m_modesHolder = new QVBoxLayout;
    column->addLayout(m_modesHolder);

    const QColor tint = AppTheme::palette().color1;
    auto* result = new Panel({.fill = QColor(tint.red(), tint.green(), tint.blue(), 20),
                              .border = QColor(tint.red(), tint.green(), tint.blue(), 90),
                              .radius = look::shipCardRadius},
                             m_content);
    result->setObjectName(QStringLiteral("resultBox"));
    result->setContentsMargins(look::shipCardLine, look::shipCardLine, look::shipCardLine,
                               look::shipCardLine);
    auto* resultColumn = new QVBoxLayout(result);
    resultColumn->setContentsMargins(look::shipPad, look::shipSmallGap, look::shipPad, look::shipSmallGap);
    // The count wraps on a narrow window; the button beside it shows or hides the list.
    auto* headerRow = new QHBoxLayout;
    headerRow->setContentsMargins(0, 0, 0, 0);
    auto* headerIcon = new QLabel(result);
    headerIcon->setPixmap(iconPixmap(cityGlyph, look::fieldIconSize, tint));
    headerRow->addWidget(headerIcon, 0, Qt::AlignTop);
    m_resultCount = new QLabel(result);
    m_resultCount->setObjectName(QStringLiteral("resultCount"));
    m_resultCount->setWordWrap(true);
    m_resultCount->setFont(look::shipTitleFont());
    headerRow->addWidget(m_resultCount, 1);
    ButtonLook headerLook = flatButtonLook(tint);
    headerLook.paddingX = look::shipSmallGap;
    headerLook.paddingY = look::shipSmallGap;
    headerLook.focusUnderline = true;
    headerLook.font = look::shipTitleFont();
    m_resultHeader = lookButton(QString(), headerLook, result);
    m_resultHeader->setObjectName(QStringLiteral("resultHeader"));
    connect(m_resultHeader, &QPushButton::clicked, this, [this] {
        m_resultShown = !m_resultShown;
        redraw();
    });
    headerRow->addWidget(m_resultHeader, 0, Qt::AlignTop);
    resultColumn->addLayout(headerRow);
    m_resultBody = new QWidget(result);
    auto* resultBodyColumn = new QVBoxLayout(m_resultBody);
    resultBodyColumn->setContentsMargins(0, 0, 0, 0);
    m_resultSearch = searchField(m_resultBody);
    m_resultSearch->setObjectName(QStringLiteral("resultSearch"));
    connect(m_resultSearch, &QLineEdit::textChanged, this, [this] { redraw(); });
    resultBodyColumn->addWidget(m_resultSearch);
    auto* resultScroll = m_resultScroll = new QScrollArea(m_resultBody);
    resultScroll->setWidgetResizable(true);
    resultScroll->setFrameShape(QFrame::NoFrame);
    auto* resultInner = new QWidget;
    m_resultHolder = new QVBoxLayout(resultInner);
    m_resultHolder->setContentsMargins(0, 0, 0, 0);
    resultScroll->setWidget(resultInner);
    resultScroll->viewport()->setAutoFillBackground(false);
    resultInner->setAutoFillBackground(false);
    resultBodyColumn->addWidget(resultScroll);
    resultColumn->addWidget(m_resultBody);
    column->addWidget(result);

    m_listArea = new QWidget(m_content);
    auto* listColumn = new QVBoxLayout(m_listArea);
    listColumn->setContentsMargins(0, 0, 0, 0);
    m_listSearch = searchField(m_listArea);
    m_listSearch->setObjectName(QStringLiteral("listSearch"));
    connect(m_listSearch, &QLineEdit::textChanged, this, [this] { redraw(); });
    listColumn->addWidget(m_listSearch);
    auto* buttons = new QHBoxLayout;
    m_selectShown = new QPushButton(m_listArea);
    m_selectShown->setObjectName(QStringLiteral("selectShown"));
    connect(m_selectShown, &QPushButton::clicked, this, [this] { setShown(true); });
    m_clearShown = new QPushButton(m_listArea);
    m_clearShown->setObjectName(QStringLiteral("clearShown"));
    connect(m_clearShown, &QPushButton::clicked, this, [this] { setShown(false); });
    for (QPushButton* button : {m_selectShown, m_clearShown}) {
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
        ButtonLook shownLook = flatButtonLook(tint);
        shownLook.paddingX = shownLook.paddingY = look::shipSmallGap;
        shownLook.focusUnderline = true;
        applyButtonLook(button, shownLook);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    listColumn->addLayout(buttons);
    m_rowsHolder = new QVBoxLayout;
    listColumn->addLayout(m_rowsHolder);
    column->addWidget(m_listArea);
    column->addStretch(1);

    auto* scroll = transparentScroll(m_content);
    m_content->setAutoFillBackground(false);

    m_frame = new TitleWidget(scroll, true, s.DC_title(),
                              {.botChild = bottom, .loadingBoolToCheck = true, .topChild = top}, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);
    m_wide = isLandscape(this);
    placeBar();
    retranslate();
    l10n::onLanguageChanged(this, [this] {
        retranslate();
        redraw();
    });
    redraw();
    QCoro::connect(load(), this, [] {});
}

QList<CityCoverageCityEntity> DeliveryCitiesView::cities() const {
    return m_coverage ? m_coverage->cities.value_or(QList<CityCoverageCityEntity>{})
                      : QList<CityCoverageCityEntity>{};
}

void DeliveryCitiesView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (isLandscape(this) == m_wide) return;
    m_wide = isLandscape(this);
    placeBar();
}

void DeliveryCitiesView::placeBar() {
    // Wide: the note and Save at the end of the title row; narrow: at the bottom of the page.
    if (m_wide)
        m_top->addWidget(m_bar);
    else
        m_bottom->addWidget(m_bar);
    m_name->setVisible(m_wide);
}

void DeliveryCitiesView::retranslate() {
    const S s = S::current();
    m_frame->titleLabel()->setText(s.DC_title());
    m_unsavedNote->setText(s.DC_unsaved());
    m_save->setText(s.DC_save());
    m_save->label()->setText(s.DC_save());
    m_intro->setText(s.DC_intro());
    m_resultSearch->setPlaceholderText(s.DC_searchCities());
    m_listSearch->setPlaceholderText(s.DC_searchCities());
    m_selectShown->setText(s.DC_selectShown());
    m_clearShown->setText(s.DC_clearShown());
}

QCoro::Task<> DeliveryCitiesView::load() {
    QPointer<DeliveryCitiesView> self(this);
    m_frame->setLoading(true);
    const QString code = m_countryCode;
    const auto answer = co_await api::APICaller::instance().shipping().getCityCoverage(code);
    if (!self) co_return;
    m_answered = true;
    if (!answer.failed() && answer.entity()) {
        m_coverage = *answer.entity();
        m_choice = adoptStoredRules(m_coverage->sources.value_or(QList<CityCoverageSourceEntity>{}));
    }
    m_unsaved = false;
    m_frame->setLoading(false);
    redraw();
}

void DeliveryCitiesView::markDirty(const std::function<void()>& change) {
    change();
    m_unsaved = true;
    redraw();
}

void DeliveryCitiesView::chooseMode(CoverageMode mode) {
    markDirty([this, mode] { m_choice.mode = mode; });
}

void DeliveryCitiesView::toggleCarrier(qint64 id) {
    markDirty([this, id] {
        if (m_choice.carriers.contains(id))
            m_choice.carriers.removeAll(id);
        else
            m_choice.carriers.append(id);
    });
}

void DeliveryCitiesView::toggleAdjust() {
    markDirty([this] {
        m_choice.adjust = !m_choice.adjust;
        if (!m_choice.adjust) {
            m_choice.added.clear();
            m_choice.removed.clear();
        }
    });
}

void DeliveryCitiesView::toggleCity(const CityCoverageCityEntity& city) {
    if (city.cityCode.value_or(QString()).isEmpty()) return;
    markDirty([this, city] { setCovered(m_choice, city, !isCovered(m_choice, city)); });
}

void DeliveryCitiesView::setShown(bool covered) {
    const QList<CityCoverageCityEntity> shown = visibleCities(cities(), m_listSearch->text());
    markDirty([this, shown, covered] {
        for (const CityCoverageCityEntity& city : shown)
            setCovered(m_choice, city, covered);
    });
}

QCoro::Task<> DeliveryCitiesView::save() {
    const Checked<QList<CityCoverageSourceEntity>> sources = sourcesToSave(m_choice);
    if (!sources) {
        toastErrorShow(sources.error());
        co_return;
    }
    QPointer<DeliveryCitiesView> self(this);
    const QList<CityCoverageSourceEntity> sent = *sources;
    const QString code = m_countryCode;
    LoadingHold hold(this);
    const auto answer = co_await api::APICaller::instance().shipping().saveCityCoverage(code, sent);
    if (!self) co_return;
    hold.release();
    if (answer.failed() || answer.success() != true) co_return;
    toastSuccessShow(S::current().DC_saved());
    if (answer.entity()) {
        m_coverage = *answer.entity();
        m_choice = adoptStoredRules(m_coverage->sources.value_or(QList<CityCoverageSourceEntity>{}));
    }
    m_unsaved = false;
    redraw();
}

QWidget* DeliveryCitiesView::buildModes() {
    const S s = S::current();
    auto* modes = new QWidget;
    auto* column = new QVBoxLayout(modes);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(look::shipSmallGap);
    const QList<CityCoverageCityEntity> all = cities();
    const QList<CityCoverageCarrierEntity> carriers =
        m_coverage ? m_coverage->carriers.value_or(QList<CityCoverageCarrierEntity>{})
                   : QList<CityCoverageCarrierEntity>{};
    const int total = int(all.size());
    column->addWidget(choiceRow(
        true, m_choice.mode == CoverageMode::allCities, s.DC_allCitiesIn({.country = m_countryName}),
        s.DC_cityCount({.count = total}), true, 0, look::greyText,
        [this] { chooseMode(CoverageMode::allCities); }, "allCitiesMode"));
    column->addWidget(choiceRow(
        true, m_choice.mode == CoverageMode::carrier, s.DC_carrierMode(),
        carriers.isEmpty() ? s.DC_carrierNone() : s.DC_carrierAuto(), !carriers.isEmpty(), 0, look::greyText,
        [this] { chooseMode(CoverageMode::carrier); }, "carrierMode"));
    if (m_choice.mode == CoverageMode::carrier) {
        for (const CityCoverageCarrierEntity& carrier : carriers) {
            const qint64 reach = carrier.reachableCities.value_or(0);
            const std::optional<qint64> id = carrier.deliveryCompanyId;
            column->addWidget(choiceRow(
                false, id && m_choice.carriers.contains(*id), carrierLabel(carrier),
                s.DC_ofCities({.reachable = reach, .total = total}), true, kCarrierIndent,
                reach > 0 ? look::greyText : look::shipNoteIcon,
                [this, id] {
                    if (id) toggleCarrier(*id);
                },
                "carrierRow"));
        }
        column->addWidget(choiceRow(
            false, m_choice.adjust, s.DC_adjust(),
            m_choice.adjust ? s.DC_adjustSummary({.added = int(m_choice.added.size()),
                                                  .removed = int(m_choice.removed.size())})
                            : s.DC_adjustOff(),
            true, kCarrierIndent, look::greyText, [this] { toggleAdjust(); }, "adjustRow"));
    }
    column->addWidget(choiceRow(
        true, m_choice.mode == CoverageMode::custom, s.DC_customMode(),
        s.DC_selectedCount({.count = int(m_choice.cities.size())}), true, 0, look::greyText,
        [this] { chooseMode(CoverageMode::custom); }, "customMode"));
    return modes;
}

QWidget* DeliveryCitiesView::buildCityRows() {
    const S s = S::current();
    auto* rows = new QWidget;
    auto* column = new QVBoxLayout(rows);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const QColor accent = AppTheme::palette().color1;
    for (const CityCoverageCityEntity& city : visibleCities(cities(), m_listSearch->text())) {
        const QString key = city.cityCode.value_or(QString());
        QString subtitle;
        QColor color = look::greyText;
        if (m_choice.mode == CoverageMode::carrier && m_choice.added.contains(key)) {
            subtitle = s.DC_addedByYou();
            color = accent;
        } else if (m_choice.mode == CoverageMode::carrier && m_choice.removed.contains(key)) {
            subtitle = s.DC_removedByYou();
            color = accent;
        } else if (city.reachableBy.value_or(QList<qint64>{}).isEmpty()) {
            subtitle = s.DC_noCarrierReaches();
            color = look::shipNoteIcon;
        } else {
            subtitle = governorateLabel(city);
        }
        column->addWidget(choiceRow(
            false, isCovered(m_choice, city), cityLabel(city), subtitle, true, 0, color,
            [this, city] { toggleCity(city); }, "cityRow"));
    }
    return rows;
}

QWidget* DeliveryCitiesView::buildResultList() {
    const S s = S::current();
    auto* list = new QWidget;
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    int shown = 0;
    for (const CityCoverageCityEntity& city : visibleCities(cities(), m_resultSearch->text())) {
        if (!isCovered(m_choice, city)) continue;
        ++shown;
        auto* line = new QWidget(list);
        line->setObjectName(QStringLiteral("resultCity"));
        auto* row = new QHBoxLayout(line);
        row->setContentsMargins(0, 0, 0, 0);
        auto* tick = new QLabel(line);
        tick->setPixmap(iconPixmap(tickGlyph, look::shipStarSize, look::shipGreen));
        row->addWidget(tick);
        auto* name = new QLabel(cityLabel(city), line);
        name->setFont(look::shipBodyFont());
        row->addWidget(name);
        if (const QString governorate = governorateLabel(city); !governorate.isEmpty())
            row->addWidget(smallText(governorate, look::greyText, line));
        row->addStretch(1);
        column->addWidget(line);
    }
    if (shown == 0) column->addWidget(smallText(s.DC_noneMatch(), look::greyText, list));
    column->addStretch(1);
    return list;
}

void DeliveryCitiesView::redraw() {
    const S s = S::current();
    const bool shown = m_coverage.has_value();
    m_content->setVisible(shown);
    m_unsavedNote->setVisible(m_unsaved);
    m_save->setActionEnabled(m_unsaved);
    if (!shown) return;
    const std::optional<FocusedChoice> focusedMode = focusedChoice(m_modes);
    const std::optional<FocusedChoice> focusedCity = focusedChoice(m_rows);
    replaceIn(m_modesHolder, m_modes, buildModes());
    refocus(m_modes, focusedMode);
    const QList<CityCoverageCityEntity> all = cities();
    m_resultCount->setText(
        s.DC_resolved({.choosable = resolvedCount(m_choice, all), .total = int(all.size())}));
    m_resultHeader->setText(m_resultShown ? s.DC_hideList() : s.DC_showList());
    m_resultBody->setVisible(m_resultShown);
    if (m_resultShown) {
        replaceIn(m_resultHolder, m_resultList, buildResultList());
        // As tall as its cities, up to the list's limit; beyond it the list scrolls.
        m_resultScroll->setFixedHeight(std::min(m_resultList->sizeHint().height(), kResultListHeight));
    }
    const bool listed =
        m_choice.mode == CoverageMode::custom || (m_choice.mode == CoverageMode::carrier && m_choice.adjust);
    m_listArea->setVisible(listed);
    if (listed) {
        replaceIn(m_rowsHolder, m_rows, buildCityRows());
        refocus(m_rows, focusedCity);
    }
}

} // namespace velmora::shipping

#include "moc_delivery_cities_view.cpp"
