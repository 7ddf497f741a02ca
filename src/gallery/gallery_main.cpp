// A window that shows the shared components, for looking at them in either language:
//   velmora-gallery [--lang ar|en] [--width N] [--toast error|success|info|notification|copy]
//                   [--loading] [--dialog yesno|confirm] [--readonly] [--tooltip header|howto]
//                   [--colour AARRGGBB] [--grab FILE]
// --grab writes a picture of the window (and of an open tooltip panel beside it) and quits.
#include "l10n/s.h"
#include "ui/active_icon.h"
#include "ui/alert_dialogs.h"
#include "ui/blend_mask.h"
#include "ui/buttons.h"
#include "ui/central_selector.h"
#include "ui/circular_button.h"
#include "ui/color_picker.h"
#include "ui/currency_symbol.h"
#include "ui/custom_loading.h"
#include "ui/custom_switch.h"
#include "ui/custom_text.h"
#include "ui/custom_text_field.h"
#include "ui/fit_text_label.h"
#include "ui/fonts.h"
#include "ui/gold_glow.h"
#include "ui/gradient_icon.h"
#include "ui/icon_font.h"
#include "ui/loading_overlay.h"
#include "ui/look.h"
#include "ui/overlay_host.h"
#include "ui/page_access.h"
#include "ui/section_header.h"
#include "ui/settings_button.h"
#include "ui/title_widget.h"
#include "ui/toasts.h"
#include "ui/tooltips.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

using namespace velmora;

namespace {

QWidget* toastButtons(QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    const S s = S::current();
    auto add = [&](const QString& text, std::function<void()> fn) {
        auto* button = new QPushButton(text, row);
        QObject::connect(button, &QPushButton::clicked, row, fn);
        layout->addWidget(button);
    };
    add(QStringLiteral("Error"),
        [s] { toastErrorShow(s.PHONESETTINGS_sorryAnErrorOccurredPleaseTryAgainLater()); });
    add(QStringLiteral("Success"), [s] { toastSuccessShow(s.WHATSAPP_NUMBERS_deregisterSuccess()); });
    add(QStringLiteral("Info"), [s] { toastInfoShow(s.howToUse()); });
    add(QStringLiteral("Notification"),
        [s] { toastNotificationShow(s.THEMING_theming() + QLatin1Char('\n') + s.howToUse()); });
    add(QStringLiteral("Copy"), [] { toastCopyShow(QStringLiteral("#10245")); });
    add(QStringLiteral("Loading"), [] {
        showMyLoading();
        QTimer::singleShot(1500, [] { LoadingOverlay::instance().dismiss(); });
    });
    layout->addStretch();
    return row;
}

QWidget* gallery(QWidget* window) {
    const S s = S::current();
    auto* body = new QWidget;
    auto* grid = new QGridLayout(body);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new CustomTextField({.label = s.ACCOUNT_SETTINGS_businessName(),
                                         .text = QStringLiteral("Velmora Store")}),
                    0, 0);
    grid->addWidget(new CustomTextField(
                        {.label = s.ACCOUNT_SETTINGS_businessName(), .text = QStringLiteral("متجر فيلمورا")}),
                    0, 1);
    grid->addWidget(new CustomTextField({.label = s.ACCOUNT_SETTINGS_phoneNumber(),
                                         .icon = solidIcon(0xF095),
                                         .forceLtr = true,
                                         .text = QStringLiteral("+968 9123 4567")}),
                    1, 0);
    grid->addWidget(
        new CustomTextField(
            {.label = s.ACCOUNT_SETTINGS_currency(), .readOnly = true, .text = QStringLiteral("OMR")}),
        1, 1);
    grid->addWidget(
        new CustomTextField({.label = s.ACTIVE_ORDERS_searchByOrderNumberNamePhoneNumberEmailOrCompany(),
                             .icon = solidIcon(0xF002)}),
        2, 0, 1, 2);

    auto* actions = new QWidget(body);
    auto* row = new QHBoxLayout(actions);
    row->addWidget(new ActionButton(QColor(0xFF2196F3), solidIcon(0xF303), [] {},
                                    {.title = QStringLiteral("Edit"), .requiresEdit = true}));
    row->addWidget(
        new ActionButton(QColor(0xFFFF5252), solidIcon(0xF1F8), [] {}, {.title = QStringLiteral("Delete")}));
    row->addWidget(new ActionButton(QColor(0xFF388E3C), solidIcon(0xF011), [] {}, {.isEnabled = false}));
    row->addWidget(new CustomLoading(true, 0, new QWidget));
    row->addStretch();
    grid->addWidget(actions, 3, 0, 1, 2);
    grid->addWidget(toastButtons(body), 4, 0, 1, 2);
    auto* details = new QWidget(body);
    auto* detailRow = new QHBoxLayout(details);
    detailRow->addWidget(
        new CustomSwitch([](bool) {}, true,
                         {.title = s.ACCOUNT_SETTINGS_dashColor(),
                          .tooltipTitle = s.ACCOUNT_SETTINGS_dashColor(),
                          .tooltipDescription = new QLabel(s.ACCOUNT_SETTINGS_dashColorTooltip())}));
    detailRow->addWidget(
        new CustomSwitch([](bool) {}, false, {.title = s.ACCOUNT_SETTINGS_logo(), .enable = false}));
    detailRow->addWidget(new ActiveIcon(true, 33));
    detailRow->addWidget(new ActiveIcon(false, 33));
    detailRow->addWidget(new CurrencySymbol(QStringLiteral("OMR"), 20));
    detailRow->addWidget(new CurrencySymbol(QStringLiteral("SAR"), 20));
    detailRow->addWidget(new CurrencySymbol(QStringLiteral("usd"), 20));
    detailRow->addWidget(new HowToUseTooltip(s.SITELOOK_howToUse(), false, {},
                                             QUrl(QStringLiteral("https://video.example/watch"))));
    detailRow->addStretch();
    grid->addWidget(details, 6, 0, 1, 2);
    grid->addWidget(new Header(s.ACCOUNT_SETTINGS_generalInfo(), solidIcon(0xF007),
                               {.tooltipTitle = s.ACCOUNT_SETTINGS_generalInfo(),
                                .tooltipDescription = new QLabel(s.ACCOUNT_SETTINGS_generalInfoTooltip())}),
                    7, 0, 1, 2);
    auto* dialogs = new QWidget(body);
    auto* dialogRow = new QHBoxLayout(dialogs);
    auto* yesNo = new QPushButton(QStringLiteral("Yes / No"), dialogs);
    QObject::connect(yesNo, &QPushButton::clicked, window, [window, s] {
        customAlertDialogYesNo(
            window, icons::circleQuestion, s.ADDDETAILSTRANSFERVIEW_areYouSureYouWantToDoThisAction(),
            [] { toastSuccessShow(QStringLiteral("Yes")); }, s.THEMING_theming());
    });
    auto* confirm = new QPushButton(QStringLiteral("Confirm word"), dialogs);
    QObject::connect(confirm, &QPushButton::clicked, window, [window, s] {
        customAlertDialogConfirmText(
            s.WHATSAPP_NUMBERS_deregisterConfirmWord(), window, s.WHATSAPP_NUMBERS_deregisterConfirmHint(),
            s.WHATSAPP_NUMBERS_deregisterConfirm(), [] {}, s.WHATSAPP_NUMBERS_deregister());
    });
    dialogRow->addWidget(yesNo);
    dialogRow->addWidget(confirm);
    dialogRow->addStretch();
    grid->addWidget(dialogs, 5, 0, 1, 2);

    // The icon glyphs of the tab catalogue and the tiles of the settings page.
    auto* tiles = new QWidget(body);
    auto* tileRow = new QHBoxLayout(tiles);
    for (const IconGlyph glyph :
         {solidIcon(0xE3AF), solidIcon(0xF494), solidIcon(0xF55D), solidIcon(0xF3FD), solidIcon(0xF4C0),
          regularIcon(0xF059), brandsIcon(0xF232), brandsIcon(0xF167)})
        tileRow->addWidget(new IconView(glyph, 26, &DashboardPalette::color1, tiles));
    tileRow->addWidget(new GradientIcon(solidIcon(0xF0E0), 28, [] {
        QLinearGradient gradient(0, 0, 1, 1);
        gradient.setColorAt(0, look::accentBlue);
        gradient.setColorAt(1, look::accentIndigo);
        return gradient;
    }()));
    tileRow->addWidget(
        new CircularButton(look::accentBlue, look::accentIndigo, solidIcon(0xF00E), 20, [] {}));
    tileRow->addWidget(new SettingsButton(s.ACCOUNT_SETTINGS_branding(), solidIcon(0xF53F),
                                          &DashboardPalette::color1,
                                          [] { AppTheme::updateTheme(0xFF1565C0); }));
    tileRow->addStretch();
    grid->addWidget(tiles, 8, 0, 1, 2);
    auto* texts = new QWidget(body);
    auto* textRow = new QHBoxLayout(texts);
    textRow->addWidget(new CustomText(
        s.ACCOUNT_SETTINGS_dashColorTooltip() + QStringLiteral(" (Velmora Store 2026)"), std::nullopt, 2));
    auto* gold = new FitTextLabel(s.ACCOUNT_SETTINGS_generalInfo());
    gold->setFont(look::headerTitleFont());
    textRow->addWidget(new GoldGlow({gold}));
    grid->addWidget(texts, 9, 0, 1, 2);
    grid->setRowStretch(10, 1);
    return body;
}

// The choosers: colour swatches, a text through the luminosity blend and the card strip.
QWidget* pickers(QWidget* window) {
    const S s = S::current();
    auto* body = new QWidget(window);
    auto* column = new QVBoxLayout(body);
    auto* swatches = new QHBoxLayout;
    swatches->addWidget(new CustomColorPicker(
        QStringLiteral("#ff000080"), Qt::red, [](const QColor&) {}, s.ACCOUNT_SETTINGS_dashColor()));
    swatches->addWidget(new CustomColorPicker(
        std::nullopt, AppTheme::palette().color1, [](const QColor& c) { AppTheme::updateTheme(c.rgba()); },
        s.ACCOUNT_SETTINGS_branding(), {.circleEdgeBorderColor = look::greyText}));
    swatches->addWidget(new CustomColorPicker(std::nullopt, QColor(0xFF1565C0), [](const QColor&) {}, {}));
    auto* blendBackdrop = new QWidget;
    blendBackdrop->setFixedSize(220, 60);
    blendBackdrop->setStyleSheet(QStringLiteral(
        "background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #1565C0, stop:1 #FF7300);"));
    auto* blendText = new FitTextLabel(s.THEMING_theming());
    blendText->setFont(look::headerTitleFont());
    blendText->setColor(look::white);
    blendText->setAlignment(Qt::AlignCenter);
    auto* mask = new BlendMask(blendText, blendBackdrop);
    mask->setGeometry(blendBackdrop->rect());
    swatches->addWidget(blendBackdrop);
    swatches->addStretch();
    column->addLayout(swatches);
    QList<QWidget*> cards;
    for (const QString& title :
         {s.ACCOUNT_SETTINGS_generalInfo(), s.THEMING_theming(), s.ACCOUNT_SETTINGS_branding()}) {
        auto* card = new QLabel(title);
        card->setAlignment(Qt::AlignCenter);
        card->setFont(look::headerTitleFont());
        card->setFixedSize(420, 300);
        card->setStyleSheet(
            QStringLiteral("background: white; border-radius: 12px; border: 1px solid #DDDDDD;"));
        cards.append(card);
    }
    column->addWidget(new CustomCentralSelector(
        1, cards, [](int) {}, 0.9));
    column->addStretch();
    return body;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOptions(
        {{QStringLiteral("lang"), QStringLiteral("ar or en"), QStringLiteral("lang"), QStringLiteral("en")},
         {QStringLiteral("width"), QStringLiteral("window width"), QStringLiteral("width"),
          QStringLiteral("1200")},
         {QStringLiteral("toast"), QStringLiteral("kind"), QStringLiteral("toast")},
         {QStringLiteral("dialog"), QStringLiteral("yesno, confirm or colour"), QStringLiteral("dialog")},
         {QStringLiteral("loading"), QStringLiteral("show the overlay")},
         {QStringLiteral("readonly"), QStringLiteral("view-only page")},
         {QStringLiteral("tooltip"), QStringLiteral("header or howto"), QStringLiteral("tooltip")},
         {QStringLiteral("page"), QStringLiteral("components or pickers"), QStringLiteral("page"),
          QStringLiteral("components")},
         {QStringLiteral("colour"), QStringLiteral("merchant colour AARRGGBB"), QStringLiteral("colour")},
         {QStringLiteral("grab"), QStringLiteral("picture file"), QStringLiteral("grab")}});
    parser.process(app);
    const QString lang = parser.value(QStringLiteral("lang"));
    S::load(lang);
    QApplication::setLayoutDirection(lang == u"ar" ? Qt::RightToLeft : Qt::LeftToRight);
    installInterfaceFont();
    if (parser.isSet(QStringLiteral("readonly"))) PageAccess::setReadOnlyProvider([] { return true; });
    if (parser.isSet(QStringLiteral("colour")))
        AppTheme::updateTheme(parser.value(QStringLiteral("colour")).toUInt(nullptr, 16));

    QWidget window;
    window.setStyleSheet(QStringLiteral("QWidget#galleryWindow { background: #F5F5F5; }"));
    window.setObjectName(QStringLiteral("galleryWindow"));
    window.resize(parser.value(QStringLiteral("width")).toInt(), 860);
    OverlayHost::setWindow(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    const S s = S::current();
    auto* submit = new SubmitButton(
        s.ACCOUNT_SETTINGS_title(), [] { toastSuccessShow(S::current().ACCOUNT_SETTINGS_saved()); }, true,
        &DashboardPalette::color1);
    auto* help = new HowToUseTooltip(s.SITELOOK_howToUse(), false, {},
                                     QUrl(QStringLiteral("https://video.example/watch")));
    const bool pickerPage = parser.value(QStringLiteral("page")) == u"pickers";
    layout->addWidget(new TitleWidget(pickerPage ? pickers(&window) : gallery(&window), true,
                                      s.ACCOUNT_SETTINGS_title(),
                                      {.botChild = submit, .titleLine = true, .topChild = help}));
    window.show();

    QTimer::singleShot(300, &window, [&] {
        const QString toast = parser.value(QStringLiteral("toast"));
        const S texts = S::current();
        if (toast == u"error") toastErrorShow(texts.PHONESETTINGS_sorryAnErrorOccurredPleaseTryAgainLater());
        if (toast == u"success") toastSuccessShow(texts.ACCOUNT_SETTINGS_saved());
        if (toast == u"info") toastInfoShow(texts.howToUse());
        if (toast == u"notification")
            toastNotificationShow(texts.THEMING_theming() + QLatin1Char('\n') + texts.howToUse());
        if (toast == u"copy") toastCopyShow(QStringLiteral("#10245"));
        if (parser.isSet(QStringLiteral("loading"))) showMyLoading();
        const QString dialog = parser.value(QStringLiteral("dialog"));
        if (dialog == u"yesno")
            customAlertDialogYesNo(&window, icons::circleQuestion,
                                   texts.ADDDETAILSTRANSFERVIEW_areYouSureYouWantToDoThisAction(), {},
                                   texts.THEMING_theming());
        if (dialog == u"confirm")
            customAlertDialogConfirmText(texts.WHATSAPP_NUMBERS_deregisterConfirmWord(), &window,
                                         texts.WHATSAPP_NUMBERS_deregisterConfirmHint(),
                                         texts.WHATSAPP_NUMBERS_deregisterConfirm(), {},
                                         texts.WHATSAPP_NUMBERS_deregister());
        if (dialog == u"colour")
            if (auto* swatch = window.findChild<CustomColorPicker*>()) swatch->openDialog();
        const QString tooltip = parser.value(QStringLiteral("tooltip"));
        if (tooltip == u"howto") help->marker()->open();
        if (tooltip == u"header")
            if (auto* marker = window.findChild<Header*>(); marker && marker->tooltip())
                static_cast<WidgetTooltip*>(marker->tooltip())->open();
    });
    if (parser.isSet(QStringLiteral("grab"))) {
        QTimer::singleShot(1500, &window, [&] {
            // The whole screen, as the user sees it: the window and any tooltip panel over it.
            QScreen* screen = window.screen();
            QImage picture(screen->geometry().size(), QImage::Format_RGB32);
            picture.fill(look::black);
            QPainter painter(&picture);
            painter.drawPixmap(window.geometry().topLeft(), window.grab());
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top != &window && top->isVisible())
                    painter.drawPixmap(top->geometry().topLeft(), top->grab());
            painter.end();
            picture.save(parser.value(QStringLiteral("grab")));
            QApplication::quit();
        });
    }
    return QApplication::exec();
}
