#pragma once

// The digital files of a digital product: the documents its buyers receive, each with a display name,
// an access mode and preview pages. For a stored product every change is saved at once; for a new one
// the picked files wait in memory until the product form has saved the product and calls
// uploadPendingFiles.

#include "models/commerce/product_records.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace velmora::catalog {

// A picked file the server does not hold yet.
struct PendingDigitalFile {
    QByteArray bytes;
    QString name;
    qint64 accessMode = 1;
    std::optional<QString> error; // the message of its last failed upload
};

inline constexpr int kMaxDigitalFiles = 50;
inline constexpr qint64 kMaxDigitalFileBytes = 90LL * 1024 * 1024;

// "0 KB", "2 KB" for 1,025 bytes, "1.0 MB".
[[nodiscard]] QString digitalFileSize(std::optional<qint64> bytes);
// The picked path's file name, whichever separator the path uses.
[[nodiscard]] QString digitalFileName(const QString& path);
// 1 PDF, 2 Word, 3 Excel, from a picked file's name.
[[nodiscard]] qint64 digitalFileKind(const QString& name);

class DigitalFilesSectionState : public QObject {
    Q_OBJECT
public:
    struct Options {
        std::optional<qint64> productId;
        QList<PendingDigitalFile> initialFailed;
        std::function<std::optional<bool>()> isProductActive;
        std::function<void()> onLastFileDeleted;
    };
    explicit DigitalFilesSectionState(Options options, QObject* parent = nullptr);

    [[nodiscard]] const QList<DigitalFileEntity>& files() const { return m_files; }
    [[nodiscard]] const QList<PendingDigitalFile>& pending() const { return m_pending; }
    [[nodiscard]] const QList<PendingDigitalFile>& failed() const { return m_failed; }
    [[nodiscard]] const QList<PendingDigitalFile>& uploading() const { return m_uploading; }
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool reordering() const { return m_reordering; }
    [[nodiscard]] bool isNewProduct() const { return !m_options.productId; }
    [[nodiscard]] bool rowBusy(const DigitalFileEntity& file) const;

    [[nodiscard]] bool hasAnyFile() const { return !m_files.isEmpty() || !m_pending.isEmpty(); }
    [[nodiscard]] bool hasFailedFiles() const { return !m_failed.isEmpty(); }
    [[nodiscard]] bool isBusy() const {
        return !m_uploading.isEmpty() || !m_busyIds.isEmpty() || m_reordering;
    }

    // The first show, and a new configuration from the form.
    void configure(Options options);
    QCoro::Task<> pickFiles();
    QCoro::Task<> retry(int failedIndex);
    // The dragged row from `from` dropped before the row at `to` (the count: after the last).
    QCoro::Task<> reorder(int from, int to);
    QCoro::Task<> rename(int fileIndex);
    QCoro::Task<> setAccessMode(int fileIndex, qint64 mode);
    QCoro::Task<> remove(int fileIndex);
    QCoro::Task<> choosePreview(int fileIndex);
    void setPendingAccessMode(int index, qint64 mode);
    void setFailedAccessMode(int index, qint64 mode);
    void removePending(int index);
    void removeFailed(int index);
    // Uploads the pending files once the product is saved; answers those that failed.
    QCoro::Task<QList<PendingDigitalFile>> uploadPendingFiles(qint64 productId, bool activateProduct);

    // The files list with every file of the current list that `list` lacks at its end.
    [[nodiscard]] QList<DigitalFileEntity> keepingNewer(const QList<DigitalFileEntity>& list) const;

    // The widget the dialogs open over (the section).
    QWidget* dialogContext = nullptr;

signals:
    void changed();

private:
    QCoro::Task<> loadIfNeeded();
    QCoro::Task<> uploadNow(PendingDigitalFile file, bool activateProduct);
    QCoro::Task<> update(qint64 fileId, std::optional<QString> displayName, std::optional<qint64> accessMode);
    void replace(const DigitalFileEntity& file);
    void takeInitialFailed();
    [[nodiscard]] int count() const;

    Options m_options;
    QList<DigitalFileEntity> m_files;
    QList<PendingDigitalFile> m_pending;
    QList<PendingDigitalFile> m_failed;
    QList<PendingDigitalFile> m_uploading;
    QSet<qint64> m_busyIds;
    bool m_reordering = false;
    bool m_loading = false;
    bool m_loadStarted = false;
    bool m_initialFailedTaken = false;
    quint64 m_nextTicket = 0;
    QList<quint64> m_uploadingTickets; // beside m_uploading, to find an entry again
};

class DigitalFilesSection : public QWidget {
    Q_OBJECT
public:
    explicit DigitalFilesSection(DigitalFilesSectionState::Options options, QWidget* parent = nullptr);

    [[nodiscard]] DigitalFilesSectionState& state() { return *m_state; }
    [[nodiscard]] QPushButton* addButton() const { return m_add; }
    [[nodiscard]] QWidget* rowOf(const QString& identity) const;
    [[nodiscard]] const QList<QWidget*>& fileRows() const { return m_fileRows; }

    // Whether the rows stand on one line (a section at least 720 wide) or as two-line cards.
    [[nodiscard]] bool wide() const { return m_wide; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // What a row holds beside its kind icon, title and subtitle, laid out by `arrange` for the width.
    struct RowParts {
        QWidget* handle = nullptr;
        QWidget* ring = nullptr;
        QWidget* access = nullptr;
        QWidget* main = nullptr;
        QList<QWidget*> icons;
    };
    void redraw();
    void retranslate();
    QWidget* card(qint64 kind, const QString& title, const QString& subtitle, bool failed, QWidget* parent);
    void arrange(QWidget* row, const RowParts& parts) const;

    DigitalFilesSectionState* m_state;
    DigitalFilesSectionState::Options m_options;
    bool m_shown = false;
    bool m_wide = true;
    QLabel* m_hint;
    QVBoxLayout* m_rows;
    QPushButton* m_add;
    QList<QWidget*> m_rowWidgets;
    QList<QWidget*> m_fileRows;
    QList<QWidget*> m_pendingRows;
};

} // namespace velmora::catalog
