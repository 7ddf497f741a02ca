#include "features/richeditor/rich_editor_toolbar.h"

#include "core/json.h"
#include "features/richeditor/rich_editor_controller.h"
#include "features/richeditor/richeditor_look.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "ui/alert_dialogs.h"
#include "ui/app_theme.h"
#include "ui/button_look.h"
#include "ui/buttons.h"
#include "ui/custom_text_field.h"
#include "ui/fonts.h"
#include "ui/form_dialog.h"
#include "ui/icon_font.h"
#include "ui/menu_choice.h"
#include "ui/typed_direction.h"
#include "ui/wrap_layout.h"

#include <QAction>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTextOption>
#include <QVBoxLayout>

#include <QCoroSignal>

namespace velmora::richeditor {

namespace rich_editor_toolbar {

constexpr char32_t kUndo = 0xF0E2, kRedo = 0xF01E, kBold = 0xF032, kItalic = 0xF033, kUnderline = 0xF0CD,
                   kStrike = 0xF0CC, kTextColor = 0xF031, kHighlight = 0xF591, kBullets = 0xF0CA,
                   kNumbers = 0xF0CB, kAlignLeft = 0xF036, kAlignCenter = 0xF037, kAlignRight = 0xF038,
                   kJustify = 0xF039, kRtl = 0xF177, kLtr = 0xF178, kLineHeight = 0xF034, kLink = 0xF0C1,
                   kTable = 0xF0CE, kRule = 0xF068, kClear = 0xF87D, kCode = 0xF121, kArrow = 0xF0D7,
                   kPalette = 0xF53F;
constexpr char32_t kImage = 0xF03E; // regular face

QColor primary() {
    return AppTheme::palette().color1;
}

} // namespace rich_editor_toolbar

using namespace rich_editor_toolbar;

// One button or menu face of the toolbar: a 34-high box with the decoration of its active state, an
// optional icon, an optional label and, for menus, the drop-down arrow.
class ToolbarControl : public QAbstractButton {
public:
    ToolbarControl(std::optional<IconGlyph> icon, bool arrow, QWidget* parent)
        : QAbstractButton(parent)
        , m_icon(icon)
        , m_arrow(arrow) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        setProperty("active", false);
    }

    void setActive(bool active) {
        if (property("active").toBool() == active) return;
        setProperty("active", active);
        update();
    }
    [[nodiscard]] bool active() const { return property("active").toBool(); }
    void setLabel(const QString& label) {
        if (label == text()) return;
        setText(label);
        updateGeometry();
        update();
    }

    std::function<bool()> enabledWhen;
    std::function<bool()> activeWhen;
    std::function<QString()> labelNow;

    [[nodiscard]] QSize sizeHint() const override {
        if (!m_arrow) return {look::richToolbarButtonSide, look::richToolbarButtonSide};
        int width = 2 * look::richToolbarMenuSide + look::richToolbarArrowSize;
        if (m_icon) width += look::richToolbarIconSize;
        if (!text().isEmpty())
            width += QFontMetrics(look::richToolbarLabelFont()).horizontalAdvance(text()) + 2;
        return {width, look::richToolbarButtonSide};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const bool shownActive = active() && !m_arrow;
        QColor fill = primary();
        fill.setAlphaF(look::richToolbarActiveFill);
        painter.setPen(QPen(shownActive ? primary() : look::richGrey300, 1));
        painter.setBrush(shownActive ? QBrush(fill) : QBrush(Qt::NoBrush));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), look::richToolbarRadius,
                                look::richToolbarRadius);
        if (hasFocus()) {
            painter.setPen(QPen(primary(), 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), look::richToolbarRadius,
                                    look::richToolbarRadius);
        }
        const bool enabled = isEnabled();
        const QColor ink = !enabled ? look::richGrey400 : (shownActive ? primary() : look::richGrey800);
        if (!m_arrow) {
            if (m_icon) paintIcon(painter, rect(), *m_icon, look::richToolbarIconSize, ink);
            return;
        }
        qreal x = look::richToolbarMenuSide;
        if (m_icon) {
            paintIcon(painter, QRectF(x, 0, look::richToolbarIconSize, height()), *m_icon,
                      look::richToolbarIconSize, ink);
            x += look::richToolbarIconSize;
        }
        if (!text().isEmpty()) {
            painter.setFont(look::richToolbarLabelFont());
            painter.setPen(ink);
            const int advance = QFontMetrics(painter.font()).horizontalAdvance(text()) + 2;
            painter.drawText(QRectF(x, 0, advance, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
            x += advance;
        }
        paintIcon(painter, QRectF(x, 0, look::richToolbarArrowSize, height()), solidIcon(kArrow),
                  look::richToolbarArrowSize * 0.7, enabled ? look::richGrey700 : look::richGrey400);
    }

private:
    std::optional<IconGlyph> m_icon;
    bool m_arrow;
};

namespace rich_editor_toolbar {

// The divider between groups: 1 wide, 24 high, 2 on each side.
class ToolbarGap : public QWidget {
public:
    using QWidget::QWidget;
    [[nodiscard]] QSize sizeHint() const override {
        return {1 + 2 * look::richToolbarGapSide, look::richToolbarButtonSide};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const int top = (height() - look::richToolbarGapHeight) / 2;
        painter.fillRect(QRect(look::richToolbarGapSide, top, 1, look::richToolbarGapHeight),
                         look::richGrey300);
    }
};

QCoro::Task<std::optional<QString>> showMenu(QWidget* face, QList<QPair<QString, QString>> items) {
    auto* menu = new QMenu(face);
    menu->setObjectName(QStringLiteral("richEditorMenu"));
    menu->setStyleSheet(QStringLiteral("QMenu::item { min-height: %1px; max-height: %1px; padding: 0 16px; }")
                            .arg(look::richToolbarMenuItemHeight));
    for (const auto& [value, caption] : items)
        menu->addAction(caption)->setData(value);
    const QVariant chosen = co_await chooseFromMenu(menu, face->mapToGlobal(QPoint(0, face->height())));
    if (!chosen.isValid()) co_return std::nullopt;
    co_return chosen.toString();
}

QPushButton* textButton(const QString& text, const char* name) {
    QPushButton* button = dialogTextButton(text, look::greyText, look::dialogNoFont(), true);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

// The form's "Apply" raised in the dashboard's colour: the dialog's main action, beside a plain "Cancel".
void raiseApply(FormDialog& form) {
    ButtonLook filled = dialogTextButtonLook(look::white, false);
    filled.fill = primary();
    filled.hoverFill = primary().darker(look::richApplyHoverDarker);
    filled.pressedFill = filled.hoverFill;
    filled.radius = look::richApplyRadius;
    filled.paddingX = look::richApplyPaddingX;
    applyButtonLook(form.saveButton(), filled);
}

// A relative address or one of the schemes the page takes (it refuses any other as well).
bool addressTaken(const QString& address) {
    static const QRegularExpression safe(QStringLiteral("^(https?:|mailto:|tel:)"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression scheme(QStringLiteral("^[a-z][a-z0-9+.-]*:"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression blanks(QStringLiteral("[\\s\\x{0}-\\x{1f}]"),
                                           QRegularExpression::UseUnicodePropertiesOption);
    if (safe.match(address).hasMatch()) return true;
    return !scheme.match(QString(address).remove(blanks)).hasMatch();
}

// A picture written into the address: the bitmap kinds the page shows.
bool dataPicture(const QString& address) {
    static const QRegularExpression picture(
        QStringLiteral("^data:image/(png|jpeg|jpg|gif|webp);base64,[a-z0-9+/=\\s]+$"),
        QRegularExpression::CaseInsensitiveOption);
    return picture.match(address).hasMatch();
}

} // namespace rich_editor_toolbar

using namespace rich_editor_toolbar;

// ---- the dialogs ------------------------------------------------------------------------------------------

std::optional<QString> linkRefusal(const QString& address) {
    if (address.isEmpty() || addressTaken(address)) return std::nullopt;
    return S::current().RICHEDITOR_linkRefused();
}

std::optional<QString> imageRefusal(const QString& address) {
    if (address.isEmpty() || addressTaken(address) || dataPicture(address)) return std::nullopt;
    return S::current().RICHEDITOR_imageRefused();
}

QCoro::Task<std::optional<QString>> textPromptDialog(QWidget* context, QString title, IconGlyph icon,
                                                     QString initialText, std::optional<QString> removeLabel,
                                                     AddressRefusal refusal) {
    auto removed = std::make_shared<bool>(false);
    const std::function<FormCheck<QString>(FormDialog&)> build =
        [&initialText, &removeLabel, removed, &refusal](FormDialog& form) -> FormCheck<QString> {
        // A link reads left to right on either page.
        auto* box = new CustomTextField({.hint = QStringLiteral("https://"),
                                         .icon = std::nullopt,
                                         .textDirection = Qt::LeftToRight,
                                         .text = initialText});
        // As wide as the dialog's room, the prompt's width at most: a narrow window keeps its end in view.
        box->setMaximumWidth(look::richPromptFieldWidth);
        QLineEdit* field = box->input();
        field->setObjectName(QStringLiteral("richPromptField"));
        field->setInputMethodHints(Qt::ImhUrlCharactersOnly);
        form.addWidget(box);
        if (removeLabel) {
            QPushButton* remove = form.addAction([label = *removeLabel] { return label; },
                                                 QStringLiteral("richPromptRemove"), look::greyText);
            QObject::connect(remove, &QPushButton::clicked, box, [removed] { *removed = true; });
        }
        raiseApply(form);
        // An address the page would not take keeps the dialog open with what was typed, saying why.
        return [field, refusal]() -> Checked<QString> {
            const QString address = field->text().trimmed();
            if (refusal) {
                if (std::optional<QString> why = refusal(address))
                    return FieldProblem{field->objectName(), *why};
            }
            return address;
        };
    };
    std::optional<QString> answer = co_await showFormDialog<QString>(
        context, [title] { return title; }, build,
        {.icon = icon,
         .width = look::richPromptFieldWidth + 2 * look::formDialogContentPadding,
         .saveText = [] { return S::current().RICHEDITOR_apply(); },
         .saveName = QStringLiteral("richPromptApply"),
         .cancelName = QStringLiteral("richPromptCancel")});
    if (*removed) co_return QString();
    co_return answer;
}

QCoro::Task<std::optional<QString>> htmlCodeDialog(QWidget* context, QString html) {
    const std::function<FormCheck<QString>(FormDialog&)> build =
        [&html](FormDialog& form) -> FormCheck<QString> {
        const S s = S::current();
        auto* body = new QWidget;
        // The form's width (the code's width at most), so that a narrow window shows every line's end:
        // the lines wrap at the field's edge.
        body->setFixedHeight(look::richCodeHeight);
        body->setMaximumWidth(look::richCodeWidth);
        auto* column = new QVBoxLayout(body);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(look::richCodeNoteGap);
        auto* note = new QLabel(s.RICHEDITOR_htmlCodeNote(), body);
        note->setFont(look::richCodeNoteFont());
        note->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::richGrey700)));
        note->setWordWrap(true);
        column->addWidget(note);
        auto* code = new QPlainTextEdit(body);
        code->setObjectName(QStringLiteral("richHtmlCode"));
        QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        setFontSize(mono, look::richCodeFontSize);
        code->setFont(mono);
        // Code reads left to right on either page and whatever its first letter: the field places its
        // own document, which the typed-direction watch would turn to the first letter's direction and
        // stand on an Arabic page's right.
        placesOwnDirection(code);
        code->setLayoutDirection(Qt::LeftToRight);
        QTextOption leftToRight = code->document()->defaultTextOption();
        leftToRight.setTextDirection(Qt::LeftToRight);
        leftToRight.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
        code->document()->setDefaultTextOption(leftToRight);
        code->setStyleSheet(QStringLiteral("QPlainTextEdit { border: 1px solid %1; border-radius: %2px; }")
                                .arg(look::css(look::richGrey400))
                                .arg(look::richCodeRadius));
        code->setTabChangesFocus(true); // the keyboard reaches Cancel and Apply, as in the other text areas
        code->setPlainText(html);
        column->addWidget(code, 1);
        form.addWidget(body);
        raiseApply(form);
        return [code] { return Checked<QString>(code->toPlainText()); };
    };
    co_return co_await showFormDialog<QString>(
        context, [] { return S::current().RICHEDITOR_htmlCode(); }, build,
        {.icon = solidIcon(kCode),
         .width = look::richCodeWidth + 2 * look::formDialogContentPadding,
         .saveText = [] { return S::current().RICHEDITOR_apply(); },
         .saveName = QStringLiteral("richCodeApply"),
         .cancelName = QStringLiteral("richCodeCancel")});
}

namespace rich_editor_toolbar {

class Swatch : public QAbstractButton {
public:
    Swatch(QColor color, QWidget* parent)
        : QAbstractButton(parent)
        , m_color(std::move(color)) {
        setFixedSize(look::richSwatchSide, look::richSwatchSide);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(hasFocus() ? primary() : look::richGrey400, hasFocus() ? 2 : 1));
        painter.setBrush(m_color);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), look::richToolbarRadius,
                                look::richToolbarRadius);
    }

private:
    QColor m_color;
};

} // namespace rich_editor_toolbar

using namespace rich_editor_toolbar;

QCoro::Task<std::optional<QString>> colorPaletteDialog(QWidget* context, QString title) {
    const S s = S::current();
    auto* body = new QWidget;
    auto* swatches = new WrapLayout(body, look::richSwatchGap, look::richSwatchGap);
    swatches->setContentsMargins(0, 0, 0, 0);
    QList<QPair<Swatch*, QString>> all;
    for (const QColor& color : RichEditorToolbar::paletteColors()) {
        auto* swatch = new Swatch(color, body);
        swatch->setObjectName(QStringLiteral("swatch") + RichEditorToolbar::hex(color));
        swatch->setToolTip(RichEditorToolbar::hex(color));
        swatches->addWidget(swatch);
        all.append({swatch, RichEditorToolbar::hex(color)});
    }
    // As tall as its rows at its own width: the dialog asks a body's height for the dialog's width, at
    // which the swatches would fit on fewer rows than the area shows.
    body->setFixedSize(look::richPaletteWidth, swatches->heightForWidth(look::richPaletteWidth));
    QPushButton* byDefault = textButton(s.RICHEDITOR_default(), "richColorDefault");
    QPushButton* cancel = textButton(s.cancel(), "richColorCancel");
    AlertDialogOptions options;
    options.actions = {byDefault, cancel};
    options.width = look::richPaletteWidth + options.padding.left() + options.padding.right();
    AlertDialog* dialog = customAlertDialog({body}, context, solidIcon(kPalette), title, options);
    if (!dialog) co_return std::nullopt;
    auto answer = std::make_shared<std::optional<QString>>();
    for (const auto& [swatch, hex] : all) {
        QObject::connect(swatch, &QAbstractButton::clicked, dialog, [dialog, answer, hex = hex] {
            *answer = hex;
            dialog->closeDialog();
        });
    }
    QObject::connect(byDefault, &QPushButton::clicked, dialog, [dialog, answer] {
        *answer = QString();
        dialog->closeDialog();
    });
    QObject::connect(cancel, &QPushButton::clicked, dialog, &AlertDialog::closeDialog);
    co_await untilClosed(dialog);
    co_return *answer;
}

// ---- the toolbar ------------------------------------------------------------------------------------------

QString RichEditorToolbar::hex(const QColor& color) {
    return color.name(QColor::HexRgb).toLower();
}

const QList<QColor>& RichEditorToolbar::paletteColors() {
    static const QList<QColor> colors = [] {
        QList<QColor> list;
        for (const char* name :
             {"#000000", "#616161", "#9e9e9e", "#ffffff", "#d32f2f", "#f57c00", "#fbc02d", "#388e3c",
              "#00796b", "#1976d2", "#303f9f", "#7b1fa2", "#c2185b", "#5d4037", "#fff59d", "#c8e6c9"})
            list.append(QColor(QString::fromLatin1(name)));
        return list;
    }();
    return colors;
}

RichEditorToolbar::RichEditorToolbar(RichEditorController* controller, QWidget* parent)
    : QWidget(parent)
    , m_controller(controller) {
    setLayoutDirection(Qt::LeftToRight); // whatever the interface language
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, look::white);
    setPalette(background);
    auto* layout = new WrapLayout(this, look::richToolbarSpacing, look::richToolbarSpacing);
    layout->setContentsMargins(look::richToolbarInset, look::richToolbarInset, look::richToolbarInset,
                               look::richToolbarInset);

    const auto state = [controller] { return controller->state(); };
    const auto exec = [controller](const char* name, Json args = Json::array()) {
        return [controller, name, args] { controller->exec(QString::fromLatin1(name), args); };
    };
    const auto never = [] { return false; };

    button(QStringLiteral("undo"), kUndo, never, exec("undo"), [state] { return state().canUndo; });
    button(QStringLiteral("redo"), kRedo, never, exec("redo"), [state] { return state().canRedo; });
    gap();
    const auto headingCaption = [](int level) {
        const S s = S::current();
        switch (level) {
        case 1:
            return s.RICHEDITOR_heading1();
        case 2:
            return s.RICHEDITOR_heading2();
        case 3:
            return s.RICHEDITOR_heading3();
        default:
            return s.RICHEDITOR_normalText();
        }
    };
    menu(
        QStringLiteral("paragraphStyle"), std::nullopt,
        [state, headingCaption] { return headingCaption(state().heading); },
        [headingCaption] {
            Items items;
            for (int level = 0; level <= 3; ++level)
                items.append({QString::number(level), headingCaption(level)});
            return items;
        },
        [controller](const QString& value) {
            const int level = value.toInt();
            if (level == 0)
                controller->exec(QStringLiteral("setParagraph"));
            else
                controller->exec(QStringLiteral("setHeading"), Json::array({Json{{"level", level}}}));
        });
    menu(
        QStringLiteral("fontSize"), std::nullopt,
        [state] { return state().fontSize.value_or(S::current().RICHEDITOR_fontSize()); },
        [] {
            Items items{{QString(), S::current().RICHEDITOR_default()}};
            for (const char* size : {"12px", "14px", "16px", "18px", "20px", "24px", "28px", "32px"})
                items.append({QString::fromLatin1(size), QString::fromLatin1(size)});
            return items;
        },
        [controller](const QString& value) {
            if (value.isEmpty())
                controller->exec(QStringLiteral("unsetFontSize"));
            else
                controller->exec(QStringLiteral("setFontSize"), Json::array({value}));
        });
    gap();
    button(
        QStringLiteral("bold"), kBold, [state] { return state().bold; }, exec("toggleBold"));
    button(
        QStringLiteral("italic"), kItalic, [state] { return state().italic; }, exec("toggleItalic"));
    button(
        QStringLiteral("underline"), kUnderline, [state] { return state().underline; },
        exec("toggleUnderline"));
    button(
        QStringLiteral("strike"), kStrike, [state] { return state().strike; }, exec("toggleStrike"));
    button(
        QStringLiteral("textColor"), kTextColor, [state] { return state().color.has_value(); },
        [this] {
            QCoro::connect(pickColor(S::current().RICHEDITOR_textColor(), QStringLiteral("setColor"),
                                     QStringLiteral("unsetColor")),
                           this, [] {});
        });
    button(
        QStringLiteral("highlight"), kHighlight, [state] { return state().backgroundColor.has_value(); },
        [this] {
            QCoro::connect(pickColor(S::current().RICHEDITOR_highlight(),
                                     QStringLiteral("setBackgroundColor"),
                                     QStringLiteral("unsetBackgroundColor")),
                           this, [] {});
        });
    gap();
    button(
        QStringLiteral("bulletList"), kBullets, [state] { return state().bulletList; },
        exec("toggleBulletList"));
    button(
        QStringLiteral("numberedList"), kNumbers, [state] { return state().orderedList; },
        exec("toggleOrderedList"));
    gap();
    const auto alignButton = [this, state](const char* name, char32_t icon, const char* value) {
        const QString v = QString::fromLatin1(value);
        button(
            QString::fromLatin1(name), icon, [state, v] { return state().align == v; },
            [this, v] { align(v); });
    };
    alignButton("alignLeft", kAlignLeft, "left");
    alignButton("alignCenter", kAlignCenter, "center");
    alignButton("alignRight", kAlignRight, "right");
    alignButton("justify", kJustify, "justify");
    button(
        QStringLiteral("rtl"), kRtl, [state] { return state().dir == QStringLiteral("rtl"); },
        exec("setTextDirection", Json::array({"rtl"})));
    button(
        QStringLiteral("ltr"), kLtr, [state] { return state().dir == QStringLiteral("ltr"); },
        exec("setTextDirection", Json::array({"ltr"})));
    menu(
        QStringLiteral("lineHeight"), kLineHeight, [] { return QString(); },
        [] {
            Items items{{QString(), S::current().RICHEDITOR_default()}};
            for (const char* height : {"1", "1.15", "1.5", "2", "2.5"})
                items.append({QString::fromLatin1(height), QString::fromLatin1(height)});
            return items;
        },
        [controller](const QString& value) {
            if (value.isEmpty())
                controller->exec(QStringLiteral("unsetLineHeight"));
            else
                controller->exec(QStringLiteral("setLineHeight"), Json::array({value}));
        });
    gap();
    button(
        QStringLiteral("link"), kLink, [state] { return state().link.has_value(); },
        [this] { QCoro::connect(editLink(), this, [] {}); });
    button(QStringLiteral("image"), kImage, never, [this] { QCoro::connect(insertImage(), this, [] {}); });
    menu(
        QStringLiteral("table"), kTable, [] { return QString(); }, [this] { return tableItems(); },
        [controller](const QString& value) {
            if (value == QLatin1String("insertTable"))
                controller->exec(value,
                                 Json::array({Json{{"rows", 3}, {"cols", 3}, {"withHeaderRow", true}}}));
            else
                controller->exec(value);
        });
    button(QStringLiteral("horizontalRule"), kRule, never, exec("setHorizontalRule"));
    gap();
    button(QStringLiteral("clearFormatting"), kClear, never, exec("clearFormatting"));
    button(QStringLiteral("htmlCode"), kCode, never, [this] { QCoro::connect(editHtml(), this, [] {}); });

    connect(controller, &RichEditorController::changed, this, &RichEditorToolbar::refresh);
    l10n::onLanguageChanged(this, [this] { refresh(); });
    refresh();
}

ToolbarControl* RichEditorToolbar::button(const QString& name, char32_t icon, std::function<bool()> active,
                                          std::function<void()> action, std::function<bool()> enabled) {
    const IconGlyph glyph = icon == kImage ? regularIcon(icon) : solidIcon(icon);
    auto* face = new ToolbarControl(glyph, false, this);
    face->setObjectName(name);
    face->activeWhen = std::move(active);
    face->enabledWhen = std::move(enabled);
    connect(face, &QAbstractButton::clicked, this, [face, action = std::move(action)] {
        if (face->isEnabled()) action();
    });
    layout()->addWidget(face);
    m_controls.append(face);
    m_faces.append(face);
    return face;
}

ToolbarControl* RichEditorToolbar::menu(const QString& name, std::optional<char32_t> icon,
                                        std::function<QString()> label, std::function<Items()> items,
                                        std::function<void(const QString&)> action) {
    std::optional<IconGlyph> glyph;
    if (icon) glyph = solidIcon(*icon);
    auto* face = new ToolbarControl(glyph, true, this);
    face->setObjectName(name);
    face->labelNow = std::move(label);
    connect(face, &QAbstractButton::clicked, this, [this, face, items = std::move(items), action] {
        if (face->isEnabled()) QCoro::connect(openMenu(face, items(), action), this, [] {});
    });
    layout()->addWidget(face);
    m_controls.append(face);
    m_faces.append(face);
    return face;
}

void RichEditorToolbar::gap() {
    auto* line = new ToolbarGap(this);
    line->setObjectName(QStringLiteral("gap"));
    layout()->addWidget(line);
    m_controls.append(line);
}

QAbstractButton* RichEditorToolbar::control(const QString& name) const {
    for (ToolbarControl* face : m_faces)
        if (face->objectName() == name) return face;
    return nullptr;
}

void RichEditorToolbar::refresh() {
    const bool ready = m_controller->ready();
    for (ToolbarControl* face : m_faces) {
        face->setEnabled(ready && (!face->enabledWhen || face->enabledWhen()));
        face->setActive(face->activeWhen && face->activeWhen());
        if (face->labelNow) face->setLabel(face->labelNow());
        const QString tip = [&] {
            const S s = S::current();
            const QString n = face->objectName();
            if (n == u"undo") return s.RICHEDITOR_undo();
            if (n == u"redo") return s.RICHEDITOR_redo();
            if (n == u"paragraphStyle") return s.RICHEDITOR_paragraphStyle();
            if (n == u"fontSize") return s.RICHEDITOR_fontSize();
            if (n == u"bold") return s.RICHEDITOR_bold();
            if (n == u"italic") return s.RICHEDITOR_italic();
            if (n == u"underline") return s.RICHEDITOR_underline();
            if (n == u"strike") return s.RICHEDITOR_strike();
            if (n == u"textColor") return s.RICHEDITOR_textColor();
            if (n == u"highlight") return s.RICHEDITOR_highlight();
            if (n == u"bulletList") return s.RICHEDITOR_bulletList();
            if (n == u"numberedList") return s.RICHEDITOR_numberedList();
            if (n == u"alignLeft") return s.RICHEDITOR_alignLeft();
            if (n == u"alignCenter") return s.RICHEDITOR_alignCenter();
            if (n == u"alignRight") return s.RICHEDITOR_alignRight();
            if (n == u"justify") return s.RICHEDITOR_justify();
            if (n == u"rtl") return s.RICHEDITOR_rtl();
            if (n == u"ltr") return s.RICHEDITOR_ltr();
            if (n == u"lineHeight") return s.RICHEDITOR_lineHeight();
            if (n == u"link") return s.RICHEDITOR_link();
            if (n == u"image") return s.RICHEDITOR_imageByLink();
            if (n == u"table") return s.RICHEDITOR_table();
            if (n == u"horizontalRule") return s.RICHEDITOR_horizontalLine();
            if (n == u"clearFormatting") return s.RICHEDITOR_clearFormatting();
            return s.RICHEDITOR_htmlCode();
        }();
        face->setToolTip(tip);
        face->setAccessibleName(tip);
    }
}

RichEditorToolbar::Items RichEditorToolbar::tableItems() const {
    const S s = S::current();
    if (!m_controller->state().table) return {{QStringLiteral("insertTable"), s.RICHEDITOR_insertTable()}};
    return {{QStringLiteral("addRowBefore"), s.RICHEDITOR_addRowAbove()},
            {QStringLiteral("addRowAfter"), s.RICHEDITOR_addRowBelow()},
            {QStringLiteral("deleteRow"), s.RICHEDITOR_deleteRow()},
            {QStringLiteral("addColumnBefore"), s.RICHEDITOR_addColumnBefore()},
            {QStringLiteral("addColumnAfter"), s.RICHEDITOR_addColumnAfter()},
            {QStringLiteral("deleteColumn"), s.RICHEDITOR_deleteColumn()},
            {QStringLiteral("mergeCells"), s.RICHEDITOR_mergeCells()},
            {QStringLiteral("splitCell"), s.RICHEDITOR_splitCell()},
            {QStringLiteral("toggleHeaderRow"), s.RICHEDITOR_headerRow()},
            {QStringLiteral("deleteTable"), s.RICHEDITOR_deleteTable()}};
}

QCoro::Task<> RichEditorToolbar::openMenu(ToolbarControl* face, Items items,
                                          std::function<void(const QString&)> action) {
    QPointer<RichEditorToolbar> self(this);
    QPointer<ToolbarControl> shown(face);
    const std::optional<QString> chosen =
        co_await m_controller->withPopup([shown, items]() -> QCoro::Task<std::optional<QString>> {
            if (!shown) co_return std::nullopt;
            co_return co_await showMenu(shown, items);
        });
    if (self && chosen) action(*chosen);
}

void RichEditorToolbar::align(const QString& value) {
    if (m_controller->state().align == value)
        m_controller->exec(QStringLiteral("unsetTextAlign"));
    else
        m_controller->exec(QStringLiteral("setTextAlign"), Json::array({value}));
}

QCoro::Task<> RichEditorToolbar::pickColor(QString title, QString setCommand, QString unsetCommand) {
    QPointer<RichEditorToolbar> self(this);
    const std::optional<QString> chosen =
        co_await m_controller->withPopup([this, title]() { return colorPaletteDialog(this, title); });
    if (!self || !chosen) co_return;
    if (chosen->isEmpty())
        m_controller->exec(unsetCommand);
    else
        m_controller->exec(setCommand, Json::array({*chosen}));
}

QCoro::Task<> RichEditorToolbar::editLink() {
    QPointer<RichEditorToolbar> self(this);
    const std::optional<QString> current = m_controller->state().link;
    const S s = S::current();
    std::optional<QString> removeLabel;
    if (current) removeLabel = s.RICHEDITOR_removeLink();
    const std::optional<QString> address = co_await m_controller->withPopup(
        [this, title = s.RICHEDITOR_linkAddress(), initial = current.value_or(QString()), removeLabel]() {
            return textPromptDialog(this, title, solidIcon(kLink), initial, removeLabel, linkRefusal);
        });
    if (self && address) m_controller->exec(QStringLiteral("setLink"), Json::array({*address}));
}

QCoro::Task<> RichEditorToolbar::insertImage() {
    QPointer<RichEditorToolbar> self(this);
    const std::optional<QString> address =
        co_await m_controller->withPopup([this, title = S::current().RICHEDITOR_imageAddress()]() {
            return textPromptDialog(this, title, regularIcon(kImage), QString(), std::nullopt, imageRefusal);
        });
    if (self && address && !address->isEmpty())
        m_controller->exec(QStringLiteral("setImage"), Json::array({Json{{"src", *address}}}));
}

QCoro::Task<> RichEditorToolbar::editHtml() {
    QPointer<RichEditorToolbar> self(this);
    QPointer<RichEditorController> controller(m_controller);
    const QString html = co_await m_controller->getHtml();
    if (!self || !controller || !self->isVisible()) co_return;
    const std::optional<QString> edited =
        co_await m_controller->withPopup([this, html]() { return htmlCodeDialog(this, html); });
    if (self && controller && edited) m_controller->setHtml(*edited);
}

} // namespace velmora::richeditor

#include "moc_rich_editor_toolbar.cpp"
