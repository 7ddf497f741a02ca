#include "features/templates/authentication_template_form.h"

#include "features/templates/template_widgets.h"
#include "features/templates/templates_look.h"
#include "l10n/s.h"
#include "ui/card.h"
#include "ui/custom_switch.h"
#include "ui/custom_text_field.h"
#include "ui/icon_font.h"
#include "ui/number_formatters.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velmora::templates {

namespace auth_form {

constexpr IconGlyph lockIcon = solidIcon(0xF023);
constexpr IconGlyph androidIcon = brandsIcon(0xF17B);

struct OtpOption {
    const char* value;
    QString label;
    QString description;
};

QList<OtpOption> otpOptions() {
    const S& s = S::current();
    return {{"COPY_CODE", s.WAUTH_otpCopyCodeLabel(), s.WAUTH_otpCopyCodeDesc()},
            {"ONE_TAP", s.WAUTH_otpOneTapLabel(), s.WAUTH_otpOneTapDesc()},
            {"ZERO_TAP", s.WAUTH_otpZeroTapLabel(), s.WAUTH_otpZeroTapDesc()}};
}

CustomTextField* field(const QString& label, const QString& hint, const QString& value,
                       std::function<void(const QString&)> changed) {
    CustomTextField::Options options;
    options.label = label;
    options.hint = hint;
    options.icon = std::nullopt;
    options.text = value;
    options.onChanged = std::move(changed);
    return new CustomTextField(options);
}

// One button type: a framed card with its radio, label and description; a press anywhere picks it.
class OtpCard : public Panel {
public:
    OtpCard(const OtpOption& option, std::function<void()> pick)
        : Panel({.radius = qreal(look::noticeRadius)})
        , m_pick(std::move(pick)) {
        setObjectName(QStringLiteral("otpCard_%1").arg(QString::fromLatin1(option.value)));
        setCursor(Qt::PointingHandCursor);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(look::otpCardPadding, look::otpCardPadding, look::otpCardPadding,
                                look::otpCardPadding);
        m_radio = new QRadioButton(this);
        m_radio->setAutoExclusive(false);
        connect(m_radio, &QRadioButton::clicked, this, [this] { m_pick(); });
        row->addWidget(m_radio, 0, Qt::AlignTop);
        auto* column = new QVBoxLayout;
        m_label = plainLabel(option.label, look::otpLabelFont(), look::previewBodyColor);
        column->addWidget(m_label);
        column->addWidget(plainLabel(option.description, look::noticeFont(), look::greyText));
        row->addLayout(column, 1);
    }
    void setChosen(bool chosen) {
        m_radio->setChecked(chosen);
        QFont font = m_label->font();
        font.setBold(chosen);
        m_label->setFont(font);
        QColor fill = look::accentBlue;
        fill.setAlphaF(look::otpChosenFill);
        const int line = chosen ? look::otpChosenLine : 1;
        setStyle(chosen ? PanelStyle{.fill = fill,
                                     .border = look::accentBlue,
                                     .borderWidth = line,
                                     .radius = qreal(look::noticeRadius)}
                        : PanelStyle{.fill = Qt::transparent,
                                     .border = look::templateInputBorder,
                                     .radius = qreal(look::noticeRadius)});
        setContentsMargins(line, line, line, line); // the content stands inside the outline
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) m_pick();
    }

private:
    std::function<void()> m_pick;
    QRadioButton* m_radio;
    QLabel* m_label;
};

} // namespace auth_form

using namespace auth_form;

std::optional<int> acceptedExpiryMinutes(const QString& typed) {
    bool ok = false;
    const int minutes = typed.toInt(&ok);
    if (!ok || minutes < 1 || minutes > 90) return std::nullopt;
    return minutes;
}

AuthenticationTemplateForm::AuthenticationTemplateForm(const TemplateEntries& entries, Callbacks callbacks,
                                                       QWidget* parent)
    : QWidget(parent)
    , m_callbacks(std::move(callbacks))
    , m_otpType(entries.otpType)
    , m_expiryOn(entries.addExpiration)
    , m_languageCode(entries.languageCode()) {
    setObjectName(QStringLiteral("authenticationForm"));
    const S& s = S::current();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(look::editorGap);

    column->addWidget(noticeBox({.color = look::accentBlue, .icon = icons::circleInfo},
                                s.WAUTH_requirementsTitle(), s.WAUTH_requirementsNotes(),
                                QStringLiteral("authRequirements")));

    auto* bodyTitle = new QHBoxLayout;
    bodyTitle->addWidget(new IconView(lockIcon, look::editorTitleIcon, look::greyText, this));
    bodyTitle->addWidget(
        plainLabel(s.WAUTH_messageBodyTitle(), look::editorTitleFont(), look::previewBodyColor), 1);
    column->addLayout(bodyTitle);
    auto* bodyBox =
        new Panel({.fill = look::authBodyGround, .border = QColor(), .radius = qreal(look::noticeRadius)});
    bodyBox->setObjectName(QStringLiteral("authBodyBox"));
    auto* body = new QVBoxLayout(bodyBox);
    body->setContentsMargins(look::noticePadding, look::noticePadding, look::noticePadding,
                             look::noticePadding);
    body->addWidget(plainLabel(s.WAUTH_metaFormatLabel(), look::noticeFont(), look::greyText));
    auto* line = new QHBoxLayout;
    line->setSpacing(0);
    m_codeLine = plainLabel(QString(), look::authBodyFont(), look::variableColor);
    QFont bold = m_codeLine->font();
    bold.setBold(true);
    m_codeLine->setFont(bold);
    m_codeLine->setWordWrap(false);
    m_suffixLine = plainLabel(QString(), look::authBodyFont(), look::previewBodyColor);
    line->addWidget(m_codeLine);
    line->addWidget(m_suffixLine, 1);
    body->addLayout(line);
    body->addWidget(sectionRule());
    body->addWidget(plainLabel(s.WAUTH_provideExampleLabel(), look::noticeFont(), look::greyText));
    m_code = field(s.WAUTH_exampleCodeLabel(), s.WAUTH_exampleCodeHint(), entries.exampleCode,
                   [this](const QString& code) {
                       refresh();
                       if (m_callbacks.onExampleCode) m_callbacks.onExampleCode(code);
                   });
    m_code->setObjectName(QStringLiteral("exampleCode"));
    body->addWidget(m_code);
    column->addWidget(bodyBox);

    column->addWidget(sectionRule());
    m_security = new CustomSwitch(
        [this](bool on) {
            m_security->setValue(on);
            if (m_callbacks.onSecurityChanged) m_callbacks.onSecurityChanged(on);
        },
        entries.addSecurity, {.title = s.WAUTH_securityToggleTitle()});
    m_security->setObjectName(QStringLiteral("securitySwitch"));
    column->addWidget(m_security);
    column->addWidget(plainLabel(s.WAUTH_securityToggleSubtitle(), look::noticeFont(), look::greyText));

    column->addWidget(sectionRule());
    m_expiry = new CustomSwitch(
        [this](bool on) {
            m_expiry->setValue(on);
            m_expiryOn = on;
            refresh();
            if (m_callbacks.onExpirationChanged) m_callbacks.onExpirationChanged(on);
        },
        entries.addExpiration, {.title = s.WAUTH_expirationToggleTitle()});
    m_expiry->setObjectName(QStringLiteral("expirySwitch"));
    column->addWidget(m_expiry);
    column->addWidget(plainLabel(s.WAUTH_expirationToggleSubtitle(), look::noticeFont(), look::greyText));
    m_minutesRow = new QWidget;
    auto* minutesRow = new QHBoxLayout(m_minutesRow);
    minutesRow->setContentsMargins(0, 0, 0, 0);
    minutesRow->addWidget(plainLabel(s.WAUTH_codeExpiresIn(), look::noticeFont(), look::previewBodyColor));
    CustomTextField::Options minutes;
    minutes.icon = std::nullopt;
    minutes.text = QString::number(entries.expirationMinutes);
    minutes.inputFormatter = Constants::intFormatter();
    minutes.forceLtr = true;
    minutes.onChanged = [this](const QString& typed) {
        const std::optional<int> accepted = acceptedExpiryMinutes(typed);
        if (accepted && m_callbacks.onMinutesChanged) m_callbacks.onMinutesChanged(*accepted);
    };
    auto* suffix = plainLabel(s.WAUTH_minutesSuffix(), look::noticeFont(), look::greyText);
    suffix->setWordWrap(false);
    minutes.suffix = suffix;
    m_minutes = new CustomTextField(minutes);
    m_minutes->setObjectName(QStringLiteral("expiryMinutes"));
    m_minutes->setFixedWidth(look::authMinutesWidth);
    minutesRow->addWidget(m_minutes);
    minutesRow->addWidget(plainLabel(s.WAUTH_minutesRange(), look::noticeFont(), look::greyText));
    minutesRow->addStretch(1);
    column->addWidget(m_minutesRow);

    column->addWidget(sectionRule());
    column->addWidget(plainLabel(s.WAUTH_buttonTypeTitle(), look::editorTitleFont(), look::previewBodyColor));
    for (const OtpOption& option : otpOptions()) {
        const QString value = QString::fromLatin1(option.value);
        auto* card = new OtpCard(option, [this, value] { chooseOtpType(value); });
        m_otpCards.append(card);
        column->addWidget(card);
    }

    m_apps = new QWidget;
    m_apps->setObjectName(QStringLiteral("appSection"));
    auto* apps = new QVBoxLayout(m_apps);
    apps->setContentsMargins(0, 0, 0, 0);
    apps->addWidget(sectionRule());
    auto* appsTitle = new QHBoxLayout;
    appsTitle->addWidget(new IconView(androidIcon, look::editorTitleIcon, look::actionGreen, m_apps));
    m_appsTitle = plainLabel(QString(), look::editorTitleFont(), look::previewBodyColor);
    appsTitle->addWidget(m_appsTitle, 1);
    apps->addLayout(appsTitle);
    apps->addWidget(plainLabel(s.WAUTH_configRequired(), look::noticeFont(), look::greyText));
    m_package = field(s.WAUTH_packageNameTitle(), s.WAUTH_packageNameHint(), entries.packageName,
                      [this](const QString& v) {
                          if (m_callbacks.onPackageName) m_callbacks.onPackageName(v);
                      });
    m_package->setObjectName(QStringLiteral("packageName"));
    apps->addWidget(m_package);
    m_signature = field(s.WAUTH_signatureHashTitle(), s.WAUTH_signatureHashHint(), entries.signatureHash,
                        [this](const QString& v) {
                            if (m_callbacks.onSignatureHash) m_callbacks.onSignatureHash(v);
                        });
    m_signature->setObjectName(QStringLiteral("signatureHash"));
    apps->addWidget(m_signature);
    apps->addWidget(noticeBox({.color = look::actionOrange, .icon = icons::circleWarning}, QString(),
                              s.WAUTH_configNote(), QStringLiteral("appNote")));
    column->addWidget(m_apps);
    refresh();
}

QString AuthenticationTemplateForm::bodyLine() const {
    return m_codeLine->text() + m_suffixLine->text();
}

void AuthenticationTemplateForm::chooseOtpType(const QString& otpType) {
    if (otpType == m_otpType) {
        refresh(); // a press on the chosen card keeps it chosen
        return;
    }
    m_otpType = otpType;
    refresh();
    if (m_callbacks.onOtpTypeChanged) m_callbacks.onOtpTypeChanged(otpType);
}

void AuthenticationTemplateForm::refresh() {
    const QString code = m_code->text();
    m_codeLine->setText(code.isEmpty() ? QStringLiteral("[CODE]") : code);
    m_suffixLine->setText(WhatsappAuthCopy(m_languageCode).body(QString(), false));
    m_minutesRow->setVisible(m_expiryOn);
    const QList<OtpOption> options = otpOptions();
    for (qsizetype i = 0; i < m_otpCards.size(); ++i)
        static_cast<OtpCard*>(m_otpCards[i])->setChosen(m_otpType == QLatin1String(options[i].value));
    const bool oneTap = m_otpType == QLatin1String("ONE_TAP");
    m_apps->setVisible(oneTap || m_otpType == QLatin1String("ZERO_TAP"));
    m_appsTitle->setText(S::current().WAUTH_configTitle(
        {.buttonType = oneTap ? QStringLiteral("One-Tap") : QStringLiteral("Zero-Tap")}));
}

} // namespace velmora::templates

#include "moc_authentication_template_form.cpp"
