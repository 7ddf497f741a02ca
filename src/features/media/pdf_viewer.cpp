#include "features/media/pdf_viewer.h"

#include "core/clock.h"
#include "features/media/full_window_page.h"
#include "features/media/my_back_button.h"
#include "features/media/pdf_printing.h"
#include "frame/desktop_window_buttons.h"
#include "l10n/language_change.h"
#include "l10n/s.h"
#include "net/plain_http_client.h"
#include "platform/file_dialogs.h"
#include "platform/file_opener.h"
#include "platform/pdf_document.h"
#include "ui/app_theme.h"
#include "ui/circular_button.h"
#include "ui/loading_overlay.h"
#include "ui/look.h"
#include "ui/progress_line.h"
#include "ui/toasts.h"

#include <QCoroCore>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QPainter>
#include <QPointer>
#include <QSaveFile>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryFile>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

Q_LOGGING_CATEGORY(lcPdfViewer, "velmora.media.pdf")

namespace velmora::media {
namespace pdf_viewer_detail {

constexpr IconGlyph kZoomIn = solidIcon(0xF067);   // plus
constexpr IconGlyph kZoomOut = solidIcon(0xF068);  // minus
constexpr IconGlyph kDownload = solidIcon(0xF019); // download
constexpr IconGlyph kOpen = solidIcon(0xF08E);     // arrow out of a square
constexpr IconGlyph kPrint = solidIcon(0xF02F);    // printer
constexpr int kMaxBaseNameLength = 80;

bool isPdf(const QByteArray& bytes) {
    return bytes.startsWith("%PDF-");
}

} // namespace pdf_viewer_detail

QString pdfDocumentAddress(const QString& link, qint64 nowMs) {
    return link + (link.contains(u'?') ? u'&' : u'?') + QStringLiteral("t=") + QString::number(nowMs);
}

PdfPagesLayout layoutPdfPages(const QList<QSizeF>& pageSizes, QSizeF window) {
    PdfPagesLayout layout;
    const qreal m = look::pdfMargin;
    const auto n = qreal(pageSizes.size());
    qreal maxW = 0;
    qreal maxH = 0;
    for (const QSizeF& page : pageSizes) {
        maxW = std::max(maxW, page.width());
        maxH = std::max(maxH, page.height());
    }
    if (pageSizes.isEmpty() || maxW <= 0 || maxH <= 0) return layout;
    const qreal s = std::max<qreal>(0, std::min((window.width() - (n + 1) * m) / (n * maxW),
                                                (window.height() - look::pdfHeightReserve - 2 * m) / maxH));
    const qreal bottom = maxH * s + look::pdfBottomMargins * m;
    qreal x = m;
    for (const QSizeF& page : pageSizes) {
        const qreal w = page.width() * s;
        const qreal h = page.height() * s;
        layout.pages.append(QRectF(x, bottom - h, w, h));
        x += w + m;
    }
    layout.size = QSizeF(x, bottom);
    return layout;
}

qreal steppedPdfZoom(qreal zoom, int direction) {
    return std::clamp(zoom + direction * look::pdfZoomStep, look::pdfMinZoom, look::pdfMaxZoom);
}

qreal doubleTapPdfZoom(qreal zoom) {
    return zoom >= look::pdfMaxZoom ? look::pdfMinZoom : steppedPdfZoom(zoom, 1);
}

QString linkFileName(const QString& link) {
    const QString path = QUrl(link).path(QUrl::FullyDecoded);
    const qsizetype slash = path.lastIndexOf(u'/');
    const QString segment = slash < 0 ? path : path.mid(slash + 1);
    // A plain file name: no directory part of either kind survives.
    return QFileInfo(QString(segment).replace(u'\\', u'/')).fileName();
}

QString pdfTempBaseName(const QString& fileName) {
    QString cleaned;
    for (const QChar c : fileName)
        cleaned.append(c.isLetterOrNumber() || c == u'-' || c == u'_' || c == u'.' ? c : u'_');
    while (cleaned.startsWith(u'.'))
        cleaned.remove(0, 1);
    if (cleaned.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) cleaned.chop(4);
    cleaned = cleaned.left(pdf_viewer_detail::kMaxBaseNameLength);
    return (cleaned.isEmpty() ? QStringLiteral("document") : cleaned) + QStringLiteral(".pdf");
}

QString saveAndOpenPdf(const QByteArray& bytes, const QString& fileName) {
    // Only a PDF is handed to the system's application for PDFs.
    if (!pdf_viewer_detail::isPdf(bytes)) {
        qCWarning(lcPdfViewer).noquote() << "Error saving or opening PDF: the download is no PDF document";
        return {};
    }
    // A new file of a generated name: nothing in the temporary folder is replaced or followed.
    QString base = pdfTempBaseName(fileName);
    base.chop(4);
    QTemporaryFile file(QDir(QDir::tempPath()).filePath(base + QStringLiteral("-XXXXXX.pdf")));
    file.setAutoRemove(false);
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush()) {
        qCWarning(lcPdfViewer).noquote() << "Error saving or opening PDF: " + file.errorString();
        if (file.isOpen()) file.remove();
        return {};
    }
    const QString path = file.fileName();
    file.close();
    if (!platform::FileOpener::current().open(path)) {
        qCWarning(lcPdfViewer).noquote() << "Error saving or opening PDF: the system could not open the file";
        return {};
    }
    return path;
}

// ---- PdfPagesView ----------------------------------------------------------------------------------------

PdfPagesView::PdfPagesView(QWidget* parent)
    : QWidget(parent) {}

void PdfPagesView::setDocument(platform::PdfDocument* document) {
    m_document = document;
    relayout();
}

void PdfPagesView::setWindowSize(QSizeF window) {
    if (window == m_window) return;
    m_window = window;
    relayout();
}

void PdfPagesView::setZoom(qreal zoom) {
    if (zoom == m_zoom) return;
    m_zoom = zoom;
    relayout();
}

QList<QRectF> PdfPagesView::drawnPages() const {
    QList<QRectF> pages;
    for (const QRectF& page : m_layout.pages)
        pages.append(QRectF(page.topLeft() * m_zoom, page.size() * m_zoom));
    return pages;
}

void PdfPagesView::relayout() {
    QList<QSizeF> sizes;
    if (m_document)
        for (int page = 0; page < m_document->pageCount(); ++page)
            sizes.append(m_document->pagePointSize(page));
    m_layout = layoutPdfPages(sizes, m_window);
    m_rendered = QList<QImage>(sizes.size());
    const QSizeF drawn = m_layout.size.isValid() ? m_layout.size * m_zoom : QSizeF(0, 0);
    setFixedSize(int(std::ceil(drawn.width())), int(std::ceil(drawn.height())));
    update();
}

void PdfPagesView::paintEvent(QPaintEvent* event) {
    if (!m_document) return;
    QPainter painter(this);
    const QList<QRectF> pages = drawnPages();
    const qreal ratio = devicePixelRatioF();
    for (qsizetype i = 0; i < pages.size(); ++i) {
        const QRectF& page = pages[i];
        if (!page.intersects(event->rect())) continue;
        const QSize pixels = (page.size() * ratio).toSize();
        if (m_rendered[i].size() != pixels) {
            m_rendered[i] = m_document->render(int(i), pixels);
            m_rendered[i].setDevicePixelRatio(ratio);
        }
        painter.fillRect(page, Qt::white);
        painter.drawImage(page.topLeft(), m_rendered[i]);
    }
}

void PdfPagesView::mouseDoubleClickEvent(QMouseEvent*) {
    emit doubleTapped();
}

// ---- PDFViewer -------------------------------------------------------------------------------------------

PDFViewer::PDFViewer(QString link, QWidget* parent)
    : QWidget(parent)
    , m_link(std::move(link))
    // Made once per opening: a redraw or a resize keeps the loaded document, its zoom and its position.
    , m_address(pdfDocumentAddress(m_link, Clock::nowMs()))
    , m_scroll(new QScrollArea(this))
    , m_pages(new PdfPagesView)
    , m_progress(new ProgressLine(this)) {
    using namespace pdf_viewer_detail;
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        QStringLiteral("velmora--media--PDFViewer { background: %1; }").arg(look::css(look::black)));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new DesktopWindowButtons(false, this));

    // The pages stand from the left in document order in either language.
    m_scroll->setLayoutDirection(Qt::LeftToRight);
    m_scroll->setWidget(m_pages);
    m_scroll->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: %1; }")
                                .arg(look::css(look::pdfBackground)));
    layout->addWidget(m_scroll, 1);
    connect(m_pages, &PdfPagesView::doubleTapped, this,
            [this] { setZoom(doubleTapPdfZoom(m_pages->zoom())); });

    m_bar = new QWidget(this);
    m_bar->setObjectName(QStringLiteral("pdfBar"));
    m_bar->setAttribute(Qt::WA_StyledBackground);
    m_bar->setStyleSheet(
        QStringLiteral("#pdfBar { background: %1; }").arg(look::css(look::pdfBarBackground)));
    auto* row = new QHBoxLayout(m_bar);
    row->setContentsMargins(look::pdfBarPadding, look::pdfBarPadding, look::pdfBarPadding,
                            look::pdfBarPadding);
    row->setSpacing(look::pdfBarSpacing);
    layout->addWidget(m_bar);
    buildButtons(true);

    m_backTab = new BackButtonTab([this] { emit backPressed(); }, this);
    m_progress->setFixedSize(look::pdfProgressWidth, look::pdfProgressHeight);
    m_progress->setBusy(true);
    m_progress->setColours(&DashboardPalette::color1, look::black);

    l10n::onLanguageChanged(this, [this] { retranslate(); });
    QCoro::connect(load(), this, [] {});
}

PDFViewer::~PDFViewer() = default;

QCoro::Task<> PDFViewer::load() {
    QPointer<PDFViewer> self(this);
    QPointer<ProgressLine> progress(m_progress);
    const net::PlainHttpClient::Progress onProgress = [progress](qint64 received, qint64 total) {
        if (!progress) return;
        if (total > 0)
            progress->setValue(double(std::min(received, total)) / double(total));
        else
            progress->setBusy(true);
    };
    QCoro::Task<net::PlainResponse> fetch = net::PlainHttpClient::get(QUrl(m_address), onProgress);
    const net::PlainResponse response = co_await std::move(fetch);
    if (!self) co_return;
    if (!response.ok()) {
        m_progress->hide();
        qCWarning(lcPdfViewer).noquote()
            << "the document could not be fetched:"
            << (response.error.isEmpty() ? QString::number(response.status.value_or(0)) : response.error);
        emit loaded(false);
        co_return;
    }
    m_document = platform::readPdfDocument(response.body);
    m_progress->hide();
    if (m_document->pageCount() <= 0) {
        qCWarning(lcPdfViewer) << "the document could not be read";
        emit loaded(false);
        co_return;
    }
    m_ready = true;
    m_pages->setDocument(m_document.get());
    setZoom(look::pdfMinZoom);
    m_scroll->horizontalScrollBar()->setValue(0);
    m_scroll->verticalScrollBar()->setValue(0);
    emit loaded(true);
}

void PDFViewer::setZoom(qreal zoom) {
    // The point in the middle of the view stays where it is.
    QScrollBar* horizontal = m_scroll->horizontalScrollBar();
    QScrollBar* vertical = m_scroll->verticalScrollBar();
    const qreal before = m_pages->zoom();
    const QPointF middle(horizontal->value() + m_scroll->viewport()->width() / 2.0,
                         vertical->value() + m_scroll->viewport()->height() / 2.0);
    m_pages->setZoom(zoom);
    const QPointF moved = middle * (zoom / before);
    horizontal->setValue(int(moved.x() - m_scroll->viewport()->width() / 2.0));
    vertical->setValue(int(moved.y() - m_scroll->viewport()->height() / 2.0));
}

void PDFViewer::zoomIn() {
    setZoom(steppedPdfZoom(m_pages->zoom(), 1));
}

void PDFViewer::zoomOut() {
    setZoom(steppedPdfZoom(m_pages->zoom(), -1));
}

// The link itself (without the time), under the loading overlay; nothing on any failure, which is
// written to the diagnostic output only.
namespace pdf_viewer_saving {

QCoro::Task<std::optional<QByteArray>> fetchForSaving(QString link) {
    showMyLoading();
    QCoro::Task<net::PlainResponse> fetch = net::PlainHttpClient::get(QUrl(link));
    const net::PlainResponse response = co_await std::move(fetch);
    LoadingOverlay::instance().dismiss();
    if (!response.ok()) {
        qCWarning(lcPdfViewer).noquote()
            << "Error printing PDF: " +
                   (response.status ? QStringLiteral("Failed to load PDF") : response.error);
        co_return std::nullopt;
    }
    co_return response.body;
}

} // namespace pdf_viewer_saving

QCoro::Task<> PDFViewer::open() {
    const QString link = m_link;
    QCoro::Task<std::optional<QByteArray>> fetch = pdf_viewer_saving::fetchForSaving(link);
    const std::optional<QByteArray> bytes = co_await std::move(fetch);
    if (bytes) saveAndOpenPdf(*bytes, linkFileName(link));
}

QCoro::Task<> PDFViewer::download() {
    const QString link = m_link;
    QCoro::Task<std::optional<QByteArray>> fetch = pdf_viewer_saving::fetchForSaving(link);
    const std::optional<QByteArray> bytes = co_await std::move(fetch);
    if (!bytes) co_return;
    const std::optional<QString> target = platform::FileDialogs::current().saveFile(linkFileName(link));
    if (!target) co_return;
    QSaveFile file(*target);
    if (!file.open(QIODevice::WriteOnly) || file.write(*bytes) != bytes->size() || !file.commit()) {
        qCWarning(lcPdfViewer).noquote() << "Error printing PDF: " + file.errorString();
        co_return;
    }
    toastSuccessShow(S::current().VIEWER_saved({.fileName = QFileInfo(*target).fileName()}));
}

bool PDFViewer::print() {
    if (!m_ready) {
        toastErrorShow(S::current().VIEWER_printNotReady());
        return false;
    }
    return PrintDialogs::current().print(*m_document, linkFileName(m_link), this);
}

void PDFViewer::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        emit backPressed();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PDFViewer::buildButtons(bool landscape) {
    using namespace pdf_viewer_detail;
    if (m_buttonsLandscape == landscape) return;
    m_buttonsLandscape = landscape;
    qDeleteAll(m_buttons);
    m_buttons.clear();
    auto* row = static_cast<QHBoxLayout*>(m_bar->layout());
    while (QLayoutItem* item = row->takeAt(0))
        delete item;
    row->addStretch();
    const qreal iconSize = landscape ? look::pdfButtonIconWide : look::pdfButtonIconNarrow;
    const auto addButton = [&](IconGlyph icon, std::function<void()> action) {
        auto* button = new CircularButton(&DashboardPalette::color1, &DashboardPalette::color2, icon,
                                          iconSize, std::move(action), m_bar);
        row->addWidget(button);
        m_buttons.append(button);
    };
    addButton(kZoomIn, [this] { zoomIn(); });
    addButton(kZoomOut, [this] { zoomOut(); });
    addButton(kDownload, [this] { QCoro::connect(download(), this, [] {}); });
    addButton(kOpen, [this] { QCoro::connect(open(), this, [] {}); });
    addButton(kPrint, [this] { print(); });
    row->addStretch();
    retranslate();
}

void PDFViewer::retranslate() {
    const S s = S::current();
    const QStringList tips{s.VIEWER_zoomIn(), s.VIEWER_zoomOut(), s.VIEWER_download(), s.VIEWER_open(),
                           s.VIEWER_print()};
    for (qsizetype i = 0; i < m_buttons.size() && i < tips.size(); ++i)
        m_buttons[i]->setToolTip(tips[i]);
}

void PDFViewer::placeOverlays() {
    const QRect area = m_scroll->geometry();
    placeBackTab(m_backTab, area);
    m_progress->move(area.left() + (area.width() - m_progress->width()) / 2,
                     area.top() + look::pdfProgressTop);
    m_progress->raise();
}

void PDFViewer::resizeEvent(QResizeEvent*) {
    m_pages->setWindowSize(window()->size());
    buildButtons(isLandscape(window()->width()));
    placeOverlays();
}

void PDFViewer::showEvent(QShowEvent*) {
    m_pages->setWindowSize(window()->size());
    buildButtons(isLandscape(window()->width()));
    placeOverlays();
}

void openPdfViewer(const QString& link) {
    auto* viewer = new PDFViewer(link);
    QObject::connect(viewer, &PDFViewer::backPressed, viewer, [viewer] { closeFullWindowPage(viewer); });
    pushFullWindowPage(viewer);
}

} // namespace velmora::media

#include "moc_pdf_viewer.cpp"
