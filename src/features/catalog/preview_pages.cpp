#include "features/catalog/preview_pages.h"

#include "api/api_caller.h"
#include "api/product_endpoints.h"
#include "features/catalog/catalog_look.h"
#include "l10n/s.h"
#include "net/remote_picture.h"
#include "ui/alert_dialogs.h"
#include "ui/app_theme.h"
#include "ui/custom_loading.h"
#include "ui/custom_text_field.h"
#include "ui/form_dialog.h"
#include "ui/icon_font.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <qcoro/qcorosignal.h>

#include <algorithm>
#include <memory>

namespace velmora::catalog {

namespace preview_pages {

std::optional<qint64> pageOf(const QString& part, qint64 pageCount) {
    static const QRegularExpression digits(QStringLiteral("^\\+?[0-9]+$"));
    if (!digits.match(part).hasMatch()) return std::nullopt;
    bool ok = false;
    const qint64 page = part.toLongLong(&ok);
    if (!ok || page < 1 || page > pageCount) return std::nullopt;
    return page;
}

// The save as a task of its own, so that its answer arrives in the dialog's callback.
QCoro::Task<net::Result<DigitalFileEntity>> saveChoice(api::DigitalFileChange change) {
    co_return co_await api::APICaller::instance().products().updateDigitalFile(change);
}

constexpr IconGlyph documentIcon = regularIcon(0xF15B);
constexpr IconGlyph checkBadge = solidIcon(0xF058);

// The pages of one opening: the choice, the typed text's state and each page's thumbnail.
struct State {
    DigitalFileEntity file;
    qint64 total = 0;
    QSet<qint64> selected;
    bool invalid = false;
    bool saving = false;
    QHash<qint64, QImage> thumbnails;
    QSet<qint64> asked;
    QSet<qint64> failed;
};

class PageModel : public QAbstractListModel {
public:
    PageModel(std::shared_ptr<State> state, QObject* parent)
        : QAbstractListModel(parent)
        , m_state(std::move(state)) {}
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(m_state->total);
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        const qint64 page = index.row() + 1;
        if (role == Qt::DisplayRole) return QString::number(page);
        if (role == Qt::CheckStateRole) return m_state->selected.contains(page) ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    void changedAll() {
        if (m_state->total > 0) emit dataChanged(index(0), index(int(m_state->total) - 1));
    }
    // The page's thumbnail; its one fetch starts on the first ask.
    QImage thumbnail(qint64 page) {
        if (const auto found = m_state->thumbnails.constFind(page); found != m_state->thumbnails.cend())
            return *found;
        if (m_state->asked.contains(page) || !m_state->file.id) return {};
        m_state->asked.insert(page);
        QPointer<PageModel> self(this);
        const qint64 fileId = *m_state->file.id;
        QCoro::connect(api::APICaller::instance().products().getDigitalFilePageThumbnail(fileId, page), this,
                       [self, page](const std::optional<QByteArray>& bytes) {
                           if (!self) return;
                           const QImage image =
                               bytes ? net::decodePicture(*bytes, look::previewTileWidth * 2) : QImage();
                           if (image.isNull())
                               self->m_state->failed.insert(page);
                           else
                               self->m_state->thumbnails.insert(page, image);
                           const QModelIndex at = self->index(int(page) - 1);
                           emit self->dataChanged(at, at);
                       });
        return {};
    }
    [[nodiscard]] bool failed(qint64 page) const {
        return m_state->failed.contains(page) || !m_state->file.id;
    }
    [[nodiscard]] bool chosen(qint64 page) const { return m_state->selected.contains(page); }

private:
    std::shared_ptr<State> m_state;
};

class TileDelegate : public QStyledItemDelegate {
public:
    TileDelegate(PageModel* pages, QObject* parent)
        : QStyledItemDelegate(parent)
        , m_pages(pages) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const qint64 page = index.row() + 1;
        const bool chosen = m_pages->chosen(page);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const QRect tile = option.rect.adjusted(look::previewTileGap / 2, look::previewTileGap / 2,
                                                -look::previewTileGap / 2, -look::previewTileGap / 2);
        const QRect picture = tile.adjusted(0, 0, 0, -look::previewNumberHeight);
        painter->setPen(Qt::NoPen);
        painter->setBrush(look::white);
        painter->drawRoundedRect(picture, look::optionRowRadius, look::optionRowRadius);
        const QImage image = m_pages->thumbnail(page);
        if (!image.isNull()) {
            const QSize fitted = image.size().scaled(picture.size() - QSize(8, 8), Qt::KeepAspectRatio);
            painter->drawImage(
                QRect(picture.center() - QPoint(fitted.width() / 2, fitted.height() / 2), fitted), image);
        } else if (m_pages->failed(page)) {
            paintIcon(*painter, picture, documentIcon, look::previewIconSize, look::greyText);
        } else {
            painter->setPen(QPen(AppTheme::palette().color1, 2));
            const QRect ring(picture.center() - QPoint(10, 10), QSize(20, 20));
            painter->drawArc(ring, 0, 270 * 16);
        }
        painter->setBrush(Qt::NoBrush);
        painter->setPen(chosen ? QPen(AppTheme::palette().color1, 3) : QPen(look::hairline, 1));
        painter->drawRoundedRect(picture, look::optionRowRadius, look::optionRowRadius);
        if (chosen) {
            const int side = look::previewBadgeSize;
            const QRect logical(picture.right() - side - 4, picture.top() + 4, side, side);
            const QRect badge = QStyle::visualRect(option.direction, picture, logical);
            painter->setPen(Qt::NoPen);
            painter->setBrush(look::white);
            painter->drawEllipse(badge.adjusted(2, 2, -2, -2));
            paintIcon(*painter, badge, checkBadge, side, AppTheme::palette().color1);
        }
        QFont font = look::optionSmallFont();
        font.setBold(chosen);
        painter->setFont(font);
        painter->setPen(look::selectorValueText);
        painter->drawText(QRect(tile.left(), picture.bottom(), tile.width(), look::previewNumberHeight),
                          Qt::AlignCenter, QString::number(page));
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        const int height = int(look::previewTileWidth / look::previewTileAspect);
        return {look::previewTileWidth + look::previewTileGap,
                height + look::previewNumberHeight + look::previewTileGap};
    }

private:
    PageModel* m_pages;
};

} // namespace preview_pages

std::optional<QSet<qint64>> parsePreviewPages(const std::optional<QString>& text, qint64 pageCount) {
    if (!text || text->trimmed().isEmpty()) return QSet<qint64>{};
    QString normal;
    normal.reserve(text->size());
    for (const QChar c : *text) {
        const char16_t u = c.unicode();
        if (u >= 0x0660 && u <= 0x0669)
            normal.append(QChar(u'0' + (u - 0x0660)));
        else if (u >= 0x06F0 && u <= 0x06F9)
            normal.append(QChar(u'0' + (u - 0x06F0)));
        else if (u == u';' || u == 0x060C || u == 0x061B)
            normal.append(u',');
        else if (u == 0x2013 || u == 0x2014 || u == 0x2212)
            normal.append(u'-');
        else
            normal.append(c);
    }
    static const QRegularExpression aroundDash(QStringLiteral("\\s*-\\s*"));
    static const QRegularExpression separators(QStringLiteral("[,\\s]+"));
    normal.replace(aroundDash, QStringLiteral("-"));
    QSet<qint64> pages;
    for (const QString& piece : normal.split(separators, Qt::SkipEmptyParts)) {
        const QStringList parts = piece.split(u'-');
        if (parts.size() == 1) {
            const auto page = preview_pages::pageOf(parts[0], pageCount);
            if (!page) return std::nullopt;
            pages.insert(*page);
        } else if (parts.size() == 2) {
            const auto first = preview_pages::pageOf(parts[0], pageCount);
            const auto last = preview_pages::pageOf(parts[1], pageCount);
            if (!first || !last) return std::nullopt;
            for (qint64 page = std::min(*first, *last); page <= std::max(*first, *last); ++page)
                pages.insert(page);
        } else {
            return std::nullopt;
        }
    }
    return pages;
}

QString formatPreviewPages(const QSet<qint64>& pages) {
    QList<qint64> sorted(pages.begin(), pages.end());
    std::sort(sorted.begin(), sorted.end());
    QStringList pieces;
    for (qsizetype k = 0; k < sorted.size();) {
        qsizetype end = k;
        while (end + 1 < sorted.size() && sorted[end + 1] == sorted[end] + 1)
            ++end;
        pieces.append(end == k ? QString::number(sorted[k])
                               : QStringLiteral("%1-%2").arg(sorted[k]).arg(sorted[end]));
        k = end + 1;
    }
    return pieces.join(QStringLiteral(", "));
}

QCoro::Task<std::optional<DigitalFileEntity>> showDigitalPreviewPagePicker(QWidget* context,
                                                                           DigitalFileEntity file) {
    using namespace preview_pages;
    auto state = std::make_shared<State>();
    state->file = file;
    state->total = std::max<qint64>(0, file.totalPages.value_or(0));
    state->selected = parsePreviewPages(file.previewPages, state->total).value_or(QSet<qint64>{});
    const S s = S::current();

    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("previewPicker"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    auto* hint = new QLabel(s.ADDEDITPRODUCT_previewPickerHint(), body);
    hint->setWordWrap(true);
    column->addWidget(hint);
    auto* box = new CustomTextField({.hint = QStringLiteral("1-3, 7"),
                                     .icon = std::nullopt,
                                     .textDirection = Qt::LeftToRight,
                                     .text = formatPreviewPages(state->selected)},
                                    body);
    QLineEdit* field = box->input();
    field->setObjectName(QStringLiteral("pageList"));
    column->addWidget(box);
    auto* error = new QLabel(s.ADDEDITPRODUCT_previewPickerInvalid({.pageCount = int(state->total)}), body);
    error->setObjectName(QStringLiteral("pageListError"));
    error->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::dangerText)));
    error->hide();
    column->addWidget(error);
    auto* countLine = new QHBoxLayout;
    auto* count = new QLabel(body);
    count->setObjectName(QStringLiteral("selectedCount"));
    countLine->addWidget(count, 1);
    auto* clear = new QPushButton(s.ADDEDITPRODUCT_previewPickerClear(), body);
    clear->setObjectName(QStringLiteral("clearPages"));
    auto* firstFive = new QPushButton(s.ADDEDITPRODUCT_previewPickerFirstFive(), body);
    firstFive->setObjectName(QStringLiteral("firstFive"));
    countLine->addWidget(clear);
    countLine->addWidget(firstFive);
    column->addLayout(countLine);
    auto* grid = new QListView(body);
    grid->setObjectName(QStringLiteral("pageGrid"));
    grid->setViewMode(QListView::IconMode);
    grid->setResizeMode(QListView::Adjust);
    grid->setMovement(QListView::Static);
    grid->setUniformItemSizes(true);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setFrameShape(QFrame::NoFrame);
    auto* pages = new PageModel(state, grid);
    grid->setModel(pages);
    grid->setItemDelegate(new TileDelegate(pages, grid));
    grid->setMinimumHeight(look::previewGridMinHeight);
    column->addWidget(grid, 1);

    const QString title = s.ADDEDITPRODUCT_digitalFilesChoosePreview() + QStringLiteral(" - ") +
                          file.displayName.value_or(QString());
    // The text's problem shows under it; Save waits for a list that reads.
    const std::function<FormCheck<api::DigitalFileChange>(FormDialog&)> build =
        [=](FormDialog& form) -> FormCheck<api::DigitalFileChange> {
        form.addWidget(body);
        QPointer<QAbstractButton> save = form.saveButton();
        const auto redraw = [state, count, error, save, pages, s] {
            count->setText(s.ADDEDITPRODUCT_previewPickerSelected(
                {.selected = int(state->selected.size()), .pageCount = int(state->total)}));
            error->setVisible(state->invalid);
            if (save) save->setEnabled(!state->invalid);
            pages->changedAll();
        };
        const auto setAll = [state, field, redraw](QSet<qint64> chosen) {
            state->selected = std::move(chosen);
            const QSignalBlocker quiet(field);
            field->setText(formatPreviewPages(state->selected));
            state->invalid = false;
            redraw();
        };
        QObject::connect(field, &QLineEdit::textChanged, body, [state, redraw](const QString& text) {
            const auto read = parsePreviewPages(text, state->total);
            state->invalid = !read;
            if (read) state->selected = *read;
            redraw();
        });
        QObject::connect(grid, &QListView::clicked, body, [state, setAll](const QModelIndex& index) {
            QSet<qint64> chosen = state->selected;
            const qint64 page = index.row() + 1;
            if (!chosen.remove(page)) chosen.insert(page);
            setAll(chosen);
        });
        QObject::connect(clear, &QPushButton::clicked, body, [setAll] { setAll({}); });
        QObject::connect(firstFive, &QPushButton::clicked, body, [state, setAll] {
            QSet<qint64> chosen;
            for (qint64 page = 1; page <= std::min<qint64>(state->total, 5); ++page)
                chosen.insert(page);
            setAll(chosen);
        });
        redraw();
        return [state, field]() -> Checked<api::DigitalFileChange> {
            if (!state->file.id || state->invalid) return FieldProblem{field->objectName(), {}};
            return api::DigitalFileChange{.fileId = *state->file.id,
                                          .previewPages = formatPreviewPages(state->selected)};
        };
    };
    const FormSend<api::DigitalFileChange, DigitalFileEntity> send =
        [](api::DigitalFileChange change) -> QCoro::Task<std::optional<DigitalFileEntity>> {
        const auto answer = co_await saveChoice(std::move(change));
        if (answer.failed() || !answer.entity()) co_return std::nullopt; // its toast said why
        co_return *answer.entity();
    };
    co_return co_await showFormDialog<api::DigitalFileChange, DigitalFileEntity>(
        context, [title] { return title; }, build, send,
        {.icon = documentIcon,
         .width = look::previewDialogWidth,
         .maxHeight = look::previewDialogHeight,
         .saveName = QStringLiteral("save"),
         .cancelName = QStringLiteral("cancel")});
}

} // namespace velmora::catalog
