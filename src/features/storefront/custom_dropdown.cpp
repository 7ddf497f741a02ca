#include "features/storefront/custom_dropdown.h"

#include "features/storefront/storefront_look.h"
#include "l10n/s.h"
#include "ui/animations.h"
#include "ui/app_theme.h"
#include "ui/icon_font.h"
#include "ui/overlay_host.h"

#include <QAbstractListModel>
#include <QBoxLayout>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <memory>

namespace velmora::storefront {

QList<qsizetype> itemsMatching(const QStringList& texts, const QString& search) {
    QList<qsizetype> matching;
    const QString wanted = search.toLower();
    for (qsizetype i = 0; i < texts.size(); ++i)
        if (wanted.isEmpty() || texts[i].toLower().contains(wanted)) matching.append(i);
    return matching;
}

namespace custom_dropdown {

// "Select item": the closed control's text without a choice, fixed in both languages.
const QString& placeholderText() {
    static const QString text = QStringLiteral("Select item");
    return text;
}

// One row of the list per visible item; the rows themselves are widgets built as they come into view.
class RowsModel final : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;
    void setCount(qsizetype count) {
        beginResetModel();
        m_count = count;
        endResetModel();
    }
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : int(m_count); }
    QVariant data(const QModelIndex&, int) const override { return {}; }

private:
    qsizetype m_count = 0;
};

// Every row as tall as the first one built.
class RowsDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    int rowHeight = look::dropdownDefaultRowHeight;
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {1, rowHeight}; }
    void paint(QPainter*, const QStyleOptionViewItem&, const QModelIndex&) const override {}
};

// A row of the list: the item's own control over the highlight.
class Row final : public QWidget {
public:
    Row(qsizetype row, QWidget* content, std::function<void(qsizetype)> hovered,
        std::function<void(qsizetype)> clicked, QWidget* parent)
        : QWidget(parent)
        , m_row(row)
        , m_hovered(std::move(hovered))
        , m_clicked(std::move(clicked)) {
        setAttribute(Qt::WA_StyledBackground);
        setObjectName(QStringLiteral("dropdownRow"));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        if (content) {
            content->setParent(this);
            content->setAttribute(Qt::WA_TransparentForMouseEvents);
            layout->addWidget(content);
        }
        setCursor(Qt::PointingHandCursor);
    }
    void setHighlighted(bool on) {
        setStyleSheet(
            on ? QStringLiteral("#dropdownRow { background: %1; }").arg(look::css(look::dropdownRowHighlight))
               : QString());
        setProperty("highlighted", on);
    }

protected:
    void enterEvent(QEnterEvent* event) override {
        QWidget::enterEvent(event);
        // The preview follows once the toolkit has told every widget the pointer left: a pointer that
        // comes straight from the preview is still leaving the preview's widgets, which the new preview
        // replaces.
        QMetaObject::invokeMethod(
            this, [this] { m_hovered(m_row); }, Qt::QueuedConnection);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_clicked(m_row);
    }

private:
    qsizetype m_row;
    std::function<void(qsizetype)> m_hovered;
    std::function<void(qsizetype)> m_clicked;
};

} // namespace custom_dropdown

// The modal sheet over the window: a scrim, and the panel at the window's bottom.
class DropdownSheet final : public QWidget {
public:
    DropdownSheet(CustomDropdownBase* owner, QWidget* window)
        : QWidget(window)
        , m_owner(owner) {
        setObjectName(QStringLiteral("dropdownSheet"));
        setAttribute(Qt::WA_StyledBackground);
        setStyleSheet(
            QStringLiteral("#dropdownSheet { background: %1; }").arg(look::css(look::strongShadow)));
        setFocusPolicy(Qt::StrongFocus);
        m_panel = new QWidget(this);
        m_panel->setObjectName(QStringLiteral("dropdownPanel"));
        m_panel->setAttribute(Qt::WA_StyledBackground);
        m_panel->setStyleSheet(
            QStringLiteral("#dropdownPanel { background: %1; }").arg(look::css(look::white)));

        m_search = new QLineEdit(m_panel);
        m_search->setPlaceholderText(S::current().CUSTOMDROPDOWN_search());
        m_search->setTextMargins(look::dropdownSearchPaddingX, look::dropdownSearchPaddingY,
                                 look::dropdownSearchPaddingX, look::dropdownSearchPaddingY);
        m_search->addAction(
            QIcon(iconPixmap(solidIcon(0xF002), look::dropdownSearchPaddingX * 2, look::greyText)),
            QLineEdit::TrailingPosition);
        m_search->setText(owner->m_search);
        connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
            if (m_owner) m_owner->searchChanged(text);
        });

        m_list = new QListView(m_panel);
        m_list->setUniformItemSizes(true);
        m_list->setSelectionMode(QAbstractItemView::NoSelection);
        m_list->setFrameShape(QFrame::NoFrame);
        m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        m_model = new custom_dropdown::RowsModel(m_list);
        m_delegate = new custom_dropdown::RowsDelegate(m_list);
        m_list->setModel(m_model);
        m_list->setItemDelegate(m_delegate);
        connect(m_list->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { buildVisibleRows(); });

        m_preview = new QWidget(m_panel);
        m_preview->setObjectName(QStringLiteral("dropdownPreview"));
        m_preview->setAttribute(Qt::WA_StyledBackground);
        m_preview->setStyleSheet(
            QStringLiteral("#dropdownPreview { background: %1; }").arg(look::css(look::faintShadow)));
        m_previewLayout = new QVBoxLayout(m_preview);
        m_previewLayout->setContentsMargins(0, 0, 0, 0);

        auto* searchColumn = new QVBoxLayout;
        searchColumn->setContentsMargins(0, 0, 0, 0);
        searchColumn->addWidget(m_search);
        searchColumn->addWidget(m_list, 1);
        if (isLandscape(window)) {
            auto* row = new QHBoxLayout(m_panel);
            row->setContentsMargins(0, 0, 0, 0);
            row->setSpacing(0);
            auto* column = new QWidget(m_panel);
            column->setFixedWidth(look::dropdownSearchColumnWidth);
            column->setLayout(searchColumn);
            row->addWidget(column);
            auto* divider = new QWidget(m_panel);
            divider->setObjectName(QStringLiteral("dropdownDivider"));
            divider->setAttribute(Qt::WA_StyledBackground);
            divider->setFixedWidth(look::dropdownDividerWidth + look::dropdownDividerLine);
            divider->setStyleSheet(QStringLiteral("#dropdownDivider { border-left: %1px solid %2; }")
                                       .arg(look::dropdownDividerLine)
                                       .arg(look::css(look::softShadow)));
            row->addWidget(divider);
            row->addWidget(m_preview, 1);
        } else {
            auto* column = new QVBoxLayout(m_panel);
            column->setContentsMargins(0, 0, 0, 0);
            column->setSpacing(0);
            column->addWidget(m_preview, 1);
            column->addLayout(searchColumn, 1);
        }
        window->installEventFilter(this);
        place();
        rise();
        refreshRows();
        refreshPreview();
        show();
        raise();
        setFocus();
    }

    // The drop-down goes away while its sheet is open: the sheet follows without a word.
    void detach() {
        m_owner = nullptr;
        hide();
        deleteLater();
    }

    [[nodiscard]] QLineEdit* search() const { return m_search; }
    [[nodiscard]] QListView* list() const { return m_list; }
    [[nodiscard]] QWidget* preview() const { return m_preview; }

    void refreshRows() {
        m_rows.clear();
        m_model->setCount(m_owner ? m_owner->m_visible.size() : 0);
        buildVisibleRows();
    }

    void refreshPreview() {
        while (QLayoutItem* item = m_previewLayout->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        if (!m_owner) return;
        if (QWidget* content = m_owner->buildPreview(m_preview)) {
            m_previewLayout->addWidget(content);
            content->show();
        }
        for (auto it = m_rows.cbegin(); it != m_rows.cend(); ++it)
            if (it.value()) it.value()->setHighlighted(isPreviewed(it.key()));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parentWidget() && event->type() == QEvent::Resize) place();
        return QWidget::eventFilter(watched, event);
    }
    void mousePressEvent(QMouseEvent* event) override {
        // A click on the scrim closes the sheet without a choice.
        if (!m_panel->geometry().contains(event->position().toPoint())) close();
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape)
            close();
        else
            QWidget::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent* event) override {
        QWidget::closeEvent(event);
        deleteLater();
    }
    void showEvent(QShowEvent* event) override {
        QWidget::showEvent(event);
        buildVisibleRows();
    }

private:
    // The panel slides up from the window's bottom edge into its place.
    void rise() {
        const QPoint end = m_panel->pos();
        auto* slide = new QPropertyAnimation(m_panel, "pos", this);
        slide->setDuration(Animations::duration(look::dropdownSheetRise));
        slide->setStartValue(QPoint(end.x(), parentWidget()->height()));
        slide->setEndValue(end);
        slide->setEasingCurve(QEasingCurve::OutCubic);
        slide->start(QAbstractAnimation::DeleteWhenStopped);
        m_rise = slide;
    }

    void place() {
        if (m_rise) m_rise->stop(); // a resize puts the panel in its place at once
        const QWidget* window = parentWidget();
        setGeometry(window->rect());
        const int height = qRound(window->height() * look::dropdownSheetHeightShare);
        m_panel->setGeometry(0, window->height() - height, window->width(), height);
        buildVisibleRows();
    }

    [[nodiscard]] bool isPreviewed(qsizetype row) const {
        if (!m_owner) return false;
        const auto previewed = m_owner->previewedText();
        const QStringList texts = m_owner->itemTexts();
        const qsizetype item = m_owner->m_visible.value(row, -1);
        return previewed && item >= 0 && item < texts.size() && texts[item] == *previewed;
    }

    // The rows in view get their widgets; the others wait until they scroll into view.
    void buildVisibleRows() {
        const int count = m_model->rowCount({});
        if (count == 0 || !m_owner) return;
        if (m_rows.isEmpty()) {
            // Every row as tall as the first item's control.
            std::unique_ptr<QWidget> sample(m_owner->buildRow(m_owner->m_visible.first(), nullptr));
            const int height = sample ? sample->sizeHint().height() : 0;
            if (height > 0 && height != m_delegate->rowHeight) {
                m_delegate->rowHeight = height;
                m_list->doItemsLayout();
            }
        }
        const QModelIndex first = m_list->indexAt(QPoint(1, 1));
        const QModelIndex last = m_list->indexAt(QPoint(1, m_list->viewport()->height() - 1));
        const int from = first.isValid() ? first.row() : 0;
        const int to = last.isValid() ? last.row() : count - 1;
        for (int row = from; row <= to && row < count; ++row) {
            if (m_rows.contains(row)) continue;
            auto* widget = new custom_dropdown::Row(
                row, m_owner->buildRow(m_owner->m_visible[row], nullptr),
                [this](qsizetype r) {
                    if (m_owner) m_owner->hoverRow(r);
                },
                [this](qsizetype r) {
                    if (m_owner) m_owner->clickRow(r);
                },
                m_list->viewport());
            widget->setHighlighted(isPreviewed(row));
            m_list->setIndexWidget(m_model->index(row), widget);
            m_rows.insert(row, widget);
        }
    }

    CustomDropdownBase* m_owner; // null once the drop-down has gone
    QWidget* m_panel = nullptr;
    QPointer<QPropertyAnimation> m_rise;
    QLineEdit* m_search = nullptr;
    QListView* m_list = nullptr;
    custom_dropdown::RowsModel* m_model = nullptr;
    custom_dropdown::RowsDelegate* m_delegate = nullptr;
    QWidget* m_preview = nullptr;
    QVBoxLayout* m_previewLayout = nullptr;
    QHash<qsizetype, QPointer<custom_dropdown::Row>> m_rows;
};

CustomDropdownBase::CustomDropdownBase(QWidget* parent)
    : QAbstractButton(parent) {
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(0, 0, 0, 0);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    connect(this, &QAbstractButton::clicked, this, &CustomDropdownBase::showDropdown);
}

CustomDropdownBase::~CustomDropdownBase() {
    if (m_sheet) m_sheet->detach();
}

void CustomDropdownBase::showDropdown() {
    if (isOpen()) return;
    QWidget* host = OverlayHost::window() ? OverlayHost::window() : window();
    previewSelected();
    m_sheet = new DropdownSheet(this, host);
}

bool CustomDropdownBase::isOpen() const {
    return m_sheet && m_sheet->isVisible();
}

QLineEdit* CustomDropdownBase::searchField() const {
    return m_sheet ? m_sheet->search() : nullptr;
}

QListView* CustomDropdownBase::listView() const {
    return m_sheet ? m_sheet->list() : nullptr;
}

QWidget* CustomDropdownBase::previewPane() const {
    return m_sheet ? m_sheet->preview() : nullptr;
}

void CustomDropdownBase::closeDropdown() {
    if (m_sheet) m_sheet->close();
}

void CustomDropdownBase::hoverRow(qsizetype row) {
    if (row < 0 || row >= m_visible.size()) return;
    previewItem(m_visible[row]);
    redrawPreview();
}

void CustomDropdownBase::clickRow(qsizetype row) {
    if (row < 0 || row >= m_visible.size()) return;
    const qsizetype item = m_visible[row];
    // Closed first: the owner may replace this drop-down when it hears of the choice.
    closeDropdown();
    chooseItem(item);
}

void CustomDropdownBase::itemsChanged() {
    m_visible = itemsMatching(itemTexts(), m_search);
    if (m_sheet) m_sheet->refreshRows();
}

void CustomDropdownBase::redrawShown() {
    delete m_shown;
    m_shown = buildShown(this);
    if (!m_shown) {
        auto* placeholder = new QLabel(custom_dropdown::placeholderText(), this);
        placeholder->setFont(look::dropdownPlaceholderFont());
        m_shown = placeholder;
    }
    m_shown->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_row->addWidget(m_shown);
    m_shown->show();
    updateGeometry();
}

void CustomDropdownBase::redrawPreview() {
    if (m_sheet) m_sheet->refreshPreview();
}

void CustomDropdownBase::searchChanged(const QString& text) {
    m_search = text;
    m_visible = itemsMatching(itemTexts(), m_search);
    if (m_sheet) m_sheet->refreshRows();
}

void CustomDropdownBase::paintEvent(QPaintEvent*) {
    // The shown item's control draws the whole face.
}

} // namespace velmora::storefront

#include "moc_custom_dropdown.cpp"
