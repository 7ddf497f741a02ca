#include "features/catalog/product_search.h"

#include "api/api_caller.h"
#include "api/product_endpoints.h"
#include "core/clock.h"
#include "core/store_languages.h"
#include "features/catalog/catalog_look.h"
#include "features/catalog/picker_list.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "ui/buttons.h"
#include "ui/custom_loading.h"
#include "ui/elided_text.h"
#include "ui/fit_text_label.h"
#include "ui/icon_font.h"
#include "ui/soft_shadow.h"
#include "ui/toasts.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace velmora::catalog {

namespace product_search {

constexpr IconGlyph magnifier = solidIcon(0xF002);
constexpr IconGlyph noPicture = solidIcon(0xF03E);

// A suggestion: the thumbnail, then the name on one line that shrinks to fit.
class SuggestionDelegate : public QStyledItemDelegate {
public:
    SuggestionDelegate(PickerRows* rows, QObject* parent)
        : QStyledItemDelegate(parent)
        , m_rows(rows) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const PickerRow& row = m_rows->row(index.row());
        const auto* view = qobject_cast<const QListView*>(option.widget);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        if (view && view->currentIndex() == index)
            painter->fillRect(option.rect, look::productSearchHighlight);
        const QRect rect = option.rect;
        const auto visual = [&](const QRect& logical) {
            return QStyle::visualRect(option.direction, rect, logical);
        };
        const int side = look::productSearchThumb;
        const QRect thumb = visual(
            QRect(rect.left() + look::pickerRowPadding, rect.top() + (rect.height() - side) / 2, side, side));
        const QImage image = row.picture.isEmpty() || m_rows->pictureFailed(row.picture)
                                 ? QImage()
                                 : m_rows->picture(row.picture);
        if (!image.isNull()) {
            const QSize fitted = image.size().scaled(thumb.size(), Qt::KeepAspectRatio);
            painter->setRenderHint(QPainter::SmoothPixmapTransform);
            painter->drawImage(
                QRect(thumb.center() - QPoint(fitted.width() / 2, fitted.height() / 2), fitted), image);
        } else if (row.picture.isEmpty() || m_rows->pictureFailed(row.picture)) {
            paintIcon(*painter, thumb, noPicture, look::productSearchMissingIconSize, look::missingImageIcon);
        }
        const int start = rect.left() + look::pickerRowPadding + side + look::pickerRowGap;
        const QRect name =
            visual(QRect(start, rect.top(), rect.right() - look::pickerRowPadding - start, rect.height()));
        const QFont font =
            fitFont(look::pickerRowFont(), row.name, name.width(), look::productSearchNameMinimum);
        painter->setFont(font);
        painter->setPen(look::selectorValueText);
        // The start side as an absolute one: the list's painter is right to left in Arabic and would turn a
        // plain right into left.
        const Qt::Alignment side_ = QStyle::visualAlignment(option.direction, Qt::AlignLeft);
        painter->drawText(name, Qt::AlignVCenter | side_,
                          elidedToFit(painter->fontMetrics(), row.name, Qt::ElideRight, name.width()));
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return {0, look::productSearchRowHeight};
    }

private:
    PickerRows* m_rows;
};

// The raised card that holds the suggestions.
class Card : public QWidget {
public:
    explicit Card(QWidget* parent)
        : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(look::selectorShadowBlur, 0, -look::selectorShadowBlur,
                                                   -look::selectorShadowBlur);
        paintSoftShadow(painter, box, look::productSearchRadius, look::softShadow, look::selectorShadowBlur);
        painter.setPen(Qt::NoPen);
        painter.setBrush(look::white);
        painter.drawRoundedRect(box, look::productSearchRadius, look::productSearchRadius);
    }
};

} // namespace product_search

bool CustomProductSearch::isArabic(const QString& text) {
    if (text.isEmpty()) return false;
    const char16_t c = text.front().unicode();
    return (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0xFB50 && c <= 0xFDFF) ||
           (c >= 0xFE70 && c <= 0xFEFF);
}

QString CustomProductSearch::displayName(const ProductEntity& product, const QString& language) {
    return StoreLanguages::pick(product.productNameEn, product.productNameAr, language);
}

CustomProductSearch::CustomProductSearch(Options options, QWidget* parent)
    : QWidget(parent)
    , m_options(std::move(options))
    , m_selected(m_options.selectedProduct) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(m_options.margin);
    auto* box = new QFrame(this);
    box->setObjectName(QStringLiteral("searchBox"));
    box->setFixedHeight(m_options.height > 0 ? m_options.height : look::productSearchHeight);
    box->setStyleSheet(
        QStringLiteral("QFrame#searchBox { background: %1; border: 1px solid %2; border-radius: %3px; }")
            .arg(look::css(look::white), look::css(look::productSearchOutline))
            .arg(look::productSearchRadius));
    outer->addWidget(box);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(look::pickerRowPadding, 0, look::pickerRowPadding, 0);
    m_input = new QLineEdit(box);
    m_input->setObjectName(QStringLiteral("productSearch"));
    m_input->setFrame(false);
    m_input->setFocusPolicy(Qt::StrongFocus);
    m_input->installEventFilter(this);
    if (m_selected) m_input->setText(displayName(*m_selected, QStringLiteral("en")));
    row->addWidget(m_input, 1);
    m_ring = new ProgressRing(&DashboardPalette::color1, 2, box);
    m_ring->setFixedSize(look::productSearchIndicator, look::productSearchIndicator);
    row->addWidget(m_ring);
    m_clear = new ActionButton(
        look::dangerText, icons::xmark, [this] { clearChoice(); }, box);
    m_clear->setObjectName(QStringLiteral("clearProduct"));
    row->addWidget(m_clear);
    row->addWidget(new IconView(product_search::magnifier, look::pickerIconSize, look::greyText, box));

    m_debounce.setSingleShot(true);
    connect(&m_debounce, &QTimer::timeout, this,
            [this] { QCoro::connect(search(m_pendingText, m_change), this, [] {}); });
    connect(m_input, &QLineEdit::textEdited, this, &CustomProductSearch::edited);

    m_rows =
        new PickerRows(product_search::noPicture, QSize(look::productSearchThumb, look::productSearchThumb),
                       look::productSearchThumbWidth, this);
    retranslate();
    l10n::onLanguageChanged(this, [this] { retranslate(); });
    redraw();
}

CustomProductSearch::~CustomProductSearch() {
    delete m_popup.data();
}

void CustomProductSearch::retranslate() {
    m_input->setPlaceholderText(S::current().searchProduct());
}

void CustomProductSearch::setSelectedProduct(std::optional<ProductEntity> product) {
    m_selected = std::move(product);
    redraw();
}

bool CustomProductSearch::suggestionsShown() const {
    return m_popup && m_popup->isVisible();
}

bool CustomProductSearch::searching() const {
    return !m_ring->isHidden();
}

QWidget* CustomProductSearch::clearButton() const {
    return m_clear;
}

void CustomProductSearch::edited(const QString& text) {
    ++m_change;
    if (m_selected) {
        // Editing a chosen product's name drops the choice instead of searching.
        m_input->clear();
        m_selected.reset();
        m_debounce.stop();
        m_suggestions.clear();
        redraw();
        if (m_options.onSelected) m_options.onSelected(std::nullopt);
        return;
    }
    if (text.isEmpty()) {
        m_debounce.stop();
        m_suggestions.clear();
        redraw();
        return;
    }
    m_queryIsArabic = isArabic(text);
    m_pendingText = text;
    Clock::start(m_debounce, look::productSearchPauseMs);
}

QCoro::Task<> CustomProductSearch::search(QString text, quint64 change) {
    QPointer<CustomProductSearch> self(this);
    m_response = Response::pending;
    redraw();
    const auto answer = co_await api::APICaller::instance().products().searchProductsForDashboard(text);
    if (!self) co_return;
    m_response = answer.failed() ? Response::failed : Response::answered;
    if (change == m_change) {
        m_suggestionsOf = change;
        m_suggestions = answer.entity() && !answer.failed() ? *answer.entity() : QList<ProductEntity>{};
    }
    redraw();
}

void CustomProductSearch::pick(int row) {
    if (row < 0 || row >= m_suggestions.size()) return;
    const ProductEntity product = m_suggestions[row];
    m_input->setText(displayName(product, language()));
    m_suggestions.clear();
    if (m_selected && m_selected->id == product.id) {
        redraw();
        toastInfoShow(S::current().sameProduct());
        return;
    }
    m_selected = product;
    redraw();
    if (m_options.onSelected) m_options.onSelected(m_selected);
}

void CustomProductSearch::clearChoice() {
    m_input->clear();
    m_selected.reset();
    ++m_change;
    m_suggestions.clear();
    redraw();
    if (m_options.onSelected) m_options.onSelected(std::nullopt);
}

void CustomProductSearch::redraw() {
    m_ring->setVisible(m_response == Response::pending && !m_input->text().isEmpty() && !m_selected);
    m_clear->setVisible(m_selected.has_value());
    QList<PickerRow> rows;
    for (const ProductEntity& p : m_suggestions) {
        const std::optional<QList<MediaEntity>>& photos = p.productPhotoDTOs;
        rows.append({.id = p.id.value_or(0),
                     .name = displayName(p, language()),
                     .picture = photos && !photos->isEmpty()
                                    ? photos->first().imageURLString.value_or(QString())
                                    : QString()});
    }
    m_rows->setRows(rows);
    const bool open = !rows.isEmpty() && m_input->hasFocus() && isVisible();
    if (open) {
        ensurePopup();
        m_list->setCurrentIndex(m_rows->index(0));
        placeList();
    }
    if (m_popup) {
        m_popup->setVisible(open);
        if (open) m_popup->raise();
    }
}

void CustomProductSearch::ensurePopup() {
    // The list lives on the window so that it can reach past the form's own bounds.
    QWidget* host = window();
    if (m_popup && m_popup->parentWidget() == host) return;
    if (m_popup && m_popup->parentWidget()) m_popup->parentWidget()->removeEventFilter(this);
    delete m_popup.data();
    m_popup = new product_search::Card(host);
    m_popup->setObjectName(QStringLiteral("productSuggestions"));
    auto* cardLayout = new QVBoxLayout(m_popup);
    cardLayout->setContentsMargins(look::selectorShadowBlur, look::pickerRowPadding / 2,
                                   look::selectorShadowBlur,
                                   look::selectorShadowBlur + look::pickerRowPadding / 2);
    m_list = new QListView(m_popup);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setUniformItemSizes(true);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setModel(m_rows);
    m_list->setItemDelegate(new product_search::SuggestionDelegate(m_rows, m_list));
    m_list->viewport()->setCursor(Qt::PointingHandCursor);
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex& index) { pick(index.row()); });
    cardLayout->addWidget(m_list);
    m_popup->hide();
    if (host != this) host->installEventFilter(this);
}

void CustomProductSearch::placeList() {
    if (!m_popup) return;
    QWidget* host = m_popup->parentWidget();
    const QPoint below = mapTo(host, QPoint(0, height() - contentsMargins().bottom()));
    const int rowsHeight = int(m_suggestions.size()) * look::productSearchRowHeight + look::pickerRowPadding +
                           look::selectorShadowBlur;
    const int listHeight = std::min(look::productSearchListMaxHeight, rowsHeight);
    m_popup->setGeometry(below.x() + contentsMargins().left() - look::selectorShadowBlur, below.y(),
                         width() - contentsMargins().left() - contentsMargins().right() +
                             2 * look::selectorShadowBlur,
                         listHeight);
}

bool CustomProductSearch::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_input) {
        if (event->type() == QEvent::FocusIn) redraw();
        if (event->type() == QEvent::FocusOut && m_popup) m_popup->hide();
        if (event->type() == QEvent::KeyPress && suggestionsShown()) {
            auto* key = static_cast<QKeyEvent*>(event);
            const int current = m_list->currentIndex().row(); // the first until the highlight moves
            const int count = m_rows->rowCount();
            if (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up) {
                const int next = std::clamp(current + (key->key() == Qt::Key_Down ? 1 : -1), 0, count - 1);
                m_list->setCurrentIndex(m_rows->index(next));
                m_list->scrollTo(m_rows->index(next));
                m_list->viewport()->update();
                return true;
            }
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                pick(std::max(0, current));
                return true;
            }
            if (key->key() == Qt::Key_Escape) {
                m_popup->hide();
                return true;
            }
        }
    } else if (m_popup && watched == m_popup->parentWidget() && event->type() == QEvent::Resize &&
               m_popup->isVisible()) {
        placeList();
    }
    return QWidget::eventFilter(watched, event);
}

void CustomProductSearch::hideEvent(QHideEvent* event) {
    if (m_popup) m_popup->hide();
    QWidget::hideEvent(event);
}

} // namespace velmora::catalog

#include "moc_product_search.cpp"
