// The creator's third step: the places (quick-add countries and the place search, cities with an area
// around them), the people (ages and gender), where the ad shows, and Meta's estimate of the audience.

#include "api/ads_endpoints.h"
#include "api/api_caller.h"
#include "core/clock.h"
#include "features/ads/ad_creator_view.h"
#include "features/ads/ad_creator_widgets.h"
#include "features/ads/ads_look.h"
#include "l10n/inline_text.h"
#include "l10n/isolate.h"
#include "ui/button_look.h"
#include "ui/card.h"
#include "ui/chip.h"
#include "ui/icon_font.h"
#include "ui/menu_choice.h"
#include "ui/wizard_dropdown.h"
#include "ui/wrap_layout.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace velmora::ads {

namespace ad_who {

struct Country {
    const char* en;
    const char* ar;
};

// The quick-add countries; each searches by its English name.
constexpr Country kQuickAdd[] = {{"Saudi Arabia", "السعودية"},
                                 {"United Arab Emirates", "الإمارات"},
                                 {"Oman", "عُمان"},
                                 {"Kuwait", "الكويت"},
                                 {"Qatar", "قطر"},
                                 {"Bahrain", "البحرين"}};

struct Filter {
    const char* code;
    const char* en;
    const char* ar;
};
constexpr Filter kFilters[] = {{"", "Any country", "أي دولة"},     {"OM", "Oman", "عُمان"},
                               {"SA", "Saudi Arabia", "السعودية"}, {"AE", "UAE", "الإمارات"},
                               {"KW", "Kuwait", "الكويت"},         {"QA", "Qatar", "قطر"},
                               {"BH", "Bahrain", "البحرين"}};

constexpr int kRadii[] = {17, 25, 40, 80};
const QStringList kPlacements = {QStringLiteral("facebook"), QStringLiteral("instagram"),
                                 QStringLiteral("instagram_story"), QStringLiteral("whatsapp_status")};

// A selectable card with a radio mark, its title, an optional badge and line, and a child under them.
QWidget* choiceCard(bool selected, std::function<void()> tap, const QString& title, const QString& badge,
                    const QString& line, QWidget* child) {
    auto* card = new Panel({.fill = selected ? look::adPresetOnFill : look::white,
                            .border = selected ? look::adPresetOnBorder : look::adBoxBorder,
                            .radius = look::adFieldRadius,
                            .padding = look::adPanelPadding,
                            .gap = -1}); // the style's spacing
    card->setObjectName(QStringLiteral("adChoice"));
    QVBoxLayout* column = card->body();
    auto* radio = new QPushButton((selected ? QStringLiteral("◉  ") : QStringLiteral("○  ")) + title +
                                  (badge.isEmpty() ? QString() : QStringLiteral(" · ") + badge));
    radio->setFont(look::adBoldFont());
    radio->setCursor(Qt::PointingHandCursor);
    radio->setCheckable(true);
    radio->setChecked(selected);
    // The label turns blue while the choice has the keyboard.
    ButtonLook radioLook{.textAlign = Qt::AlignLeft};
    radioLook.focusText = look::adStepCurrent;
    applyButtonLook(radio, radioLook);
    QObject::connect(radio, &QPushButton::clicked, radio, [tap = std::move(tap)] { tap(); });
    column->addWidget(radio);
    if (!line.isEmpty()) column->addWidget(adLabel(line, look::greyText));
    if (child) column->addWidget(child);
    return card;
}

} // namespace ad_who

void AdCreatorView::targetingChanged() {
    redraw();
    changed();
    estimateSoon();
}

void AdCreatorView::addLocation(const AdLocationEntity& place) {
    bool chosen = false;
    for (const AdLocationEntity& other : m_state.locations)
        chosen = chosen || samePlace(other, place);
    if (!chosen) m_state.locations.append(place);
    m_state.locationResults.clear();
    m_state.locationSearch.clear();
    m_searchTimer.stop();
    ++m_searchRun;
    targetingChanged();
}

void AdCreatorView::removeLocation(int index) {
    if (index < 0 || index >= m_state.locations.size()) return;
    m_state.locations.removeAt(index);
    targetingChanged();
}

void AdCreatorView::setRadius(int index, std::optional<qint64> radius) {
    if (index < 0 || index >= m_state.locations.size()) return;
    m_state.locations[index].radiusKm = radius;
    targetingChanged();
}

void AdCreatorView::choosePlacement(const QString& code, bool on) {
    togglePlacement(m_state, code, on);
    targetingChanged();
}

void AdCreatorView::setAutoPlacements(bool on) {
    if (on == m_state.autoPlacements) return;
    m_state.autoPlacements = on;
    targetingChanged();
}

void AdCreatorView::setGender(qint64 gender) {
    if (gender == m_state.gender) return;
    m_state.gender = gender;
    targetingChanged();
}

void AdCreatorView::setAges(int low, int high, bool released) {
    m_state.ageMin = low;
    m_state.ageMax = high;
    refreshLive();
    if (!released) return;
    changed();
    estimateSoon();
}

void AdCreatorView::searchPlaces(const QString& text) {
    m_state.locationSearch = text;
    m_searchTimer.stop();
    if (text.trimmed().size() >= 2) {
        Clock::start(m_searchTimer, look::adSearchDelayMs);
        return;
    }
    ++m_searchRun; // an answer still on its way no longer applies
    m_state.locationResults.clear();
    refreshLive();
}

void AdCreatorView::setSearchCountry(const std::optional<QString>& country) {
    m_state.searchCountry = country;
    redraw();
    if (m_state.locationSearch.trimmed().size() >= 2) searchPlaces(m_state.locationSearch);
}

QCoro::Task<> AdCreatorView::runSearch() {
    QPointer<AdCreatorView> self(this);
    const quint64 run = ++m_searchRun;
    const QString text = m_state.locationSearch.trimmed();
    std::optional<QString> country = m_state.searchCountry;
    const auto answer = co_await api::APICaller::instance().ads().searchAdLocations(text, country);
    // Only the newest search applies, and only while the box still holds its text: the text alone cannot
    // tell two searches of one text under different filters apart.
    if (!self || run != m_searchRun || m_state.locationSearch.trimmed() != text) co_return;
    m_state.locationResults = answer.failed() || !answer.entity()
                                  ? QList<AdLocationEntity>()
                                  : answer.entity()->mid(0, look::adMaxResults);
    refreshLive();
}

QCoro::Task<> AdCreatorView::quickAdd(QString englishName) {
    QPointer<AdCreatorView> self(this);
    const auto answer = co_await api::APICaller::instance().ads().searchAdLocations(englishName);
    if (!self || answer.failed() || !answer.entity() || answer.entity()->isEmpty()) co_return;
    const QList<AdLocationEntity>& places = *answer.entity();
    const AdLocationEntity* pick = &places.first();
    for (const AdLocationEntity& place : places)
        if (place.type == QStringLiteral("country")) {
            pick = &place;
            break;
        }
    addLocation(*pick);
}

QWidget* AdCreatorView::stepWho(int width) {
    const bool wide = width >= look::adWideStepWidth;
    auto* step = new QWidget;
    step->setObjectName(QStringLiteral("adWhoStep"));
    auto* column = new QVBoxLayout(step);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(look::adBoxGap);
    column->addWidget(
        adH1(l10n::InlineText{"Who & where", "لمن وأين"}.text(),
             l10n::InlineText{"Who sees your ad, and where it shows.", "من يرى إعلانك، وأين يظهر."}.text()));
    QWidget* places = placesBox();
    QWidget* people = peopleBox();
    if (wide) {
        auto* row = new QHBoxLayout;
        row->addWidget(places, 1, Qt::AlignTop);
        people->setFixedWidth(look::adPeopleWidth);
        row->addWidget(people, 0, Qt::AlignTop);
        column->addLayout(row);
    } else {
        column->addWidget(places);
        column->addWidget(people);
    }
    column->addWidget(placementsBox(wide));
    column->addWidget(live([this] { return estimateBar(); }));
    return step;
}

QWidget* AdCreatorView::placesBox() {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    if (!m_state.locations.isEmpty()) {
        auto* chips = new WrapLayout(nullptr, look::adBoxInnerGap / 2, look::adBoxInnerGap / 2);
        for (int i = 0; i < m_state.locations.size(); ++i) {
            const AdLocationEntity& place = m_state.locations[i];
            std::function<void(QWidget*)> press;
            if (place.type == QStringLiteral("city"))
                press = [this, i](QWidget* anchor) {
                    // The menu belongs to the creator: a chosen radius redraws the chips, the anchor with
                    // them.
                    auto* menu = new QMenu(this);
                    menu->setObjectName(QStringLiteral("adRadiusMenu"));
                    menu->setToolTipsVisible(true);
                    menu->setToolTip(l10n::InlineText{"Area around the city", "المنطقة حول المدينة"}.text());
                    menu->addAction(l10n::InlineText{"The city only", "المدينة فقط"}.text(), this,
                                    [this, i] { setRadius(i, std::nullopt); });
                    for (const int radius : ad_who::kRadii)
                        menu->addAction(QStringLiteral("+%1 km").arg(radius), this,
                                        [this, i, radius] { setRadius(i, radius); });
                    popUpMenu(menu, anchor->mapToGlobal(QPoint(0, anchor->height())));
                };
            auto* chip = new Chip(locationChipText(place), adChipStyle());
            chip->setObjectName(QStringLiteral("adPlace%1").arg(i + 1));
            chip->setRemovable(true, bool(press));
            chip->setToolTip(press ? l10n::InlineText{"Area around the city", "المنطقة حول المدينة"}.text()
                                   : l10n::InlineText{"Remove", "إزالة"}.text());
            connect(chip, &Chip::removeRequested, this, [this, i] { removeLocation(i); });
            if (press) connect(chip, &Chip::clicked, this, [chip, press] { press(chip); });
            chips->addWidget(chip);
        }
        column->addLayout(chips);
    }
    auto* quick = new WrapLayout(nullptr, look::adBoxInnerGap / 2, look::adBoxInnerGap / 2);
    quick->addWidget(adLabel(l10n::InlineText{"Quick add:", "إضافة سريعة:"}.text(), look::greyText));
    for (const ad_who::Country& country : ad_who::kQuickAdd) {
        const QString english = QString::fromUtf8(country.en);
        bool chosen = false;
        for (const AdLocationEntity& place : m_state.locations)
            chosen = chosen || (place.type == QStringLiteral("country") &&
                                place.name.value_or(QString()).toLower() == english.toLower());
        if (chosen) continue;
        QPushButton* chip = adButton(l10n::InlineText{country.en, country.ar}.text(),
                                     [this, english] { QCoro::connect(quickAdd(english), this, [] {}); });
        chip->setObjectName(QStringLiteral("adQuick") + english.left(4));
        quick->addWidget(chip);
    }
    column->addLayout(quick);
    auto* searchRow = new QHBoxLayout;
    auto* search = new QLineEdit(m_state.locationSearch);
    search->setObjectName(QStringLiteral("adPlaceSearch"));
    search->setPlaceholderText(l10n::InlineText{"Search a country, region or city — Arabic or English",
                                                "ابحث عن دولة أو منطقة أو مدينة — بالعربية أو الإنجليزية"}
                                   .text());
    search->setMinimumHeight(look::adFieldHeight);
    search->setFont(look::adFieldFont());
    connect(search, &QLineEdit::textEdited, this, [this](const QString& text) { searchPlaces(text); });
    searchRow->addWidget(search, 1);
    auto* filter = new WizardDropdown(QString(), false);
    filter->setOutlined();
    filter->setObjectName(QStringLiteral("adCountryFilter"));
    filter->setFixedWidth(look::adCountryFilterWidth);
    QList<DropdownItem> countries;
    int shownCountry = 0;
    for (const ad_who::Filter& entry : ad_who::kFilters) {
        if (m_state.searchCountry == QString::fromLatin1(entry.code)) shownCountry = int(countries.size());
        countries.append({.text = l10n::InlineText{entry.en, entry.ar}.text()});
    }
    filter->setItems(std::move(countries));
    filter->setSelectedIndex(shownCountry);
    connect(filter, &WizardDropdown::picked, this, [this](int index) {
        const QString code = QString::fromLatin1(std::data(ad_who::kFilters)[index].code);
        setSearchCountry(code.isEmpty() ? std::nullopt : std::optional<QString>(code));
    });
    searchRow->addWidget(filter);
    column->addLayout(searchRow);
    column->addWidget(live([this]() -> QWidget* {
        if (m_state.locationResults.isEmpty()) return nullptr;
        auto* rows = new QWidget;
        rows->setObjectName(QStringLiteral("adPlaceResults"));
        auto* list = new QVBoxLayout(rows);
        list->setContentsMargins(0, 0, 0, 0);
        list->setSpacing(2);
        for (const AdLocationEntity& place : m_state.locationResults) {
            QPushButton* row = adButton(
                locationLabel(place), [this, place] { addLocation(place); }, AdButtonKind::text,
                solidIcon(0xF3C5));
            ButtonLook rowLook = adButtonLook(AdButtonKind::text);
            rowLook.textAlign = Qt::AlignLeft;
            applyButtonLook(row, rowLook);
            list->addWidget(row);
        }
        return rows;
    }));
    return adBox(content, l10n::InlineText{"Places", "الأماكن"}.text());
}

QWidget* AdCreatorView::peopleBox() {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(live([this] {
        const qint64 low = std::lround(m_state.ageMin);
        const qint64 high = std::lround(m_state.ageMax);
        QLabel* ages =
            adLabel(l10n::InlineText{"Age", "العمر"}.text() + QStringLiteral("  ") +
                        l10n::range(QString::number(low),
                                    QString::number(high) + (high >= 65 ? QStringLiteral("+") : QString())),
                    std::nullopt, true);
        ages->setObjectName(QStringLiteral("adAges"));
        return ages;
    }));
    auto* slider =
        new AdRangeSlider(18, 65, int(std::lround(m_state.ageMin)), int(std::lround(m_state.ageMax)));
    slider->setObjectName(QStringLiteral("adAgeSlider"));
    slider->setAccessibleName(l10n::InlineText{"Age", "العمر"}.text());
    connect(slider, &AdRangeSlider::moved, this, [this](int low, int high) { setAges(low, high, false); });
    connect(slider, &AdRangeSlider::released, this, [this](int low, int high) { setAges(low, high, true); });
    column->addWidget(slider);
    column->addWidget(adLabel(l10n::InlineText{"Gender", "الجنس"}.text(), std::nullopt, true));
    auto* gender = new AdSegments({{QStringLiteral("0"), l10n::InlineText{"Everyone", "الكل"}.text()},
                                   {QStringLiteral("1"), l10n::InlineText{"Men", "رجال"}.text()},
                                   {QStringLiteral("2"), l10n::InlineText{"Women", "نساء"}.text()}},
                                  QString::number(m_state.gender),
                                  [this](const QString& value) { setGender(value.toLongLong()); });
    gender->setObjectName(QStringLiteral("adGender"));
    column->addWidget(gender);
    return adBox(content, l10n::InlineText{"People", "الأشخاص"}.text());
}

QWidget* AdCreatorView::placementsBox(bool wide) {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    QWidget* automatic = ad_who::choiceCard(
        m_state.autoPlacements, [this] { setAutoPlacements(true); },
        l10n::InlineText{"Automatic", "تلقائي"}.text(), l10n::InlineText{"recommended", "موصى به"}.text(),
        l10n::InlineText{"Meta shows it where it gets the most chats for the money.",
                         "تعرضه ميتا حيث يجلب أكثر المحادثات مقابل المال."}
            .text(),
        nullptr);
    automatic->setObjectName(QStringLiteral("adAutoPlacements"));
    QWidget* ticks = nullptr;
    if (!m_state.autoPlacements) {
        ticks = new QWidget;
        auto* wrap = new WrapLayout(ticks, look::adBoxInnerGap, look::adBoxInnerGap / 2);
        wrap->setContentsMargins(0, 0, 0, 0);
        for (const QString& code : ad_who::kPlacements) {
            auto* box = new QCheckBox(placementName(code));
            box->setObjectName(QStringLiteral("adPlacement_") + code);
            box->setFixedWidth(look::adPlacementWidth);
            box->setChecked(m_state.placements.contains(code));
            if (code == QLatin1String("whatsapp_status")) box->setFont(look::adBoldFont());
            connect(box, &QCheckBox::clicked, this, [this, code](bool on) { choosePlacement(code, on); });
            wrap->addWidget(box);
        }
    }
    QWidget* manual = ad_who::choiceCard(
        !m_state.autoPlacements, [this] { setAutoPlacements(false); },
        l10n::InlineText{"I'll choose", "سأختار بنفسي"}.text(), QString(), QString(), ticks);
    manual->setObjectName(QStringLiteral("adManualPlacements"));
    auto* cards = new QBoxLayout(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    cards->addWidget(automatic, wide ? look::adAutoShare : 0);
    cards->addWidget(manual, wide ? look::adManualShare : 0);
    column->addLayout(cards);
    QLabel* note = adLabel(
        l10n::InlineText{
            "WhatsApp Status shows together with Instagram Stories (Meta's rule) and uses your tall "
            "picture. Not available in the EU or UK. Facebook includes its feed, right column and search.",
            "تظهر حالة واتساب مع قصص إنستغرام (قاعدة ميتا) وتستخدم صورتك الطولية. غير متاحة في الاتحاد "
            "الأوروبي وبريطانيا. فيسبوك يشمل المنشورات والعمود الجانبي والبحث."}
            .text(),
        look::greyText);
    note->setFont(look::adBoxHintFont());
    column->addWidget(note);
    return adBox(content, l10n::InlineText{"Where it shows", "أين يظهر"}.text());
}

QWidget* AdCreatorView::estimateBar() {
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("adEstimateBar"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(adLabel(
        l10n::InlineText{"Meta's estimate of people who can see it", "تقدير ميتا لعدد من يمكنهم رؤيته"}
            .text(),
        look::greyText));
    QLabel* figure = nullptr;
    QLabel* badge = nullptr;
    if (m_state.locations.isEmpty()) {
        figure = adLabel(l10n::InlineText{"Choose places to see how many people Meta can reach.",
                                          "اختر الأماكن لترى كم شخصاً تصل إليهم ميتا."}
                             .text());
    } else if (m_state.estimating && !m_state.estimate) {
        figure = adLabel(l10n::InlineText{"Asking Meta…", "جارٍ سؤال ميتا…"}.text());
    } else if (!m_state.estimate || !m_state.estimate->lower) {
        figure = adLabel(l10n::InlineText{"Meta didn't give an estimate for this choice.",
                                          "لم تعطِ ميتا تقديراً لهذا الاختيار."}
                             .text());
    } else {
        figure = adLabel(
            l10n::range(compactCount(m_state.estimate->lower), compactCount(m_state.estimate->upper)) + u' ' +
            l10n::InlineText{"people", "شخص"}.text());
        figure->setFont(look::adEstimateFont());
        const bool good = goodAudienceSize(*m_state.estimate);
        badge = adLabel(
            good ? l10n::InlineText{"Good size", "حجم جيد"}.text()
                 : l10n::InlineText{"Narrow — chats may cost more", "ضيق — قد تكلف المحادثات أكثر"}.text(),
            good ? look::adGoodSize : look::adNarrowSize, true);
        badge->setObjectName(QStringLiteral("adEstimateBadge"));
        badge->setWordWrap(false);
    }
    figure->setObjectName(QStringLiteral("adEstimateFigure"));
    auto* row = new QHBoxLayout;
    row->addWidget(figure, 1);
    if (badge) row->addWidget(badge);
    column->addLayout(row);
    return adBox(content);
}

} // namespace velmora::ads
