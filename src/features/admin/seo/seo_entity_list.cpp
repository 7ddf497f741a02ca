#include "features/admin/seo/seo_entity_list.h"

#include "api/api_caller.h"
#include "api/storefront_endpoints.h"
#include "core/session_facts.h"
#include "features/admin/admin_look.h"
#include "features/storefront/seo/seo_editor_dialog.h"
#include "l10n/s.h"
#include "navigation/list_page.h"
#include "ui/app_theme.h"
#include "ui/buttons.h"
#include "ui/chip.h"
#include "ui/custom_switch.h"
#include "ui/custom_text_field.h"
#include "ui/elided_text.h"
#include "ui/fit_text_label.h"
#include "ui/page_access.h"
#include "ui/pagination.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace velmora::admin {

namespace seo_list {

constexpr IconGlyph kEditIcon = solidIcon(0xF044); // pen-to-square
constexpr int kPageSize = 20;
constexpr int kSearchPauseMs = 400; // one request per pause in typing

bool englishInterface() {
    return SessionFacts::currentLocale() == QLatin1String("en");
}

QLabel* pill(bool custom) {
    const S s = S::current();
    const QColor text = custom ? AppTheme::palette().color1 : look::greyText;
    QColor fill = custom ? AppTheme::palette().color1 : look::seoPillGreyFill;
    if (custom) fill.setAlphaF(look::seoPillTint);
    auto* label =
        new DisplayChip(custom ? s.SEO_custom() : s.SEO_automatic(), {.font = look::seoPillFont(),
                                                                      .paddingX = look::seoPillPadding,
                                                                      .paddingY = look::seoPillPaddingY,
                                                                      .radius = look::seoPillRadius,
                                                                      .fill = fill,
                                                                      .text = text});
    label->setObjectName(QStringLiteral("seoPill"));
    return label;
}

// One dense row: the name, the SEO line, the pill and the edit button; a click anywhere opens the editor.
class SeoRow : public QAbstractButton {
public:
    SeoRow(const SeoItemEntity& item, std::function<void()> open, QWidget* parent = nullptr)
        : QAbstractButton(parent) {
        setObjectName(QStringLiteral("seoRow"));
        setCursor(Qt::PointingHandCursor);
        setText(item.localizedName());
        auto* line = new QHBoxLayout(this);
        line->setContentsMargins(look::seoRowPadding, look::seoRowPadding, look::seoRowPadding,
                                 look::seoRowPadding);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(0);
        m_title = new QLabel;
        m_title->setObjectName(QStringLiteral("seoRowTitle"));
        m_title->setFont(look::seoRowTitleFont());
        m_title->setTextFormat(Qt::PlainText);
        m_subtitle = new QLabel;
        m_subtitle->setObjectName(QStringLiteral("seoRowSubtitle"));
        m_subtitle->setFont(look::seoRowSubtitleFont());
        m_subtitle->setTextFormat(Qt::PlainText);
        m_subtitle->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::greyText)));
        m_fullTitle = item.localizedName();
        m_fullSubtitle = seoRowSubtitle(item);
        for (QLabel* label : {m_title, m_subtitle})
            label->setMinimumWidth(0);
        texts->addWidget(m_title);
        texts->addWidget(m_subtitle);
        line->addLayout(texts, 1);
        line->addWidget(pill(item.hasCustomSeo == true));
        auto* edit = new ActionButton(AppTheme::palette().color1, kEditIcon, open,
                                      {.title = S::current().SEO_editSeo(), .requiresEdit = true});
        edit->setObjectName(QStringLiteral("editSeo"));
        line->addWidget(edit);
        connect(this, &QAbstractButton::clicked, this, std::move(open));
        setEnabled(!PageAccess::currentPageIsReadOnly());
        elide();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!underMouse() && !hasFocus()) return;
        QPainter painter(this);
        painter.fillRect(rect(), look::seoPillGreyFill);
    }
    void resizeEvent(QResizeEvent* event) override {
        QAbstractButton::resizeEvent(event);
        elide();
    }

private:
    // One line each, cut with an ellipsis.
    void elide() {
        const int width = std::max(0, m_title->width());
        m_title->setText(elidedToFit(m_title->fontMetrics(), m_fullTitle, Qt::ElideRight, width));
        m_subtitle->setText(elidedToFit(m_subtitle->fontMetrics(), m_fullSubtitle, Qt::ElideRight, width));
        m_title->setToolTip(m_fullTitle);
    }

    QLabel* m_title;
    QLabel* m_subtitle;
    QString m_fullTitle;
    QString m_fullSubtitle;
};

} // namespace seo_list

QString firstNonEmpty(const QList<std::optional<QString>>& texts) {
    for (const std::optional<QString>& text : texts)
        if (text && !text->trimmed().isEmpty()) return text->trimmed();
    return {};
}

QString seoRowSubtitle(const SeoItemEntity& item) {
    if (item.hasCustomSeo != true) return S::current().SEO_automatic();
    const bool english = seo_list::englishInterface();
    return firstNonEmpty({english ? item.seoTitleEn : item.seoTitleAr,
                          english ? item.seoTitleAr : item.seoTitleEn,
                          english ? item.seoDescriptionEn : item.seoDescriptionAr,
                          english ? item.seoDescriptionAr : item.seoDescriptionEn});
}

QString seoCountLine(const SeoItemListEntity& answer) {
    const qint64 overall = answer.overallCount.value_or(0);
    const qint64 missing = answer.missingCount.value_or(0);
    return S::current().SEO_ofHaveCustomSeo({.custom = int(overall - missing), .total = int(overall)});
}

SeoEntityList::SeoEntityList(qint64 entityType, std::function<void()> afterSave, SeoEditor editor,
                             QWidget* parent)
    : QWidget(parent)
    , m_type(entityType)
    , m_afterSave(std::move(afterSave))
    , m_editor(editor ? std::move(editor) : SeoEditor(&seo::showSeoEditorDialog))
    , m_list([this](ListRequest<SeoListFilter> request) { return load(std::move(request)); },
             {.clearOnFailure = true, .searchDelayMs = seo_list::kSearchPauseMs}) {
    m_list.paging.pageSize = seo_list::kPageSize;
    const S s = S::current();
    m_missing = new CustomSwitch([this](bool on) { m_list.setFilter({.onlyMissing = on}); }, false,
                                 {.title = s.SEO_showOnlyMissing()});
    m_missing->setObjectName(QStringLiteral("onlyMissing"));

    // The count is of the whole kind, whatever the search: the filter row, over the rows.
    m_count = new QLabel;
    m_count->setObjectName(QStringLiteral("seoCountLine"));
    m_count->setFont(look::seoNoteFont());
    m_count->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::greyText)));
    m_count->setContentsMargins(0, look::adminFormGap, 0, look::adminFormGap);
    m_count->hide();

    m_rows = new QWidget;
    m_rows->setAutoFillBackground(false);
    m_rowColumn = new QVBoxLayout(m_rows);
    m_rowColumn->setContentsMargins(0, 0, 0, 0);
    m_rowColumn->setSpacing(0);
    m_rows->hide();

    m_page = new ListPage(this, m_list, m_rows,
                          {.empty = [] { return S::current().SEO_nothingToShowHere(); },
                           .filterRow = m_count,
                           .search = true,
                           .searchFills = true,
                           .paged = true,
                           .titleFields = {m_missing},
                           .framed = false,
                           .retranslate = [this] { retranslate(); },
                           .redraw = [this] { showRows(); }});
    layout()->setContentsMargins(0, look::seoNarrowGap, 0, 0);
    m_search = m_page->searchField();
    m_search->setObjectName(QStringLiteral("seoSearch"));
    m_page->reload();
}

void SeoEntityList::retranslate() {
    const S s = S::current();
    m_search->input()->setPlaceholderText(s.CUSTOMDROPDOWN_search());
    m_missing->title()->setText(s.SEO_showOnlyMissing());
    if (m_counts) m_count->setText(seoCountLine(*m_counts));
}

ListStatePanel* SeoEntityList::statePanel() const {
    return m_page->statePanel();
}

PaginationButtons* SeoEntityList::paging() const {
    return m_page->paging();
}

QCoro::Task<ListAnswer<SeoItemEntity>> SeoEntityList::load(ListRequest<SeoListFilter> request) {
    const QPointer<SeoEntityList> self(this);
    const auto answer = co_await api::APICaller::instance().storefront().getSeoEntities(
        {.entityType = m_type,
         .pageIndex = request.pageIndex,
         .pageSize = request.pageSize,
         .searchString = request.search,
         .onlyMissing = request.filter.onlyMissing});
    const SeoItemListEntity* page = answer.failed() ? nullptr : answer.entity();
    const std::optional<SeoItemListEntity> counts = page ? std::optional(*page) : std::nullopt;
    // The count line follows the answer shown, and only that one.
    const auto applied = [self, counts] {
        if (self) self->m_counts = counts;
    };
    if (!page) {
        ListAnswer<SeoItemEntity> failed;
        failed.whenApplied = applied;
        co_return failed;
    }
    co_return ListAnswer<SeoItemEntity>(page->items.value_or(QList<SeoItemEntity>()), applied);
}

void SeoEntityList::showRows() {
    while (QLayoutItem* item = m_rowColumn->takeAt(0)) {
        if (QWidget* widget = item->widget()) widget->deleteLater();
        delete item;
    }
    const QList<SeoItemEntity>& items = m_list.rows();
    for (int i = 0; i < items.size(); ++i) {
        if (i > 0) {
            auto* divider = new QFrame;
            divider->setFrameShape(QFrame::HLine);
            divider->setFixedHeight(1);
            divider->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::dividerLine)));
            m_rowColumn->addWidget(divider);
        }
        m_rowColumn->addWidget(
            new seo_list::SeoRow(items[i], [this, i] { QCoro::connect(openEditor(i), this, [] {}); }));
    }
    m_rowColumn->addStretch(1);
    m_rows->setVisible(!items.isEmpty());
    m_count->setVisible(m_counts.has_value());
    if (m_counts) m_count->setText(seoCountLine(*m_counts));
    m_page->paging()->refresh(int(items.size())); // the page counts the rows of a table only
}

QList<QAbstractButton*> SeoEntityList::rows() const {
    QList<QAbstractButton*> shown;
    for (int i = 0; i < m_rowColumn->count(); ++i)
        if (auto* row = qobject_cast<QAbstractButton*>(m_rowColumn->itemAt(i)->widget())) shown.append(row);
    return shown;
}

QCoro::Task<> SeoEntityList::openEditor(int row) {
    QPointer<SeoEntityList> self(this);
    if (PageAccess::currentPageIsReadOnly() || row < 0 || row >= m_list.rows().size()) co_return;
    const SeoEditor editor = m_editor; // the list may end while the dialog is open
    const std::optional<SeoItemEntity> saved = co_await editor(this, m_list.rows()[row]);
    if (!self || !saved) co_return;
    QList<SeoItemEntity>& items = m_list.rows();
    for (SeoItemEntity& item : items)
        if (item.id == saved->id) {
            // The count line follows a record that gained or lost its own texts.
            const bool was = item.hasCustomSeo == true;
            const bool is = saved->hasCustomSeo == true;
            if (m_counts && was != is)
                m_counts->missingCount =
                    std::max<qint64>(0, m_counts->missingCount.value_or(0) + (is ? -1 : 1));
            item = *saved;
            break;
        }
    if (m_afterSave) m_afterSave();
    emit m_list.changed();
}

} // namespace velmora::admin

#include "moc_seo_entity_list.cpp"
