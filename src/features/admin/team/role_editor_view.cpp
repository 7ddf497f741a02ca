#include "features/admin/team/role_editor_view.h"

#include "api/api_caller.h"
#include "features/admin/admin_look.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "navigation/permissions.h"
#include "ui/app_theme.h"
#include "ui/button_look.h"
#include "ui/buttons.h"
#include "ui/card.h"
#include "ui/custom_switch.h"
#include "ui/custom_text_field.h"
#include "ui/fit_text_label.h"
#include "ui/icon_font.h"
#include "ui/tab_chain.h"
#include "ui/title_widget.h"
#include "ui/transparent_scroll.h"

#include <QApplication>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCoroCore>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>

#include <functional>

namespace velmora::admin {

namespace role_editor_view {
constexpr IconGlyph kCornerArrowIcon = solidIcon(0xF3BE); // arrow turning down and right
constexpr IconGlyph kWarningIcon = solidIcon(0xF071);     // triangle with exclamation mark
constexpr IconGlyph kLettersIcon = solidIcon(0xF031);

QLabel* textLabel(const QString& text, const QFont& font, const QColor& colour) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(look::css(colour)));
    return label;
}

// One of None / View / Edit. The row is one Tab stop, the chosen segment; the arrow keys move the choice
// to the neighbouring segment on screen (mirrored right to left), as in a group of radio buttons.
class LevelSegment : public QPushButton {
public:
    LevelSegment(const QString& text, std::function<void(int step)> step)
        : QPushButton(text)
        , m_step(std::move(step)) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if ((event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) && !event->modifiers()) {
            const bool towardsEdit =
                (event->key() == Qt::Key_Right) == (layoutDirection() == Qt::LeftToRight);
            m_step(towardsEdit ? 1 : -1);
            event->accept();
            return;
        }
        QPushButton::keyPressEvent(event);
    }

private:
    std::function<void(int)> m_step;
};

// The save's call; a refusal the request layer did not show is toasted here.
QCoro::Task<net::Result<Json>> sendRole(api::RoleRequest role) {
    net::Result<Json> answer = co_await api::APICaller::instance().storeAdmin().saveRole(std::move(role));
    if (!teamCallDone(answer) && !answer.failed()) // an envelope without a success flag
        co_return net::Result<Json>::failure(S::current().ADMINSVIEW_couldNotComplete(), true);
    co_return answer;
}
} // namespace role_editor_view

using namespace role_editor_view;

RoleEditorView::RoleEditorView(std::optional<RoleEntity> role, bool readOnly, QWidget* parent)
    : QWidget(parent)
    , m_role(std::move(role))
    , m_readOnly(readOnly)
    , m_entries(roleEntries(m_role)) {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(look::teamEditorGap);
    if (m_readOnly) {
        m_notice = new QLabel;
        m_notice->setObjectName(QStringLiteral("roleNotice"));
        m_notice->setWordWrap(true);
        m_notice->setFont(look::interfaceFont());
        m_notice->setMaximumHeight(QFontMetrics(m_notice->font()).lineSpacing() * 3);
        m_notice->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::greyText)));
        auto* notice = new Panel({.fill = look::teamNoticeFill,
                                  .border = QColor(),
                                  .radius = look::teamAreaRadius,
                                  .padding = look::teamNoticePadding,
                                  .gap = 0});
        notice->body()->addWidget(m_notice);
        column->addWidget(notice);
    }
    const auto nameField = [this](const char* name, const QString& text) {
        auto* field = new CustomTextField({.icon = kLettersIcon, .readOnly = m_readOnly, .text = text});
        field->setObjectName(QLatin1String(name));
        return field;
    };
    m_nameEn = nameField("roleNameEn", m_entries.nameEn);
    m_nameAr = nameField("roleNameAr", m_entries.nameAr);
    m_names = new QBoxLayout(QBoxLayout::LeftToRight);
    m_names->setSpacing(look::teamEditorGap);
    m_names->addWidget(m_nameEn, 1);
    m_names->addWidget(m_nameAr, 1);
    column->addLayout(m_names);
    m_sectionsColumn = new QVBoxLayout;
    m_sectionsColumn->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_sectionsColumn);
    column->addStretch(1);

    auto* scroll = transparentScroll(content);
    content->setAutoFillBackground(false);

    if (!m_readOnly) {
        m_save = new SubmitButton(
            QString(), [this] { QCoro::connect(save(), this, [] {}); }, true);
        m_save->setObjectName(QStringLiteral("save"));
        m_save->hide(); // offered once the areas have loaded
    }
    m_frame =
        new TitleWidget(scroll, true, QString(), {.botChild = m_save, .loadingBoolToCheck = true}, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);
    m_page = new EditorPage<RoleEntries, api::RoleRequest>(
        this, m_entries, [this] { return entries(); },
        [this](const RoleEntries& entries) {
            return checkRole(entries, m_areas,
                             m_role ? std::optional<qint64>(m_role->id.value_or(0)) : std::nullopt);
        });
    if (m_save) m_page->setSubmitButton(m_save, [this] { return m_loaded; });

    l10n::onLanguageChanged(this, [this] {
        retranslate();
        redraw();
    });
    retranslate();
    redraw();
    m_frame->setLoading(true);
    QCoro::connect(load(), this, [] {});
}

SubmitButton* RoleEditorView::saveButton() const {
    return m_save && m_loaded ? m_save : nullptr;
}

QCoro::Task<> RoleEditorView::load() {
    QPointer<RoleEditorView> self(this);
    const auto answer = co_await api::APICaller::instance().storeAdmin().getPermissionAreas();
    if (!self) co_return;
    m_loaded = !answer.failed();
    m_areas = answer.entity() ? *answer.entity() : QList<PermissionAreaEntity>();
    m_loading = false;
    m_frame->setLoading(false);
    if (m_save) {
        m_save->setVisible(m_loaded);
        m_page->refreshSubmit();
    }
    redraw();
}

void RoleEditorView::retranslate() {
    const S s = S::current();
    m_frame->titleLabel()->setText(m_role ? localName(m_role->nameEn, m_role->nameAr)
                                          : s.ADMINSVIEW_newRole());
    if (m_notice)
        m_notice->setText(m_role && m_role->isSystem == true ? s.ADMINSVIEW_builtInRoleReadOnly()
                                                             : s.ADMINSVIEW_roleBeyondYourReach());
    m_nameEn->setLabel(s.ADMINSVIEW_roleNameEn());
    m_nameAr->setLabel(s.ADMINSVIEW_roleNameAr());
    if (m_save) m_save->label()->setText(s.ADMINSVIEW_save());
}

void RoleEditorView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeNames();
}

void RoleEditorView::placeNames() {
    m_names->setDirection(isLandscape(this) ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

RoleEntries RoleEditorView::entries() const {
    RoleEntries typed = m_entries;
    typed.nameEn = m_nameEn->text();
    typed.nameAr = m_nameAr->text();
    return typed;
}

QWidget* RoleEditorView::areaBlock(const QString& key) const {
    return m_sections ? m_sections->findChild<QWidget*>(QString(key).replace(u'.', u'_')) : nullptr;
}

void RoleEditorView::setLevel(const QString& key, qint64 level) {
    if (m_readOnly) return;
    // The rows are drawn anew: the keyboard goes to the same control of the same area's new row.
    QString focusedArea;
    QString focusedName;
    QWidget* focused = QApplication::focusWidget();
    if (m_sections && focused && m_sections->isAncestorOf(focused)) {
        focusedName = focused->objectName();
        for (QWidget* up = focused; up && up != m_sections; up = up->parentWidget())
            if (up->property("areaKey").isValid()) focusedArea = up->property("areaKey").toString();
    }
    setAreaLevel(m_entries.levels, m_areas, key, level);
    m_page->refreshSubmit();
    redraw();
    QWidget* block = focusedArea.isNull() ? nullptr : areaBlock(focusedArea);
    if (!block) return;
    QWidget* next = nullptr;
    if (focusedName == QLatin1String("none") || focusedName == QLatin1String("view") ||
        focusedName == QLatin1String("edit")) {
        for (auto* segment : block->findChildren<QPushButton*>())
            if (segment->parentWidget()->objectName() == QLatin1String("levels") &&
                segment->focusPolicy() & Qt::TabFocus)
                next = segment;
    } else {
        next = block->findChild<QWidget*>(focusedName);
    }
    if (next) next->setFocus(Qt::TabFocusReason);
}

void RoleEditorView::redraw() {
    placeNames();
    if (m_sections) {
        m_sectionsColumn->removeWidget(m_sections);
        m_sections->deleteLater();
        m_sections->hide();
    }
    m_sections = new QWidget;
    m_sections->setObjectName(QStringLiteral("roleSections"));
    auto* column = new QVBoxLayout(m_sections);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(look::teamAreaGap);
    bool first = true;
    for (const AreaSection& section : areasBySection(m_areas)) {
        auto* heading = new QWidget;
        auto* line = new QHBoxLayout(heading);
        line->setContentsMargins(0, first ? 0 : look::teamSectionGap, 0, 0);
        line->addWidget(
            new IconView(sectionIcon(section.key), look::teamAreaIconSize, &DashboardPalette::color1));
        QLabel* title =
            textLabel(sectionHeading(section.key), look::teamSectionFont(), AppTheme::palette().color1);
        line->addWidget(title, 1);
        column->addWidget(heading);
        first = false;
        for (const PermissionAreaEntity& area : section.areas) {
            if (area.parentAreaKey) continue;
            QList<PermissionAreaEntity> subAreas;
            for (const PermissionAreaEntity& sub : section.areas)
                if (sub.parentAreaKey == area.areaKey) subAreas.append(sub);
            column->addWidget(areaRow(area, subAreas));
        }
    }
    m_sectionsColumn->addWidget(m_sections);
    m_sections->show(); // now, not after the next event: a key pressed meanwhile finds its rows
    // Rows drawn after the page opened join the window's Tab order at its end, past "Save": back after
    // the names, in reading order.
    QList<QWidget*> stops;
    for (QWidget* widget : m_sections->findChildren<QWidget*>())
        if (widget->focusPolicy() & Qt::TabFocus) stops << widget;
    chainInReadingOrder(m_nameAr->input(), stops);
}

QWidget* RoleEditorView::areaRow(const PermissionAreaEntity& area,
                                 const QList<PermissionAreaEntity>& subAreas) {
    const QString key = area.areaKey.value_or(QString());
    const bool wide = isLandscape(this);
    auto* block = new Card({.radius = qreal(look::teamAreaRadius),
                            .shadow = 0,
                            .border = look::teamAreaBorder,
                            .padding = {look::teamCellMargin, 0, look::teamCellMargin, 0},
                            .gap = 0});
    block->setObjectName(QString(key).replace(u'.', u'_'));
    block->setProperty("areaKey", key);
    QVBoxLayout* column = block->body();
    auto* row = new QWidget;
    row->setFixedHeight(wide ? look::teamAreaRowWide : look::teamAreaRowNarrow);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(look::teamAreaGap);
    line->addWidget(
        new IconView(areaIcon(key).value_or(icons::circle), look::teamAreaIconSize, look::greyText));
    line->addWidget(textLabel(areaDisplayName(key), look::teamAreaFont(), look::black), 1);
    if (area.isSensitive == true) {
        auto* warning = new IconView(kWarningIcon, look::teamAreaIconSize, look::teamPendingOrange);
        warning->setObjectName(QStringLiteral("sensitive"));
        warning->setToolTip(S::current().ADMINSVIEW_sensitiveArea());
        line->addWidget(warning);
    }
    line->addStretch(0);
    line->addWidget(levelSelector(area));
    column->addWidget(row);
    if (!subAreas.isEmpty() && m_entries.levels.value(key, 0) > 0) {
        for (const PermissionAreaEntity& sub : subAreas) {
            const QString subKey = sub.areaKey.value_or(QString());
            auto* subRow = new QWidget;
            subRow->setFixedHeight(wide ? look::teamAreaRowWide : look::teamAreaRowNarrow);
            auto* subLine = new QHBoxLayout(subRow);
            subLine->setContentsMargins(look::teamSubAreaIndent, 0, 0, 0);
            subLine->setSpacing(look::teamAreaGap);
            subLine->addWidget(new IconView(kCornerArrowIcon, look::teamAreaIconSize, look::greyText));
            subLine->addWidget(new IconView(areaIcon(subKey).value_or(icons::circle), look::teamAreaIconSize,
                                            look::greyText));
            subLine->addWidget(textLabel(areaDisplayName(subKey), look::teamAreaFont(), look::black), 1);
            if (sub.isSensitive == true)
                subLine->addWidget(
                    new IconView(kWarningIcon, look::teamAreaIconSize, look::teamPendingOrange));
            const bool on = m_entries.levels.value(subKey, 0) > 0;
            auto* toggle = new CustomSwitch(
                [this, subKey](bool value) { setLevel(subKey, value ? 2 : 0); }, on,
                {.enable = !m_readOnly && sub.maxGrantableLevel.value_or(0) > 0, .shadowEnabled = false});
            toggle->setObjectName(QString(subKey).replace(u'.', u'_'));
            subLine->addWidget(toggle);
            column->addWidget(subRow);
        }
    }
    return block;
}

QWidget* RoleEditorView::levelSelector(const PermissionAreaEntity& area) {
    const QString key = area.areaKey.value_or(QString());
    const LevelChoice choice = levelChoice(area, m_readOnly);
    const qint64 level = m_entries.levels.value(key, 0);
    const bool wide = isLandscape(this);
    const int segmentWidth = wide ? look::teamSegmentWidthWide : look::teamSegmentWidthNarrow;
    const int segmentHeight = wide ? look::teamAreaRowWide : look::teamAreaRowNarrow;
    if (choice.toggleOnly) {
        auto* toggle = new CustomSwitch([this, key](bool on) { setLevel(key, on ? 2 : 0); }, level > 0,
                                        {.enable = choice.active, .shadowEnabled = false});
        toggle->setObjectName(QStringLiteral("toggle"));
        toggle->setFixedWidth(3 * segmentWidth);
        return toggle;
    }
    auto* segments = new QWidget;
    segments->setObjectName(QStringLiteral("levels"));
    auto* line = new QHBoxLayout(segments);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    const char* names[] = {"none", "view", "edit"};
    // A level other than these shows as None.
    const qint64 shown = level >= 0 && level <= 2 ? level : 0;
    const auto offered = [choice](qint64 value) { return value < 2 || choice.editOffered; };
    const auto step = [this, key, shown, offered](int by) {
        for (qint64 value = shown + by; value >= 0 && value <= 2; value += by)
            if (offered(value)) {
                setLevel(key, value);
                return;
            }
    };
    for (qint64 value = 0; value <= 2; ++value) {
        auto* segment = new LevelSegment(levelLabel(value), step);
        segment->setObjectName(QLatin1String(names[value]));
        segment->setCheckable(true);
        segment->setChecked(value == shown);
        segment->setFont(look::teamSegmentFont());
        segment->setFixedSize(segmentWidth, segmentHeight - 2 * look::teamChipPadding);
        segment->setEnabled(choice.active && offered(value));
        const bool chosen = value == shown;
        segment->setFocusPolicy(chosen ? Qt::TabFocus : Qt::NoFocus);
        ButtonLook segmentLook{.fill = chosen ? look::teamRoleBlue : look::white,
                               .text = chosen ? look::white : look::black,
                               .border = look::teamSegmentBorder};
        segmentLook.focusBorder = look::teamSegmentFocusRing;
        segmentLook.disabledText = chosen ? look::white : look::inactiveGrey;
        applyButtonLook(segment, segmentLook);
        connect(segment, &QPushButton::clicked, this, [this, key, value] { setLevel(key, value); });
        line->addWidget(segment);
    }
    return segments;
}

QCoro::Task<> RoleEditorView::save() {
    if (m_readOnly || !m_loaded) co_return;
    co_await m_page->submit(&sendRole, S::current().savedSuccessfully());
}

} // namespace velmora::admin

#include "moc_role_editor_view.cpp"
