#include "ui/store_language_fields.h"

#include "l10n/language_change.h"
#include "l10n/s.h"
#include "ui/fit_text_label.h"
#include "ui/fonts.h"
#include "ui/icon_font.h"
#include "ui/tooltips.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velmora {

namespace look {
#include "ui/look_declare.h"
#include "ui/store_language_fields_look.def"
} // namespace look

namespace language_fields {

constexpr IconGlyph kLockIcon = solidIcon(0xF023); // lock

const QString kArabic = QStringLiteral("ar");
const QString kEnglish = QStringLiteral("en");

} // namespace language_fields

QString notificationsLanguageOf(const std::optional<QString>& value) {
    return value && *value == language_fields::kEnglish ? language_fields::kEnglish
                                                        : language_fields::kArabic;
}

StoreLanguagesField::StoreLanguagesField(std::function<void(bool)> onSecondChanged, QMargins padding,
                                         std::optional<QString> primary, bool hasSecond, QWidget* parent)
    : QWidget(parent)
    , m_onSecondChanged(std::move(onSecondChanged))
    , m_primary(std::move(primary))
    , m_hasSecond(hasSecond)
    , m_main(new FitTextLabel)
    , m_second(new QCheckBox) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(padding);
    column->setSpacing(look::languageFieldRowGap);
    auto* mainRow = new QHBoxLayout;
    mainRow->setContentsMargins(look::languageFieldLockIndent, 0, 0, 0);
    mainRow->setSpacing(look::languageFieldLockGap);
    mainRow->addWidget(
        new IconView(language_fields::kLockIcon, look::languageFieldLockSize, look::languageFieldLock));
    m_main->setObjectName(QStringLiteral("mainLanguage"));
    m_main->setFont(uiFont(look::languageFieldTextSize));
    mainRow->addWidget(m_main, 1);
    column->addLayout(mainRow);

    m_second->setObjectName(QStringLiteral("secondLanguage"));
    m_second->setFont(uiFont(look::languageFieldTextSize));
    m_second->setChecked(m_hasSecond);
    // The box shows the caller's value: a click only asks for the change.
    connect(m_second, &QCheckBox::clicked, this, [this](bool checked) {
        m_second->setChecked(m_hasSecond);
        if (m_onSecondChanged) m_onSecondChanged(checked);
    });
    column->addWidget(m_second, 0, Qt::AlignLeading);
    l10n::onLanguageChanged(this, [this] { retranslate(); });
    retranslate();
}

void StoreLanguagesField::setHasSecond(bool hasSecond) {
    m_hasSecond = hasSecond;
    m_second->setChecked(hasSecond);
}

void StoreLanguagesField::retranslate() {
    const S s = S::current();
    const bool english = m_primary == language_fields::kEnglish;
    m_main->setText(s.STORE_LANGUAGES_mainLanguage() + QStringLiteral(": ") +
                    (english ? s.NOTIFICATIONS_LANGUAGE_english() : s.NOTIFICATIONS_LANGUAGE_arabic()));
    m_second->setText(english ? s.STORE_LANGUAGES_alsoInArabic() : s.STORE_LANGUAGES_alsoInEnglish());
}

NotificationsLanguageField::NotificationsLanguageField(std::function<void(const QString&)> onChanged,
                                                       const std::optional<QString>& value, QMargins padding,
                                                       QWidget* parent)
    : QWidget(parent)
    , m_onChanged(std::move(onChanged))
    , m_value(notificationsLanguageOf(value))
    , m_title(new FitTextLabel)
    , m_tooltipText(new QLabel)
    , m_arabic(new QRadioButton)
    , m_english(new QRadioButton) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(padding);
    column->setSpacing(look::languageFieldTitleBottom);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(look::languageFieldTitleGap);
    m_title->setFont(uiFont(look::languageFieldTitleSize));
    m_title->setMinimumFontSize(look::languageFieldMinTextSize);
    titleRow->addWidget(m_title);
    m_tooltipText->setWordWrap(true);
    m_tooltip = new WidgetTooltip(m_tooltipText, QString(), {.width = look::languageFieldTooltipWidth});
    titleRow->addWidget(m_tooltip);
    titleRow->addStretch(1);
    column->addLayout(titleRow);

    auto* options = new QHBoxLayout;
    options->setSpacing(look::languageFieldOptionGap);
    for (QRadioButton* option : {m_arabic, m_english}) {
        const QString code = option == m_arabic ? language_fields::kArabic : language_fields::kEnglish;
        option->setObjectName(QStringLiteral("notificationsLanguage_") + code);
        option->setFont(uiFont(look::languageFieldTextSize));
        connect(option, &QRadioButton::clicked, this, [this, code] {
            if (m_onChanged) m_onChanged(code);
        });
        options->addWidget(option);
    }
    options->addStretch(1);
    column->addLayout(options);
    setValue(m_value);
    l10n::onLanguageChanged(this, [this] { retranslate(); });
    retranslate();
}

void NotificationsLanguageField::setValue(const std::optional<QString>& value) {
    m_value = notificationsLanguageOf(value);
    m_arabic->setChecked(m_value == language_fields::kArabic);
    m_english->setChecked(m_value == language_fields::kEnglish);
}

QRadioButton* NotificationsLanguageField::option(const QString& code) const {
    return code == language_fields::kEnglish ? m_english : m_arabic;
}

void NotificationsLanguageField::retranslate() {
    const S s = S::current();
    m_title->setText(s.NOTIFICATIONS_LANGUAGE_title());
    m_tooltip->setTitle(s.NOTIFICATIONS_LANGUAGE_title());
    m_tooltipText->setText(s.NOTIFICATIONS_LANGUAGE_tooltip());
    m_arabic->setText(s.NOTIFICATIONS_LANGUAGE_arabic());
    m_english->setText(s.NOTIFICATIONS_LANGUAGE_english());
}

} // namespace velmora

#include "moc_store_language_fields.cpp"
