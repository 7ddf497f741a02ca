#include "features/catalog/digital_files.h"

#include "api/api_caller.h"
#include "api/product_endpoints.h"
#include "features/catalog/catalog_look.h"
#include "features/catalog/preview_pages.h"
#include "l10n/isolate.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "platform/file_dialogs.h"
#include "ui/alert_dialogs.h"
#include "ui/app_theme.h"
#include "ui/buttons.h"
#include "ui/card.h"
#include "ui/custom_loading.h"
#include "ui/custom_text_field.h"
#include "ui/form_dialog.h"
#include "ui/icon_font.h"
#include "ui/page_access.h"
#include "ui/row_drag_handle.h"
#include "ui/toasts.h"
#include "ui/wizard_dropdown.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <qcoro/qcorosignal.h>

#include <cmath>

namespace velmora::catalog {

namespace digital_files {

constexpr IconGlyph pdfIcon = regularIcon(0xF1C1);
constexpr IconGlyph wordIcon = regularIcon(0xF1C2);
constexpr IconGlyph excelIcon = regularIcon(0xF1C3);
constexpr IconGlyph pen = solidIcon(0xF304);
constexpr IconGlyph trash = solidIcon(0xF1F8);

QColor kindColour(qint64 kind) {
    return kind == 2   ? look::digitalWordColour
           : kind == 3 ? look::digitalExcelColour
                       : look::digitalPdfColour;
}

IconGlyph kindIcon(qint64 kind) {
    return kind == 2 ? wordIcon : kind == 3 ? excelIcon : pdfIcon;
}

qint64 storedKind(const DigitalFileEntity& file) {
    return file.fileType == 2 || file.fileType == 3 ? *file.fileType : 1;
}

QString accessLabel(qint64 mode, const S& s) {
    switch (mode) {
    case 2:
        return s.ADDEDITPRODUCT_digitalFilesReadAndDownload();
    case 3:
        return s.ADDEDITPRODUCT_digitalFilesDownloadOnly();
    default:
        return s.ADDEDITPRODUCT_digitalFilesReadOnly();
    }
}

// The envelope's message of a failed upload, or none when no envelope came back.
std::optional<QString> uploadError(const net::ResultState& answer) {
    if (answer.unanswered() || answer.message().isEmpty()) return std::nullopt;
    return answer.message();
}

// Changes on the server are refused to a member who may only view the page.
bool readOnly() {
    return PageAccess::currentPageIsReadOnly();
}

} // namespace digital_files

QString digitalFileSize(std::optional<qint64> bytes) {
    const qint64 count = std::max<qint64>(0, bytes.value_or(0));
    if (count < 1024 * 1024) return QStringLiteral("%1 KB").arg((count + 1023) / 1024);
    return QStringLiteral("%1 MB").arg(double(count) / (1024.0 * 1024.0), 0, 'f', 1);
}

QString digitalFileName(const QString& path) {
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return cut < 0 ? path : path.mid(cut + 1);
}

qint64 digitalFileKind(const QString& name) {
    const QString lower = name.toLower();
    if (lower.endsWith(QLatin1String(".doc")) || lower.endsWith(QLatin1String(".docx"))) return 2;
    if (lower.endsWith(QLatin1String(".xlsx")) || lower.endsWith(QLatin1String(".xlsm"))) return 3;
    return 1;
}

// ---- the state --------------------------------------------------------------------------------------------

DigitalFilesSectionState::DigitalFilesSectionState(Options options, QObject* parent)
    : QObject(parent)
    , m_options(std::move(options)) {}

bool DigitalFilesSectionState::rowBusy(const DigitalFileEntity& file) const {
    return m_reordering || (file.id && m_busyIds.contains(*file.id));
}

int DigitalFilesSectionState::count() const {
    return int(m_files.size() + m_pending.size() + m_failed.size() + m_uploading.size());
}

void DigitalFilesSectionState::configure(Options options) {
    const bool newProduct = options.productId != m_options.productId;
    m_options = std::move(options);
    takeInitialFailed();
    if (newProduct || !m_loadStarted) QCoro::connect(loadIfNeeded(), this, [] {});
}

void DigitalFilesSectionState::takeInitialFailed() {
    if (m_initialFailedTaken || m_options.initialFailed.isEmpty()) return;
    m_initialFailedTaken = true;
    m_failed.append(m_options.initialFailed);
    emit changed();
}

QCoro::Task<> DigitalFilesSectionState::loadIfNeeded() {
    if (!m_options.productId || m_loadStarted) co_return;
    QPointer<DigitalFilesSectionState> self(this);
    m_loadStarted = true;
    m_loading = true;
    emit changed();
    const qint64 productId = *m_options.productId;
    const auto answer = co_await api::APICaller::instance().products().getDigitalFiles(productId);
    if (!self) co_return;
    m_loading = false;
    if (!answer.failed()) m_files = answer.entity() ? *answer.entity() : QList<DigitalFileEntity>{};
    emit changed();
}

QCoro::Task<> DigitalFilesSectionState::pickFiles() {
    if (!isNewProduct() && digital_files::readOnly()) co_return;
    QPointer<DigitalFilesSectionState> self(this);
    const platform::FileTypeGroup documents{S::current().FILES_documents(),
                                            {"pdf", "doc", "docx", "xlsx", "xlsm"}};
    const QStringList paths = platform::FileDialogs::current().openFiles({documents}, true);
    for (const QString& path : paths) {
        if (!self) co_return;
        if (count() >= kMaxDigitalFiles) break;
        const QString name = digitalFileName(path);
        if (QFileInfo(path).size() > kMaxDigitalFileBytes) {
            toastErrorShow(S::current().ADDEDITPRODUCT_digitalFilesTooBig({.fileName = name}));
            continue;
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) continue;
        PendingDigitalFile picked{
            .bytes = file.readAll(), .name = name, .accessMode = 1, .error = std::nullopt};
        if (isNewProduct()) {
            m_pending.append(picked);
            emit changed();
        } else {
            co_await uploadNow(picked, false);
        }
    }
}

QCoro::Task<> DigitalFilesSectionState::uploadNow(PendingDigitalFile file, bool activateProduct) {
    QPointer<DigitalFilesSectionState> self(this);
    const quint64 ticket = ++m_nextTicket;
    m_uploading.append(file);
    m_uploadingTickets.append(ticket);
    emit changed();
    api::DigitalFileUpload upload{.productId = m_options.productId.value_or(0),
                                  .fileBytes = file.bytes,
                                  .fileName = file.name,
                                  .accessMode = file.accessMode,
                                  .activateProduct = activateProduct};
    const auto answer = co_await api::APICaller::instance().products().uploadDigitalFile(upload);
    if (!self) co_return;
    const qsizetype at = m_uploadingTickets.indexOf(ticket);
    if (at >= 0) {
        m_uploading.removeAt(at);
        m_uploadingTickets.removeAt(at);
    }
    if (!answer.failed() && answer.entity()) {
        m_files.append(*answer.entity());
    } else {
        file.error = digital_files::uploadError(answer);
        m_failed.append(file);
    }
    emit changed();
}

QCoro::Task<> DigitalFilesSectionState::retry(int failedIndex) {
    if (failedIndex < 0 || failedIndex >= m_failed.size() || digital_files::readOnly()) co_return;
    bool activate = false;
    if (m_failed.size() == 1 && m_uploading.isEmpty() && m_options.isProductActive)
        activate = m_options.isProductActive().value_or(false);
    const PendingDigitalFile file = m_failed.takeAt(failedIndex);
    co_await uploadNow(file, activate);
}

QList<DigitalFileEntity> DigitalFilesSectionState::keepingNewer(const QList<DigitalFileEntity>& list) const {
    QList<DigitalFileEntity> kept = list;
    QSet<qint64> ids;
    for (const DigitalFileEntity& f : list)
        ids.insert(f.id.value_or(0));
    for (const DigitalFileEntity& f : m_files)
        if (!ids.contains(f.id.value_or(0))) kept.append(f);
    return kept;
}

QCoro::Task<> DigitalFilesSectionState::reorder(int from, int to) {
    if (from < to) --to;
    if (from == to) co_return;
    if (isNewProduct()) {
        if (from < 0 || from >= m_pending.size() || to < 0 || to >= m_pending.size()) co_return;
        m_pending.move(from, to);
        emit changed();
        co_return;
    }
    if (m_reordering || !m_uploading.isEmpty() || digital_files::readOnly()) co_return;
    if (from < 0 || from >= m_files.size() || to < 0 || to >= m_files.size()) co_return;
    QPointer<DigitalFilesSectionState> self(this);
    const QList<DigitalFileEntity> snapshot = m_files;
    m_reordering = true;
    m_files.move(from, to);
    emit changed();
    QList<qint64> ids;
    for (const DigitalFileEntity& f : m_files)
        ids.append(f.id.value_or(0));
    const qint64 productId = *m_options.productId;
    api::ProductEndpoints& products = api::APICaller::instance().products();
    std::optional<QList<DigitalFileEntity>> taken;
    const auto answer = co_await products.reorderDigitalFiles(ids, productId);
    if (!self) co_return;
    if (!answer.failed()) {
        taken = answer.entity() ? *answer.entity() : QList<DigitalFileEntity>{};
    } else {
        const auto fetched = co_await products.getDigitalFiles(productId);
        if (!self) co_return;
        if (!fetched.failed()) taken = fetched.entity() ? *fetched.entity() : QList<DigitalFileEntity>{};
    }
    m_reordering = false;
    m_files = keepingNewer(taken.value_or(snapshot));
    emit changed();
}

QCoro::Task<> DigitalFilesSectionState::update(qint64 fileId, std::optional<QString> displayName,
                                               std::optional<qint64> accessMode) {
    if (digital_files::readOnly()) co_return;
    QPointer<DigitalFilesSectionState> self(this);
    m_busyIds.insert(fileId);
    emit changed();
    api::DigitalFileChange change{.fileId = fileId, .displayName = displayName, .accessMode = accessMode};
    const auto answer = co_await api::APICaller::instance().products().updateDigitalFile(change);
    if (!self) co_return;
    m_busyIds.remove(fileId);
    if (!answer.failed() && answer.entity()) replace(*answer.entity());
    emit changed();
}

void DigitalFilesSectionState::replace(const DigitalFileEntity& file) {
    for (DigitalFileEntity& f : m_files)
        if (f.id == file.id) f = file;
}

QCoro::Task<> DigitalFilesSectionState::rename(int fileIndex) {
    if (fileIndex < 0 || fileIndex >= m_files.size() || !m_files[fileIndex].id || digital_files::readOnly())
        co_return;
    QPointer<DigitalFilesSectionState> self(this);
    const DigitalFileEntity file = m_files[fileIndex];
    const std::function<FormCheck<QString>(FormDialog&)> build =
        [&file](FormDialog& form) -> FormCheck<QString> {
        auto* box = new CustomTextField({.icon = std::nullopt, .text = file.displayName.value_or(QString())});
        QLineEdit* field = box->input();
        field->setObjectName(QStringLiteral("renameField"));
        field->setMaxLength(look::digitalNameMaxLength);
        form.addWidget(box);
        return [field] { return Checked<QString>(field->text().trimmed()); };
    };
    const std::optional<QString> result = co_await showFormDialog<QString>(
        dialogContext, [] { return S::current().ADDEDITPRODUCT_digitalFilesRename(); }, build,
        {.icon = digital_files::pen,
         .saveName = QStringLiteral("save"),
         .cancelName = QStringLiteral("cancel")});
    if (!self || !result || result->isEmpty() || *result == file.displayName.value_or(QString())) co_return;
    const qint64 fileId = *file.id;
    const std::optional<QString> name = *result;
    const std::optional<qint64> sameMode;
    co_await update(fileId, name, sameMode);
}

QCoro::Task<> DigitalFilesSectionState::setAccessMode(int fileIndex, qint64 mode) {
    if (fileIndex < 0 || fileIndex >= m_files.size() || !m_files[fileIndex].id) co_return;
    if (m_files[fileIndex].accessMode.value_or(1) == mode) co_return;
    const qint64 fileId = *m_files[fileIndex].id;
    const std::optional<qint64> changed = mode;
    const std::optional<QString> sameName;
    co_await update(fileId, sameName, changed);
}

QCoro::Task<> DigitalFilesSectionState::remove(int fileIndex) {
    if (fileIndex < 0 || fileIndex >= m_files.size() || !m_files[fileIndex].id || digital_files::readOnly())
        co_return;
    QPointer<DigitalFilesSectionState> self(this);
    const qint64 fileId = *m_files[fileIndex].id;
    const S s = S::current();
    const QString question = s.ADDEDITPRODUCT_digitalFilesDeleteConfirm();
    const QString title = s.ADDEDITPRODUCT_digitalFilesDelete();
    const bool yes = co_await confirm(dialogContext, digital_files::trash, question, title);
    if (!self || !yes) co_return;
    m_busyIds.insert(fileId);
    emit changed();
    const auto answer = co_await api::APICaller::instance().products().deleteDigitalFile(fileId);
    if (!self) co_return;
    m_busyIds.remove(fileId);
    const bool removed = !answer.failed();
    if (removed) m_files.removeIf([fileId](const DigitalFileEntity& f) { return f.id == fileId; });
    emit changed();
    if (removed && answer.raw().is_boolean() && answer.raw().get<bool>()) {
        toastInfoShow(s.ADDEDITPRODUCT_digitalFilesLastDeleted());
        if (m_options.onLastFileDeleted) m_options.onLastFileDeleted();
    }
}

QCoro::Task<> DigitalFilesSectionState::choosePreview(int fileIndex) {
    if (fileIndex < 0 || fileIndex >= m_files.size() || !m_files[fileIndex].id || digital_files::readOnly())
        co_return;
    QPointer<DigitalFilesSectionState> self(this);
    const DigitalFileEntity file = m_files[fileIndex];
    const std::optional<DigitalFileEntity> updated =
        co_await showDigitalPreviewPagePicker(dialogContext, file);
    if (!self || !updated) co_return;
    replace(*updated);
    emit changed();
}

void DigitalFilesSectionState::setPendingAccessMode(int index, qint64 mode) {
    if (index >= 0 && index < m_pending.size()) m_pending[index].accessMode = mode;
    emit changed();
}

void DigitalFilesSectionState::setFailedAccessMode(int index, qint64 mode) {
    if (index >= 0 && index < m_failed.size()) m_failed[index].accessMode = mode;
    emit changed();
}

void DigitalFilesSectionState::removePending(int index) {
    if (index >= 0 && index < m_pending.size()) m_pending.removeAt(index);
    emit changed();
}

void DigitalFilesSectionState::removeFailed(int index) {
    if (index >= 0 && index < m_failed.size()) m_failed.removeAt(index);
    emit changed();
}

QCoro::Task<QList<PendingDigitalFile>> DigitalFilesSectionState::uploadPendingFiles(qint64 productId,
                                                                                    bool activateProduct) {
    QPointer<DigitalFilesSectionState> self(this);
    QList<PendingDigitalFile> failures;
    const QList<PendingDigitalFile> batch = m_pending;
    for (qsizetype k = 0; k < batch.size(); ++k) {
        PendingDigitalFile file = batch[k];
        const bool activate = activateProduct && k == batch.size() - 1 && failures.isEmpty();
        api::DigitalFileUpload upload{.productId = productId,
                                      .fileBytes = file.bytes,
                                      .fileName = file.name,
                                      .accessMode = file.accessMode,
                                      .activateProduct = activate};
        const auto answer = co_await api::APICaller::instance().products().uploadDigitalFile(upload);
        if (answer.failed() || answer.success() != true) {
            file.error = digital_files::uploadError(answer);
            failures.append(file);
        }
    }
    if (self) {
        m_pending.clear();
        emit changed();
    }
    co_return failures;
}

// ---- the section ------------------------------------------------------------------------------------------

DigitalFilesSection::DigitalFilesSection(DigitalFilesSectionState::Options options, QWidget* parent)
    : QWidget(parent)
    , m_state(new DigitalFilesSectionState({}, this))
    , m_options(std::move(options)) {
    m_state->dialogContext = this;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_hint = new QLabel(this);
    m_hint->setWordWrap(true);
    m_hint->setStyleSheet(QStringLiteral("color: %1;").arg(look::css(look::greyText)));
    column->addWidget(m_hint);
    m_rows = new QVBoxLayout;
    m_rows->setSpacing(look::optionGap);
    column->addLayout(m_rows);
    m_add = new QPushButton(iconPixmap(icons::plus, look::optionIconSize, look::greyText), QString(), this);
    m_add->setObjectName(QStringLiteral("addFiles"));
    m_add->setCursor(Qt::PointingHandCursor);
    connect(m_add, &QPushButton::clicked, this,
            [this] { QCoro::connect(m_state->pickFiles(), this, [] {}); });
    column->addWidget(m_add, 0, Qt::AlignLeading);
    connect(m_state, &DigitalFilesSectionState::changed, this, [this] { redraw(); });
    retranslate();
    l10n::onLanguageChanged(this, [this] { retranslate(); });
}

void DigitalFilesSection::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_shown) return;
    m_shown = true;
    m_state->configure(m_options);
}

void DigitalFilesSection::retranslate() {
    const S s = S::current();
    m_hint->setText(l10n::pageLine(s.ADDEDITPRODUCT_digitalFilesHint()));
    m_add->setText(s.ADDEDITPRODUCT_digitalFilesAdd());
    redraw();
}

QWidget* DigitalFilesSection::rowOf(const QString& identity) const {
    for (QWidget* row : m_rowWidgets)
        if (row->property("identity").toString() == identity) return row;
    return nullptr;
}

QWidget* DigitalFilesSection::card(qint64 kind, const QString& title, const QString& subtitle, bool failed,
                                   QWidget* parent) {
    auto* row = new Panel({.border = failed ? look::digitalFailedBorder : look::hairline,
                           .radius = qreal(look::optionCardRadius)},
                          parent);
    row->setObjectName(QStringLiteral("digitalFileRow"));
    auto* icon = new IconView(digital_files::kindIcon(kind), look::previewIconSize,
                              digital_files::kindColour(kind), row);
    icon->setObjectName(QStringLiteral("fileKind"));
    auto* name = new QLabel(title, row);
    name->setObjectName(QStringLiteral("fileTitle"));
    name->setFont(look::optionHeadingFont());
    name->setWordWrap(true);
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* under = new QLabel(subtitle, row);
    under->setObjectName(QStringLiteral("fileSubtitle"));
    under->setFont(look::optionSmallFont());
    under->setWordWrap(true);
    under->setStyleSheet(
        QStringLiteral("color: %1;").arg(look::css(failed ? look::dangerText : look::greyText)));
    return row;
}

void DigitalFilesSection::arrange(QWidget* row, const RowParts& parts) const {
    auto* icon = row->findChild<QWidget*>(QStringLiteral("fileKind"));
    auto* name = row->findChild<QLabel*>(QStringLiteral("fileTitle"));
    auto* under = row->findChild<QLabel*>(QStringLiteral("fileSubtitle"));
    // Two lines of title on the wide line, four on a narrow card.
    name->setMaximumHeight(name->fontMetrics().lineSpacing() *
                           (m_wide ? look::digitalTitleLinesWide : look::digitalTitleLinesNarrow));
    auto* top = new QHBoxLayout;
    if (parts.handle) top->addWidget(parts.handle);
    top->addWidget(icon);
    auto* texts = new QVBoxLayout;
    texts->addWidget(name);
    if (m_wide) {
        // Everything on one line.
        texts->addWidget(under);
        top->addLayout(texts, 1);
        if (parts.ring) top->addWidget(parts.ring);
        if (parts.access) {
            parts.access->setFixedWidth(look::digitalAccessWidth);
            top->addWidget(parts.access);
        }
        if (parts.main) top->addWidget(parts.main);
        for (QWidget* action : parts.icons)
            top->addWidget(action);
        top->setContentsMargins(look::optionCardPadding, look::pickerRowPadding, look::optionCardPadding,
                                look::pickerRowPadding);
        row->setLayout(top);
        return;
    }
    // Narrow: the icon actions beside the subtitle, the access mode and the main action halving a second
    // line.
    auto* subline = new QHBoxLayout;
    subline->addWidget(under, 1);
    for (QWidget* action : parts.icons)
        subline->addWidget(action);
    texts->addLayout(subline);
    top->addLayout(texts, 1);
    if (parts.ring) top->addWidget(parts.ring);
    auto* column = new QVBoxLayout(row);
    column->setContentsMargins(look::optionCardPadding, look::pickerRowPadding, look::optionCardPadding,
                               look::pickerRowPadding);
    column->addLayout(top);
    if (parts.access || parts.main) {
        auto* second = new QHBoxLayout;
        if (parts.access) {
            parts.access->setMinimumWidth(0);
            parts.access->setMaximumWidth(QWIDGETSIZE_MAX);
            second->addWidget(parts.access, 1);
        }
        if (parts.main) second->addWidget(parts.main, 1);
        column->addLayout(second);
    }
}

void DigitalFilesSection::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool wide = width() >= look::digitalWideFrame;
    if (wide == m_wide) return;
    m_wide = wide;
    static_cast<QVBoxLayout*>(layout())->setAlignment(m_add, wide ? Qt::AlignLeading : Qt::Alignment());
    redraw();
}

void DigitalFilesSection::redraw() {
    using namespace digital_files;
    for (QWidget* row : std::as_const(m_rowWidgets)) {
        m_rows->removeWidget(row);
        row->hide();
        row->deleteLater();
    }
    m_rowWidgets.clear();
    m_fileRows.clear();
    m_pendingRows.clear();
    const S s = S::current();
    const bool readOnly = !m_state->isNewProduct() && digital_files::readOnly();
    const auto accessChoice = [&s](qint64 mode, QWidget* parent) {
        // Modes 1 to 3 in their order.
        auto* choice = new WizardDropdown(QString(), false, parent);
        choice->setOutlined();
        choice->setObjectName(QStringLiteral("accessMode"));
        QList<DropdownItem> modes;
        for (qint64 m = 1; m <= 3; ++m)
            modes.append({.text = accessLabel(m, s)});
        choice->setItems(std::move(modes));
        choice->setSelectedIndex(int(std::clamp<qint64>(mode, 1, 3)) - 1);
        return choice;
    };
    const auto add = [this](QWidget* row) {
        m_rows->addWidget(row);
        m_rowWidgets.append(row);
    };
    if (m_state->loading()) {
        auto* ring = new ProgressRing(&DashboardPalette::color1, 2, this);
        ring->setFixedSize(look::productSearchIndicator, look::productSearchIndicator);
        add(ring);
    }
    const QList<DigitalFileEntity>& files = m_state->files();
    for (int k = 0; k < files.size(); ++k) {
        const DigitalFileEntity& f = files[k];
        const bool busy = m_state->rowBusy(f);
        const QString preview =
            f.previewPageCount.value_or(0) >= 1
                ? s.ADDEDITPRODUCT_digitalFilesPreviewCount({.count = int(*f.previewPageCount)})
                : s.ADDEDITPRODUCT_digitalFilesNoPreview();
        const QString subtitle =
            QStringList{s.ADDEDITPRODUCT_digitalFilesPages({.count = int(f.totalPages.value_or(0))}),
                        l10n::isolate(digitalFileSize(f.fileSizeBytes), Qt::LeftToRight), preview}
                .join(QStringLiteral(" · "));
        const QString title = f.displayName.value_or(QString()).isEmpty()
                                  ? f.originalFileName.value_or(QString())
                                  : *f.displayName;
        QWidget* row = card(storedKind(f), title, subtitle, false, this);
        row->setProperty("identity", QStringLiteral("digital_file_%1").arg(f.id.value_or(0)));
        RowParts parts;
        if (files.size() >= 2) {
            auto* handle = new RowDragHandle(
                k,
                [this](int from, QPoint at) {
                    QCoro::connect(m_state->reorder(from, dropGap(m_fileRows, at)), this, [] {});
                },
                row);
            handle->setEnabled(!busy && m_state->uploading().isEmpty() && !readOnly);
            parts.handle = handle;
        }
        if (busy) {
            auto* ring = new ProgressRing(&DashboardPalette::color1, 2, row);
            ring->setFixedSize(look::productSearchIndicator, look::productSearchIndicator);
            parts.ring = ring;
        }
        auto* access = accessChoice(f.accessMode.value_or(1), row);
        access->setPickEnabled(!busy && !readOnly);
        access->setEnabled(!busy && !readOnly);
        connect(access, &WizardDropdown::picked, this,
                [this, k](int index) { QCoro::connect(m_state->setAccessMode(k, index + 1), this, [] {}); });
        parts.access = access;
        auto* previewButton = new QPushButton(s.ADDEDITPRODUCT_digitalFilesChoosePreview(), row);
        previewButton->setObjectName(QStringLiteral("choosePreview"));
        previewButton->setEnabled(!busy && !readOnly);
        connect(previewButton, &QPushButton::clicked, this,
                [this, k] { QCoro::connect(m_state->choosePreview(k), this, [] {}); });
        parts.main = previewButton;
        auto* rename = new QPushButton(iconPixmap(pen, look::optionIconSize, look::greyText), QString(), row);
        rename->setObjectName(QStringLiteral("rename"));
        rename->setToolTip(s.ADDEDITPRODUCT_digitalFilesRename());
        rename->setEnabled(!busy && !readOnly);
        connect(rename, &QPushButton::clicked, this,
                [this, k] { QCoro::connect(m_state->rename(k), this, [] {}); });
        parts.icons << rename;
        auto* remove =
            new QPushButton(iconPixmap(trash, look::optionIconSize, look::dangerText), QString(), row);
        remove->setObjectName(QStringLiteral("delete"));
        remove->setToolTip(s.ADDEDITPRODUCT_digitalFilesDelete());
        remove->setEnabled(!busy && !readOnly);
        connect(remove, &QPushButton::clicked, this,
                [this, k] { QCoro::connect(m_state->remove(k), this, [] {}); });
        parts.icons << remove;
        arrange(row, parts);
        add(row);
        m_fileRows.append(row);
    }
    const QList<PendingDigitalFile>& pending = m_state->pending();
    for (int k = 0; k < pending.size(); ++k) {
        const PendingDigitalFile& p = pending[k];
        QWidget* row = card(digitalFileKind(p.name), p.name,
                            digitalFileSize(p.bytes.size()) + QStringLiteral(" · ") +
                                s.ADDEDITPRODUCT_digitalFilesPending(),
                            false, this);
        row->setProperty("identity", QStringLiteral("pending_%1").arg(k));
        RowParts parts;
        if (pending.size() >= 2)
            parts.handle = new RowDragHandle(
                k,
                [this](int from, QPoint at) {
                    QCoro::connect(m_state->reorder(from, dropGap(m_pendingRows, at)), this, [] {});
                },
                row);
        auto* access = accessChoice(p.accessMode, row);
        connect(access, &WizardDropdown::picked, this,
                [this, k](int index) { m_state->setPendingAccessMode(k, index + 1); });
        parts.access = access;
        auto* previewButton = new QPushButton(s.ADDEDITPRODUCT_digitalFilesChoosePreview(), row);
        previewButton->setEnabled(false);
        previewButton->setToolTip(s.ADDEDITPRODUCT_digitalFilesSaveFirst());
        parts.main = previewButton;
        auto* remove =
            new QPushButton(iconPixmap(trash, look::optionIconSize, look::dangerText), QString(), row);
        remove->setObjectName(QStringLiteral("delete"));
        remove->setToolTip(s.ADDEDITPRODUCT_digitalFilesDelete());
        connect(remove, &QPushButton::clicked, this, [this, k] { m_state->removePending(k); });
        parts.icons << remove;
        arrange(row, parts);
        add(row);
        m_pendingRows.append(row);
    }
    const QList<PendingDigitalFile>& failed = m_state->failed();
    for (int k = 0; k < failed.size(); ++k) {
        const PendingDigitalFile& f = failed[k];
        const QString reason = f.error.value_or(QString()).trimmed().isEmpty()
                                   ? s.ADDEDITPRODUCT_digitalFilesNotUploaded()
                                   : *f.error;
        QWidget* row = card(digitalFileKind(f.name), f.name, reason, true, this);
        row->setProperty("identity", QStringLiteral("failed_%1").arg(k));
        RowParts parts;
        auto* access = accessChoice(f.accessMode, row);
        connect(access, &WizardDropdown::picked, this,
                [this, k](int index) { m_state->setFailedAccessMode(k, index + 1); });
        parts.access = access;
        auto* retry = new QPushButton(s.ADDEDITPRODUCT_digitalFilesTryAgain(), row);
        retry->setObjectName(QStringLiteral("tryAgain"));
        retry->setEnabled(!readOnly);
        connect(retry, &QPushButton::clicked, this,
                [this, k] { QCoro::connect(m_state->retry(k), this, [] {}); });
        parts.main = retry;
        auto* remove =
            new QPushButton(iconPixmap(trash, look::optionIconSize, look::dangerText), QString(), row);
        remove->setObjectName(QStringLiteral("delete"));
        remove->setToolTip(s.ADDEDITPRODUCT_digitalFilesDelete());
        connect(remove, &QPushButton::clicked, this, [this, k] { m_state->removeFailed(k); });
        parts.icons << remove;
        arrange(row, parts);
        add(row);
    }
    for (const PendingDigitalFile& u : m_state->uploading()) {
        QWidget* row =
            card(digitalFileKind(u.name), u.name, s.ADDEDITPRODUCT_digitalFilesUploading(), false, this);
        auto* ring = new ProgressRing(&DashboardPalette::color1, 2, row);
        ring->setFixedSize(look::productSearchIndicator, look::productSearchIndicator);
        arrange(row, {.ring = ring});
        add(row);
    }
    m_add->setEnabled(!m_state->loading() && !readOnly);
}

} // namespace velmora::catalog

#include "moc_digital_files.cpp"
